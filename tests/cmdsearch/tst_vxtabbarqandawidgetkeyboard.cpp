// The keyboard way into the "Find Commands" box: the host's command (Alt+Q)
// opens it as a click does, Escape leaves it for the document, and the tool
// tip names the key.

#include "searchboxhost.h"
#include "statisticslog.h"
#include "testmain.h"

#include "cmdsearch/vxcommandsearchshared.h"
#include "resources/bundledata.h"

#include <vcore/vdpiscale.h>
#include <vcore/vinfocollector.h>
#include <vcore/vtooltip.h>
#include <vcore/vxtaskpanecontainer.h>

#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QResource>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// The keywords of the searches reported, in order.
QStringList searchedKeywords()
{
    // A record counts as a search if it has the field p4=2. Its p5= field without the three prefix
    // characters is the keyword, so "p5=table" gives "table".
    QStringList keywords;
    for (const QStringList &record : StatisticsLog::records())
        if (record.contains(QStringLiteral("p4=2")))
            for (const QString &field : record)
                if (field.startsWith(QLatin1String("p5=")))
                    keywords << field.mid(3);
    return keywords;
}

// Keys as a person types them: to the popup while it is open, else to the
// main window, wherever the focus went; a key that closes the popup is let
// go over the main window. "\b" is Backspace, "v" Down, "#" Home, "$" End,
// "\n" Enter.
void typeKeys(VPopupWidget *popup, QWidget *mainWindow, const QString &keys)
{
    // Any key may close the popup and even free it. The QPointer then turns null, and the keys
    // that follow go to the main window instead of a dead object.
    QPointer<VPopupWidget> open = popup;
    // Worked out anew for each press and each release. A press that closes the popup is therefore
    // followed by a release over the main window, as with a real keyboard.
    const auto target = [&] { return open && open->isVisible() ? open->windowHandle() : mainWindow->windowHandle(); };
    for (const QChar key : keys) {
        // Key_unknown marks a character without a special meaning, which is sent as itself below.
        // A literal "v", "#" or "$" therefore can't be typed with this helper.
        Qt::Key code = Qt::Key_unknown;
        switch (key.unicode()) {
        case '\b':
            code = Qt::Key_Backspace;
            break;
        case 'v':
            code = Qt::Key_Down;
            break;
        case '#':
            code = Qt::Key_Home;
            break;
        case '$':
            code = Qt::Key_End;
            break;
        case '\n':
            code = Qt::Key_Return;
            break;
        default:
            break;
        }
        if (code != Qt::Key_unknown) {
            QTest::keyPress(target(), code);
            QTest::keyRelease(target(), code);
        } else {
            // The char overload takes Latin-1 only, so the test rows keep to plain characters.
            QTest::keyPress(target(), key.toLatin1());
            QTest::keyRelease(target(), key.toLatin1());
        }
    }
}

// Gathers the p4 values of all records in order: "1" follows an opening of the box, "2" a search.
// The tests compare the whole list, so one report too many fails as surely as a missing one.
QStringList reportedCodes()
{
    QStringList codes;
    for (const QStringList &record : StatisticsLog::records())
        for (const QString &field : record)
            if (field.startsWith(QLatin1String("p4=")))
                codes << field.mid(3);
    return codes;
}

// The documents of the three programs take keys in their own ways.
QWidget *makeDocument(const QString &kind)
{
    // The widget is made without a parent and handed to the host's openDocument(). A kind that
    // matches none of the names below gives the list.
    if (kind == QLatin1String("text")) {
        auto *edit = new QTextEdit;
        edit->setPlainText(QStringLiteral("Some text"));
        return edit;
    }
    if (kind == QLatin1String("line"))
        return new QLineEdit(QStringLiteral("Slide title"));
    if (kind == QLatin1String("sheet")) {
        auto *table = new QTableWidget(5, 5);
        // The same cell that contentOf() reads, so input that lands in the current cell is looked
        // for in the right place.
        table->setCurrentCell(1, 1);
        return table;
    }
    // Typing doesn't change the rows of a list, but a letter can move the current row by keyboard
    // search. That is why contentOf() gives the row number for this kind.
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("Slide 1"), QStringLiteral("Slide 2")});
    return list;
}

