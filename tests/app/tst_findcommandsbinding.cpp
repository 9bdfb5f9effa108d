// The sample host's "Find Commands" command: Alt+Q, in the Help menu,
// enabled only while the tab bar has a search box, and reaching the add-on's
// box through the real key path with the focus in each program's document.

#include "testmain.h"

#include "cmdsearch/vxcommandsearchshared.h"
#include "cmdsearch/vxtabbarqandacommand.h"
#include "cmdsearch/vxtabbarqandawidget.h"
#include "commandaction.h"
#include "commandcatalogue.h"
#include "findcommandsbinding.h"
#include "resources/bundledata.h"
#include "samplemainwindow.h"

#include <vcore/vcommands.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QTextEdit>

#include <memory>

namespace {

// What the part of the document with the caret holds, to see that a key
// typed nothing into it.
QString contentOf(QWidget *editor)
{
    // Text edits and line edits hand over their whole text, so a single character typed anywhere
    // in them changes the result.
    if (auto *text = qobject_cast<QTextEdit *>(editor))
        return text->toPlainText();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    // A view is summed up by its current cell: the cell's text, a bar, then 1 if a widget such as
    // an open cell editor sits on it, else 0. "Total" with no editor gives "Total|0"; a key that
    // merely opened the editor would turn that into "Total|1".
    if (auto *view = qobject_cast<QAbstractItemView *>(editor))
        return view->currentIndex().data().toString() + QLatin1Char('|')
               + QString::number(view->indexWidget(view->currentIndex()) != nullptr);
    // A null string for other kinds of widget; altQReachesTheBox() refuses it instead of comparing
    // nothing with nothing.
    return QString();
}

} // namespace

class tst_FindCommandsBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void commandInTheHelpMenu();
    void enabledWhileTheBarHasABox();
    void altQReachesTheBox_data();
    void altQReachesTheBox();

private:
    CommandCatalogue m_catalogue;
    // Lives as long as the fixture, so it outlasts the windows and search commands that the tests
    // make.
    VxCommandSearchShared m_searchShared;
};

void tst_FindCommandsBinding::initTestCase()
{
    QVERIFY2(m_catalogue.loadBuiltIn(), qPrintable(m_catalogue.errorString()));
    // cleanupTestCase() passes the same bundle to unregisterResource(), so the two calls have to
    // stay a pair.
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
}

void tst_FindCommandsBinding::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_FindCommandsBinding::cleanup()
{
    // altQReachesTheBox() changes this application-wide name for each row. Putting it back here
    // also covers a row that stopped at a failed check.
    QCoreApplication::setApplicationName(QStringLiteral("zefro"));
    // Carries out pending deleteLater() calls now, so that leftovers of one test don't live on
    // into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_FindCommandsBinding::commandInTheHelpMenu()
{
    SampleMainWindow window(m_catalogue);
    VCommand *command = window.commands()->command(FindCommandsBinding::commandId());
    QVERIFY(command);
    QCOMPARE(command->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Q));
    CommandAction *action = window.actionFor(command);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Q));
    QVERIFY(window.menuAt(QStringLiteral("Help"))->actions().contains(action));
    // The add-on's box looks for the host's command under this id.
    QCOMPARE(FindCommandsBinding::commandId(), VxTabbarQAndAWidget::activationCommandId());
}

void tst_FindCommandsBinding::enabledWhileTheBarHasABox()
{
    SampleMainWindow window(m_catalogue);
    VCommand *command = window.commands()->command(FindCommandsBinding::commandId());
    auto *bar = qobject_cast<VDocTabbarEx *>(window.getMdiArea()->tabBarEx());
    QVERIFY(bar);
    QVERIFY(!command->isEnabled());
    QVERIFY(!window.actionFor(command)->isEnabled());

    // Created without a parent, so the unique_ptr is the sole owner and the test decides when the
    // command dies.
    auto search = std::make_unique<VxTabbarQAndACommand>(&window, nullptr);
    bar->setCommandSearch(search.get());
    QVERIFY(command->isEnabled());
    QVERIFY(window.actionFor(command)->isEnabled());
    // The add-on unloading takes its command, and the box, with it.
    search.reset();
    // The bar was not told to drop its command; destroying the command has to be enough to disable
    // the host's entry again.
    QVERIFY(!command->isEnabled());
}

void tst_FindCommandsBinding::altQReachesTheBox_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("zefro") << QStringLiteral("zefro");
    QTest::newRow("prezo") << QStringLiteral("prezo");
    QTest::newRow("tabu") << QStringLiteral("tabu");
}

void tst_FindCommandsBinding::altQReachesTheBox()
{
    QFETCH(QString, program);
    // Set before the window is built, which is to open with this program's document.
    QCoreApplication::setApplicationName(program);
    SampleMainWindow window(m_catalogue);
    // Here the window is the parent and deletes the command, so no owner is kept in the test.
    auto *search = new VxTabbarQAndACommand(&window, &window);
    auto *bar = qobject_cast<VDocTabbarEx *>(window.getMdiArea()->tabBarEx());
    bar->setCommandSearch(search);
    auto *box = qobject_cast<VxTabbarQAndAWidget *>(bar->commandSearchWidget());
    QVERIFY(box);
    window.show();
    // hasFocus() is true only in an active window, so the focus checks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.menuBar()->isVisible());

    // The caret in the document, as the user works.
    QWidget *document = window.getMdiArea()->currentDocument();
    // The child that last had the focus inside the document, or null if none has had it yet.
    QWidget *editor = document->focusWidget() ? document->focusWidget() : nullptr;
    for (QWidget *part : document->findChildren<QWidget *>()) {
        // Falls back on the first visible child that takes focus by both Tab and click.
        // StrongFocus combines those two bits, so the mask is compared with the full value; a
        // widget with just one of them is passed over.
        if (!editor && (part->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus && part->isVisible())
            editor = part;
    }
    QVERIFY(editor);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    const QString before = contentOf(editor);
    // Guards the comparison after Alt+Q, which would prove nothing if both sides were empty.
    QVERIFY(!before.isEmpty());

    // Sent to the native window and not to a widget, so Qt itself tries shortcuts and picks the
    // receiver, as for a real key.
    QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::AltModifier);
    auto *edit = box->findChild<QLineEdit *>();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    // Nothing was typed into the document.
    QCOMPARE(contentOf(editor), before);

    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    // Escape returns the focus to the same part of the document, and has done so by the time
    // keyClick() returns.
    QVERIFY(editor->hasFocus());
}

TELLBOX_TEST_MAIN(tst_FindCommandsBinding)

#include "tst_findcommandsbinding.moc"
