/*
 * Checks what the keyword line edit does to its text and cursor as the focus comes and goes.
 * init() builds a window with two line edits and gives the focus to the plain one, so the edit
 * under test starts unfocused. Its signals are stored in m_signals as strings in order of arrival,
 * and the focus tests compare the whole list, which fixes order as well as content. They clear the
 * list after preparing the text, since setText() adds to it too.
 */
#include "testmain.h"

#include "cmdsearch/vxtabbarqandalineedit.h"

#include <vcore/vcommand.h>

#include <QLineEdit>
#include <QPointer>

#include <memory>

class tst_VxTabbarQAndALineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void focusInTrims_data();
    void focusInTrims();
    void focusOutMovesCursorToStart();
    void clickPlacesCursor();
    void noContextMenu();

private:
    std::unique_ptr<QWidget> m_window;
    // Owned by the window; the pointer turns null when cleanup() deletes it.
    QPointer<VxTabbarQAndALineEdit> m_edit;
    QLineEdit *m_other = nullptr;
    QStringList m_signals;
};

void tst_VxTabbarQAndALineEdit::init()
{
    m_signals.clear();
    m_window.reset(new QWidget);
    m_window->resize(300, 80);
    m_other = new QLineEdit(m_window.get());
    m_other->move(0, 40);
    m_edit = new VxTabbarQAndALineEdit(m_window.get());
    m_edit->resize(200, 24);
    connect(m_edit.data(), &QLineEdit::textChanged, this,
            [this](const QString &text) { m_signals << QStringLiteral("textChanged(%1)").arg(text); });
    connect(m_edit.data(), &VxTabbarQAndALineEdit::focusIn, this, [this] { m_signals << QStringLiteral("focusIn"); });
    connect(m_edit.data(), &VxTabbarQAndALineEdit::focusOut, this, [this] {
        // The position is read inside the slot, so the string shows what a receiver of the signal
        // would find.
        m_signals << QStringLiteral("focusOut at %1").arg(m_edit->cursorPosition());
    });
    m_other->setFocus();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(m_other->hasFocus());
}

void tst_VxTabbarQAndALineEdit::cleanup()
{
    m_window.reset();
}

// Trimming comes before the signal: "  word  " gives textChanged(word), then focusIn. Text without
// outer blanks stays as it is, so no textChanged appears.
void tst_VxTabbarQAndALineEdit::focusInTrims_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QStringList>("emitted");

    QTest::newRow("blanks around") << "  word  " << "word" << QStringList{"textChanged(word)", "focusIn"};
    QTest::newRow("tab and blank") << "\tword " << "word" << QStringList{"textChanged(word)", "focusIn"};
    QTest::newRow("no outer blanks") << "two words" << "two words" << QStringList{"focusIn"};
    QTest::newRow("only blanks") << "   " << "" << QStringList{"textChanged()", "focusIn"};
    QTest::newRow("empty") << "" << "" << QStringList{"focusIn"};
}

void tst_VxTabbarQAndALineEdit::focusInTrims()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QStringList, emitted);

    m_edit->setText(text);
    m_signals.clear();
    m_edit->setFocus(Qt::OtherFocusReason);

    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->text(), trimmed);
    QCOMPARE(m_signals, emitted);
}

void tst_VxTabbarQAndALineEdit::focusOutMovesCursorToStart()
{
    m_edit->setText(QStringLiteral("keyword"));
    m_edit->setFocus();
    // Puts the cursor behind the seventh letter, so that the return to 0 is a visible change.
    m_edit->end(false);
    QCOMPARE(m_edit->cursorPosition(), 7);
    m_signals.clear();

    m_other->setFocus();
    QCOMPARE(m_edit->cursorPosition(), 0);
    // The cursor is back at the start by the time the owner hears of it.
    QCOMPARE(m_signals, QStringList{"focusOut at 0"});
}

void tst_VxTabbarQAndALineEdit::clickPlacesCursor()
{
    m_edit->setText(QStringLiteral("keyword"));
    m_signals.clear();
    // Two pixels from the left edge is in front of the first letter, hence position 0. Focus by
    // mouse must not select the text.
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, m_edit->height() / 2));

    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_signals, QStringList{"focusIn"});
    QVERIFY(m_edit->selectedText().isEmpty());
    QCOMPARE(m_edit->cursorPosition(), 0);
}

void tst_VxTabbarQAndALineEdit::noContextMenu()
{
    QCOMPARE(m_edit->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!m_edit->command());
    QCOMPARE(m_edit->parentWidget(), m_window.get());
}

TELLBOX_TEST_MAIN(tst_VxTabbarQAndALineEdit)

#include "tst_vxtabbarqandalineedit.moc"