// What the document shows, to see that the key typed nothing into it.
QString contentOf(QWidget *document)
{
    if (auto *edit = qobject_cast<QTextEdit *>(document))
        return edit->toPlainText();
    if (auto *line = qobject_cast<QLineEdit *>(document))
        return line->text();
    // makeDocument() puts no items into the table, so item(1, 1) is null until something is
    // entered, and the cell then reads as empty.
    if (auto *table = qobject_cast<QTableWidget *>(document))
        return table->item(1, 1) ? table->item(1, 1)->text() : QString();
    if (auto *list = qobject_cast<QListWidget *>(document))
        return QString::number(list->currentRow());
    return QString();
}

} // namespace

// Drives the box through a whole host window: a test opens a document, presses keys through the
// host, then checks the box's state, its line edit, the focus and the statistics reported. No test
// relies on what an earlier one left behind in the host, since each run gets a new one.
class tst_VxTabbarQAndAWidgetKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these four by name: the first two run once around the whole set, init() and
    // cleanup() around every single data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row. The columns are fetched by name, so a renamed column must be changed in both.
    void shortcutOpensLikeAClick_data();
    void shortcutOpensLikeAClick();
    void shortcutAfterASearchSelectsTheKeyword();
    void shortcutThenSearch();
    void hostChangesTheShortcut();
    void escapeGoesBackToTheDocument_data();
    void escapeGoesBackToTheDocument();
    void escapeFallsBackToTheCurrentDocument();
    void toolTipNamesTheShortcut();
    void typingIntoAPausePopupGoesBackToTheBox_data();
    void typingIntoAPausePopupGoesBackToTheBox();
    void keysHeldBackReachTheBox_data();
    void keysHeldBackReachTheBox();
    void popupKeysKeepTheirMeaning_data();
    void popupKeysKeepTheirMeaning();
    void shortcutInAPopupGoesBackToTheBox_data();
    void shortcutInAPopupGoesBackToTheBox();

private:
    // Lives as long as the test object, across all hosts. Being declared before m_host, it is
    // destroyed after it.
    VxCommandSearchShared m_searchShared;
    // Holds the log files of all runs and removes them with itself.
    QTemporaryDir m_logDir;
    // Filled by init() and emptied by cleanup(), so it is valid only while a test runs.
    std::unique_ptr<SearchBoxHost> m_host;
};

void tst_VxTabbarQAndAWidgetKeyboard::initTestCase()
{
    // A failure here makes Qt Test skip all the tests, which could not write their logs without
    // the directory.
    QVERIFY(m_logDir.isValid());
    // Registered before init() builds the first host, so the resources are there when a box is
    // made.
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
}

void tst_VxTabbarQAndAWidgetKeyboard::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VxTabbarQAndAWidgetKeyboard::init()
{
    // Static, so it counts on across tests and rows: the first run logs to stats1.log, the next to
    // stats2.log. Reports of separate runs don't mix, which the whole-list comparisons need.
    static int run = 0;
    setDpiScaleFactor(1.0);
    // Set before the host is built, so that whatever is reported from then on goes to this run's
    // file.
    VInfoCollector::setLogFile(m_logDir.filePath(QStringLiteral("stats%1.log").arg(++run)));
    m_host = std::make_unique<SearchBoxHost>();
    QVERIFY(m_host->box);
}

void tst_VxTabbarQAndAWidgetKeyboard::cleanup()
{
    // Destroys the window before the next init(). Assigning a new host there would otherwise build
    // the second window while the first still exists.
    m_host.reset();
}

void tst_VxTabbarQAndAWidgetKeyboard::shortcutOpensLikeAClick_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("text document") << QStringLiteral("text");
    QTest::newRow("slide title") << QStringLiteral("line");
    QTest::newRow("sheet") << QStringLiteral("sheet");
    QTest::newRow("slide list") << QStringLiteral("list");
}

void tst_VxTabbarQAndAWidgetKeyboard::shortcutOpensLikeAClick()
{
    QFETCH(QString, document);
    QWidget *doc = makeDocument(document);
    m_host->openDocument(doc);
    // Taken after the document is opened, so that changes caused by showing it and giving it the
    // focus don't count as typing.
    const QString before = contentOf(doc);

    // The menu bar is there and the focus is in the document; neither takes
    // the key.
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    // QCOMPARE wants the same type on both sides, hence the enumerator cast to int here and in the
    // other tests.
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Editing));
    QLineEdit *edit = m_host->lineEdit();
    QVERIFY(edit);
    // Focus can take a turn of the event loop to arrive, so this waits rather than checks once.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(reportedCodes(), QStringList{QStringLiteral("1")});
    QCOMPARE(contentOf(doc), before);

    // The line edit takes the typing now, not the document.
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(contentOf(doc), before);

    // Again while editing: no second opening.
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    // Still the single "1": the second press reports nothing. It selects the whole text instead,
    // so the next typing would replace "ab".
    QCOMPARE(reportedCodes(), QStringList{QStringLiteral("1")});
    QCOMPARE(edit->selectedText(), QStringLiteral("ab"));
}

void tst_VxTabbarQAndAWidgetKeyboard::shortcutAfterASearchSelectsTheKeyword()
{
    m_host->openDocument(makeDocument(QStringLiteral("text")));
    // The callback does nothing; only the count of popups seen is used.
    PopupWatch watch([](VPopupWidget *) {});
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("bold"));
    m_host->press(Qt::Key_Return);
    QTRY_COMPARE(watch.seen, 1);
    // Escape must not be pressed before the box is back in Editing, or the key would not test
    // leaving the entry.
    QTRY_COMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Editing));
    // The popup gave the focus back to the entry; leave for the document.
    m_host->press(Qt::Key_Escape);
    // ShowKeyword rather than Idle, because the entry still holds "bold".
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::ShowKeyword));

    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Editing));
    QCOMPARE(m_host->lineEdit()->selectedText(), QStringLiteral("bold"));
    // The first opening, the search by Enter, then the second opening. Escape adds no report of
    // its own.
    QCOMPARE(reportedCodes(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
}

void tst_VxTabbarQAndAWidgetKeyboard::shortcutThenSearch()
{
    m_host->openDocument(makeDocument(QStringLiteral("text")));
    QStringList contents;
    // The class of the content is noted while the popup is open, since the popup may be gone by
    // the time the test goes on.
    PopupWatch watch([&contents](VPopupWidget *popup) {
        contents << QString::fromLatin1(popup->contentWidget()->metaObject()->className());
    });
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("table"));
    m_host->press(Qt::Key_Return);
    QTRY_COMPARE(watch.seen, 1);
    // One entry, so one popup was opened, and it held a menu of results.
    QCOMPARE(contents, QStringList{QStringLiteral("VMenuWidgetEx")});
    QCOMPARE(m_host->box->m_keyword, QStringLiteral("table"));
}

void tst_VxTabbarQAndAWidgetKeyboard::hostChangesTheShortcut()
{
    auto *doc = new QLineEdit;
    m_host->openDocument(doc);
    m_host->findCommand->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));

    // Alt+Q is no longer the host's: it goes to the document as any key.
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    // Idle together with an empty report list shows that the old key neither opened the box nor
    // was counted.
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Idle));
    QVERIFY(reportedCodes().isEmpty());

    m_host->press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Editing));
    QCOMPARE(reportedCodes(), QStringList{QStringLiteral("1")});

    // A host that drops the command leaves the box to the mouse.
    m_host->press(Qt::Key_Escape);
    // The Escape before this brought the box back to Idle, as nothing was typed. Without it the
    // last check would find the state Editing from the earlier opening.
    delete m_host->findCommand;
    // The action now has the old key, yet the box stays Idle: it opens through the command, not
    // through this action's shortcut.
    m_host->findAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Idle));
}

void tst_VxTabbarQAndAWidgetKeyboard::escapeGoesBackToTheDocument_data()
{
    // "typed" goes into the entry before Escape, "state" is what the box must be in afterwards.
    // Blanks alone count as no keyword and lead to Idle like an empty entry.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("state");
    QTest::newRow("nothing typed") << QString() << int(VxTabbarQAndAWidget::Idle);
    QTest::newRow("blanks") << QStringLiteral("   ") << int(VxTabbarQAndAWidget::Idle);
    QTest::newRow("a keyword") << QStringLiteral("tab") << int(VxTabbarQAndAWidget::ShowKeyword);
}

void tst_VxTabbarQAndAWidgetKeyboard::escapeGoesBackToTheDocument()
{
    QFETCH(QString, typed);
    QFETCH(int, state);

    auto *doc = new QTextEdit;
    doc->setPlainText(QStringLiteral("Some text"));
    m_host->openDocument(doc);
    // textCursor() gives a copy, so the moved cursor must be set again to take effect. Position 4
    // is just after "Some", neither the start nor the end, so a cursor that was reset on the way
    // back would show.
    QTextCursor cursor = doc->textCursor();
    cursor.setPosition(4);
    doc->setTextCursor(cursor);

    // A host shortcut on Escape must not take the key from the entry.
    int hostEscapes = 0;
    auto *escape = new QAction(m_host->window.get());
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, [&hostEscapes] { ++hostEscapes; });
    // The shortcut works in the window only once the action is added to a widget there; the parent
    // alone doesn't do that.
    m_host->window->addAction(escape);

    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), typed);
    m_host->press(Qt::Key_Escape);
    // Checked without waiting: the focus must be back in the document by the time the key press
    // returns.
    QVERIFY(doc->hasFocus());
    QCOMPARE(doc->textCursor().position(), 4);
    QCOMPARE(m_host->box->m_state, state);
    QCOMPARE(hostEscapes, 0);
    // No search a second later either.
    QTest::qWait(1200);
    // With "tab" typed, a search still pending from the pause would have added a "2" by now.
    QCOMPARE(reportedCodes(), QStringList{QStringLiteral("1")});

    // Out of the box, Escape is the host's again.
    m_host->press(Qt::Key_Escape);
    // Shows that the shortcut did work all along, so the zero above means that the entry took the
    // key and not that the action was dead.
    QCOMPARE(hostEscapes, 1);
}

void tst_VxTabbarQAndAWidgetKeyboard::escapeFallsBackToTheCurrentDocument()
{
    // The user went from the document's editor to a pane that has gone
    // since; the editor gets the focus back.
    auto *doc = new QWidget;
    // A focusable child created before the editor. Giving the focus to the document's first child
    // instead of its last used editor would land here and fail the test.
    new QLineEdit(doc);
    auto *editor = new QTextEdit(doc);
    editor->move(0, 40);
    auto *pane = new QLineEdit(m_host->window->taskpaneContainer());
    // A widget in a hidden container can't take the focus, so the pane is shown before
    // pane->setFocus().
    m_host->window->taskpaneContainer()->show();
    m_host->openDocument(doc);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    pane->setFocus();
    QTRY_VERIFY(pane->hasFocus());

    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QVERIFY(m_host->lineEdit()->hasFocus());
    // The pane had the focus when the box was opened and is deleted while the box is being edited.
    // Escape must then find another target without touching the deleted widget.
    delete pane;
    m_host->press(Qt::Key_Escape);
    QVERIFY(editor->hasFocus());
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Idle));
}

void tst_VxTabbarQAndAWidgetKeyboard::toolTipNamesTheShortcut()
{
    m_host->openDocument(new QLineEdit);
    const QPoint at = m_host->box->rect().center();
    // The event is sent straight to the box, which avoids hovering and the delay before a tip. The
    // same event serves for all three checks.
    QHelpEvent help(QEvent::ToolTip, at, m_host->box->mapToGlobal(at));
    QVERIFY(QCoreApplication::sendEvent(m_host->box, &help));
    QCOMPARE(VToolTip::lastTitle(), QStringLiteral("Find Commands"));
    QCOMPARE(VToolTip::lastShortcut(), QKeySequence(Qt::ALT | Qt::Key_Q).toString(QKeySequence::NativeText));

    // The tip must follow the command's present shortcut at each event, not one remembered from
    // the first tip.
    m_host->findCommand->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    QVERIFY(QCoreApplication::sendEvent(m_host->box, &help));
    QCOMPARE(VToolTip::lastShortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2).toString(QKeySequence::NativeText));

    m_host->findCommand->setShortcut(QKeySequence());
    QVERIFY(QCoreApplication::sendEvent(m_host->box, &help));
    // Without a key the tip is still handled, but names none.
    QVERIFY(VToolTip::lastShortcut().isEmpty());
}

void tst_VxTabbarQAndAWidgetKeyboard::typingIntoAPausePopupGoesBackToTheBox_data()
{
    // "first" is typed into the box, "more" into the popup that the pause then opens, and "enter"
    // tells whether Return follows. "keyword" is the text that must stand in the box at the end.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("more");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("keyword");

    QTest::newRow("letters, then Enter") << "sha" << "ding" << true << "shading";
    QTest::newRow("letters, then a pause") << "sha" << "ding" << false << "shading";
    // "tablx" loses its x to the Backspace and gains an e, which makes "table". The Backspace must
    // edit the box's text, not just close the popup.
    QTest::newRow("backspace first") << "tablx" << "\be" << true << "table";
    QTest::newRow("a blank between words") << "table" << " borders" << true << "table borders";
    QTest::newRow("capitals") << "shape" << "F" << true << "shapeF";
    // The popup of a search without results must pass keys on as well.
    QTest::newRow("after no results") << "qqq" << "x" << true << "qqqx";
}

void tst_VxTabbarQAndAWidgetKeyboard::typingIntoAPausePopupGoesBackToTheBox()
{
    QFETCH(QString, first);
    QFETCH(QString, more);
    QFETCH(bool, enter);
    QFETCH(QString, keyword);

    // More commands for the searches to find. If the popup took a letter as a choice, one of them
    // could run, and the counter below would show it.
    m_host->addCommand(QStringLiteral("ShapeFill"), QStringLiteral("Shape Fill"));
    m_host->addCommand(QStringLiteral("TableShading"), QStringLiteral("Table Shading"));
    m_host->addCommand(QStringLiteral("TableBorders"), QStringLiteral("Table Borders"));
    int ran = 0;
    // Connected after the commands were added, so that they are counted too. The find command is
    // left out because Alt+Q triggers it on purpose.
    for (VCommand *command : m_host->window->findChildren<VCommand *>())
        if (command != m_host->findCommand)
            connect(command, &VCommand::triggered, this, [&ran] { ++ran; });
    m_host->openDocument(makeDocument(QStringLiteral("text")));

    // Only the first popup is typed into. The second comes from the completed keyword and is just
    // let go, otherwise the typing would never end.
    int popups = 0;
    PopupDriver driver([&](VPopupWidget *popup) {
        if (++popups == 1) {
            // The search ran by itself; the person goes on typing.
            typeKeys(popup, m_host->window.get(), more);
            // Enter once this popup's loop is left: a search started from
            // in here would open its popup inside this very poll.
            if (enter)
                QTimer::singleShot(0, this, [this] { m_host->press(Qt::Key_Return); });
        }
        return true;
    });
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), first);
    // Two popups: one for the first text, one for the completed keyword.
    QTRY_COMPARE(driver.done, 2);

    // Nothing the person never chose ran; the whole text was searched.
    QCOMPARE(ran, 0);
    // For the first row this is "sha", then "shading". A search for a text between them, such as
    // "shad", would make the list longer and fail.
    QCOMPARE(searchedKeywords(), (QStringList{first, keyword}));
    QCOMPARE(m_host->box->m_keyword, keyword);
    QCOMPARE(m_host->lineEdit()->text(), keyword);
}

void tst_VxTabbarQAndAWidgetKeyboard::keysHeldBackReachTheBox_data()
{
    // "afterClosing" splits the keys: the first goes to the open popup, the others are posted once
    // it has closed. With false they are all posted together.
    QTest::addColumn<QString>("more");
    QTest::addColumn<bool>("afterClosing");
    QTest::addColumn<QString>("keyword");

    // A screen reader holds keys back and posts them later, all to where the
    // focus was as they were pressed: the popup's focus widget.
    QTest::newRow("all at once") << "ding" << false << "shading";
    QTest::newRow("the rest after the popup closed") << "ding" << true << "shading";
    // "sha" without its last letter is "sh", and "pe" makes it "shpe".
    QTest::newRow("backspace and letters") << "\bpe" << false << "shpe";
    // The Enter adds nothing to the text but must start a second search.
    QTest::newRow("enter among them searches") << "ding\n" << true << "shading";
}

void tst_VxTabbarQAndAWidgetKeyboard::keysHeldBackReachTheBox()
{
    QFETCH(QString, more);
    QFETCH(bool, afterClosing);
    QFETCH(QString, keyword);

    m_host->addCommand(QStringLiteral("ShapeFill"), QStringLiteral("Shape Fill"));
    m_host->addCommand(QStringLiteral("TableShading"), QStringLiteral("Table Shading"));
    int ran = 0;
    for (VCommand *command : m_host->window->findChildren<VCommand *>())
        if (command != m_host->findCommand)
            connect(command, &VCommand::triggered, this, [&ran] { ++ran; });
    m_host->openDocument(makeDocument(QStringLiteral("text")));

    const auto post = [](QObject *target, QChar key) {
        // Qt's key codes for letters are those of the capitals, so "d" is sent with the code of
        // "D" while the text keeps the small letter.
        int code = key.toUpper().unicode();
        QString text(key);
        if (key == QLatin1Char('\b'))
            code = Qt::Key_Backspace;
        else if (key == QLatin1Char('\n'))
            code = Qt::Key_Return;
        if (code == Qt::Key_Return)
            text = QStringLiteral("\r");
        // postEvent() takes ownership of the event, so it must be on the heap. The event goes to
        // this very object later, wherever the focus is by then, which is what typeKeys() can't
        // imitate.
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
    };
    // Both turn null when the popup is deleted, so the checks further down can tell a closed popup
    // from one that is gone.
    QPointer<QWidget> target;
    QPointer<VPopupWidget> first;
    // Later popups (a search the keys started) are closed as a user would.
    PopupDriver closer([&](VPopupWidget *popup) { return first && popup != first; });
    // The popup runs its own event loop, in which timers still fire, so polling reaches it while
    // the test's own code is held up.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Only a visible and active popup will do: before it is active, its focus widget may
            // not be the one a person's keys would go to.
            auto *popup = qobject_cast<VPopupWidget *>(widget);
            if (!popup || !popup->isVisible() || !popup->windowHandle() || !popup->windowHandle()->isActive())
                continue;
            // Stopped before anything is posted, so the keys are sent once. The test also waits
            // for this to know that the popup was found.
            poll.stop();
            // From here on the closer tells this popup from later ones. This one must be closed by
            // the keys, not by the closer.
            first = popup;
            target = popup->focusWidget() ? popup->focusWidget() : popup;
            // With "ding" and afterClosing, only the "d" is posted here and "ing" follows below.
            for (int i = 0; i < (afterClosing ? 1 : more.size()); ++i)
                post(target, more.at(i));
            return;
        }
    });
    poll.start(10);
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("sha"));
    QTRY_VERIFY(!poll.isActive());
    if (afterClosing) {
        // The first key closed the popup; the rest come once it is closed
        // and its loop has returned.
        QTRY_VERIFY(!target || !target->isVisible());
        // Carries out deletions already asked for with deleteLater(). A popup that deletes itself
        // on closing would be gone now, and the next check would catch it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(target, "the closed popup is gone before the keys sent to it");
        for (int i = 1; i < more.size(); ++i)
            post(target, more.at(i));
    }
    // Posted keys arrive as the event loop runs, so the text is waited for.
    QTRY_COMPARE(m_host->lineEdit()->text(), keyword);
    QCOMPARE(ran, 0);
    // Only the row with Enter promises a second search here; in the others the test ends without
    // waiting for the one a pause may start.
    if (more.endsWith(QLatin1Char('\n')))
        QTRY_COMPARE(searchedKeywords(), (QStringList{QStringLiteral("sha"), keyword}));
}

void tst_VxTabbarQAndAWidgetKeyboard::popupKeysKeepTheirMeaning_data()
{
    // "byPause" tells whether the popup opens by itself or by Enter, "keys" are typed into it, and
    // "chosen" is the command that must run.
    QTest::addColumn<bool>("byPause");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("chosen");

    // "table" finds Table Style, then Insert Table.
    QTest::newRow("pause: down, enter") << true << "v\n" << "Insert Table";
    // Enter alone runs the first result, so that one is current from the start. Down in the row
    // above therefore leads to the second.
    QTest::newRow("pause: enter") << true << "\n" << "Table Style";
    // End goes to Insert Table, Home back to Table Style, and Enter runs it.
    QTest::newRow("pause: end, home, enter") << true << "$#\n" << "Table Style";
    QTest::newRow("pause: end, enter") << true << "$\n" << "Insert Table";
    // In a popup opened by Enter, "ab" neither returns to the box nor moves the choice, so Enter
    // still runs the first result.
    QTest::newRow("enter: letters stay with the popup") << false << "ab\n" << "Table Style";
}

void tst_VxTabbarQAndAWidgetKeyboard::popupKeysKeepTheirMeaning()
{
    QFETCH(bool, byPause);
    QFETCH(QString, keys);
    QFETCH(QString, chosen);

    // Keeps the texts and not just a count, as the rows differ in which command runs.
    QStringList ran;
    for (VCommand *command : m_host->window->findChildren<VCommand *>())
        if (command != m_host->findCommand)
            connect(command, &VCommand::triggered, this, [&ran, command] { ran << command->text(); });
    m_host->openDocument(makeDocument(QStringLiteral("text")));
    PopupDriver driver([&](VPopupWidget *popup) {
        typeKeys(popup, m_host->window.get(), keys);
        return true;
    });
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("table"));
    if (!byPause)
        m_host->press(Qt::Key_Return);
    QTRY_COMPARE(driver.done, 1);
    QCOMPARE(ran, QStringList{chosen});
    // A single search: none of the keys reached the box and changed the text searched for.
    QCOMPARE(searchedKeywords(), QStringList{QStringLiteral("table")});
}

void tst_VxTabbarQAndAWidgetKeyboard::shortcutInAPopupGoesBackToTheBox_data()
{
    QTest::addColumn<bool>("byPause");
    QTest::newRow("popup of a pause") << true;
    QTest::newRow("popup of Enter") << false;
}

void tst_VxTabbarQAndAWidgetKeyboard::shortcutInAPopupGoesBackToTheBox()
{
    QFETCH(bool, byPause);
    m_host->openDocument(makeDocument(QStringLiteral("text")));
    // Noted inside the callback, straight after the key press. Later the popup would be closed in
    // any case, and the check would prove nothing.
    bool closed = false;
    PopupDriver driver([&](VPopupWidget *popup) {
        // The key's own processing may free the closed popup.
        QPointer<VPopupWidget> open = popup;
        // Sent to the popup's window, which has the keyboard while it is open, and not through the
        // host's press().
        QTest::keyPress(popup->windowHandle(), Qt::Key_Q, Qt::AltModifier);
        // A freed popup and a hidden one both count as closed.
        closed = !open || !open->isVisible();
        QTest::keyRelease(m_host->window->windowHandle(), Qt::Key_Q, Qt::AltModifier);
        return true;
    });
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("bold"));
    if (!byPause)
        m_host->press(Qt::Key_Return);
    QTRY_COMPARE(driver.done, 1);
    QVERIFY(closed);
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Editing));
    QTRY_VERIFY(m_host->lineEdit()->hasFocus());
    // The keyword is selected as after any opening by the key, so typing on replaces it.
    QCOMPARE(m_host->lineEdit()->selectedText(), QStringLiteral("bold"));
}

TELLBOX_TEST_MAIN(tst_VxTabbarQAndAWidgetKeyboard)

#include "tst_vxtabbarqandawidgetkeyboard.moc"
