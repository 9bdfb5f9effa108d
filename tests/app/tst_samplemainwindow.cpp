/*
 * Drives the sample host's main window through its command ids and checks the effect on menus,
 * documents, bars, zoom and the last message. Each test builds its own window from one catalogue
 * that is loaded once, so open documents and command states don't carry over. The scale factor,
 * theme, account and command factory belong to the whole process, so a test that changes one also
 * puts it back. For the add-on, fake command classes are registered with the factory, and
 * installAddonCommands() swaps them in for the host's placeholders.
 */
#include "testmain.h"

#include "commandaction.h"
#include "commandcatalogue.h"
#include "samplemainwindow.h"
#include "screengrabcommand.h"
#include "textdocument.h"
#include "usercentercommand.h"
#include "userpaneldialog.h"

#include <vcore/vaccountservice.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommandfactory.h>
#include <vcore/vcommandfactoryitem.h>
#include <vcore/vcommands.h>
#include <vcore/vdpiscale.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vxcomboboxcommand.h>
#include <vcore/vxtaskpanecommand.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QToolBar>

#include <memory>
#include <vector>

// Stand-ins for the add-on's command classes, with the meta-object members
// the host writes to.
class FakePaneCommand : public VxTaskPaneCommand
{
    Q_OBJECT
    Q_PROPERTY(VCommand *screenGrabCmd READ screenGrabCmd WRITE setScreenGrabCmd)
public:
    FakePaneCommand(QObject *host, QObject *parent)
        : VxTaskPaneCommand(host, parent)
    {
    }
    VCommand *screenGrabCmd() const { return m_screenGrab; }
    void setScreenGrabCmd(VCommand *command) { m_screenGrab = command; }

private:
    // Not owned. The QPointer turns null when the command is deleted, so the getter can't return a
    // dangling pointer.
    QPointer<VCommand> m_screenGrab;
};

// The host sets the keyword as a property, and the command makes its own text from it, unlike the
// pane commands, whose text comes from the host.
class FakeMoreHelpCommand : public VTriggerCommand
{
    Q_OBJECT
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword)
public:
    FakeMoreHelpCommand(QObject *host, QObject *parent)
        : VTriggerCommand(host, parent)
    {
    }
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword)
    {
        // Text and keyword change together, so the menu entry follows: the keyword "lighting"
        // gives the text Help on "lighting".
        m_keyword = keyword;
        setText(QStringLiteral("Help on \"%1\"").arg(keyword));
    }

private:
    QString m_keyword;
};

namespace {

// Leaves out hidden entries and separators, so an index into the result is a position among the
// entries a user sees. The texts are the raw ones, with a literal ampersand still doubled.
QStringList visibleTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    return texts;
}

TextDocument *textDocument(SampleMainWindow &window)
{
    // Null when no document is open or the current one is of another kind, so callers check it
    // before use.
    return qobject_cast<TextDocument *>(window.currentDocument());
}

// Puts the cursor on the first occurrence of word and selects it.
void selectWord(TextDocument *document, const QString &word)
{
    QTextEdit *edit = document->editor();
    // The search starts at the top of the document and returns a cursor with the match selected,
    // or a null cursor if the word isn't there.
    QTextCursor cursor = edit->document()->find(word);
    // A failed check leaves only this helper. The test is marked as failed, but the caller goes on
    // with its next line.
    QVERIFY(!cursor.isNull());
    edit->setTextCursor(cursor);
}

} // namespace

class TestSampleMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void menus();
    void firstSizeFitsTheScreen_data();
    void firstSizeFitsTheScreen();
    void runningShowsTheCommand_data();
    void runningShowsTheCommand();
    void placeholdersAreNotAvailable();
    void documentCommands();
    void closeAndSwitchDocuments_data();
    void closeAndSwitchDocuments();
    void zoomSteps_data();
    void zoomSteps();
    void viewCommandsToggleBars_data();
    void viewCommandsToggleBars();
    void listEntryAppliesToDocument();
    void comboChangesDocument();
    void themeSwitch();
    void userCenter();
    void addonCommandsReplacePlaceholders();
    void addonMissingKeepsPlaceholders();

private:
    CommandCatalogue m_catalogue;
};

void TestSampleMainWindow::initTestCase()
{
    QVERIFY2(m_catalogue.loadBuiltIn(), qPrintable(m_catalogue.errorString()));
}

void TestSampleMainWindow::menus()
{
    SampleMainWindow window(m_catalogue);
    QCOMPARE(window.program(), QStringLiteral("zefro"));
    QStringList titles;
    for (QAction *action : window.menuBar()->actions())
        if (action->isVisible())
            titles << action->text();
    // The whole list is compared, so both the order and any additional visible menu count.
    QCOMPARE(titles, QStringList({QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Insert"),
                                  QStringLiteral("Format"), QStringLiteral("View"), QStringLiteral("Tools"),
                                  QStringLiteral("Help")}));
    // The menus of the other two programs are there but hidden.
    QVERIFY(window.menuAt(QStringLiteral("Slide Show")));
    // menuAt() finds hidden menus too; whether a menu shows in the bar is a property of its
    // menuAction().
    QVERIFY(!window.menuAt(QStringLiteral("Slide Show"))->menuAction()->isVisible());
    // A slash in the path leads into a submenu, here Number inside Format.
    QVERIFY(!window.menuAt(QStringLiteral("Format/Number"))->menuAction()->isVisible());

    const QStringList help = visibleTexts(window.menuAt(QStringLiteral("Help")));
    // A single ampersand marks a shortcut letter in action texts, so the real one is doubled.
    // Messages show it once, as "Help Q&A".
    QVERIFY2(help.contains(QStringLiteral("Feedback")) && help.contains(QStringLiteral("Help Q&&A")),
             qPrintable(help.join(QLatin1String(", "))));

    // File > Account > Sign In...
    CommandAction *account = window.actionFor(window.commands()->command(QStringLiteral("AccountMenuCmd")));
    QVERIFY(account && account->menu());
    QVERIFY(window.menuAt(QStringLiteral("File"))->actions().contains(account));
    // Emitted by hand, so that what is done on opening happens without a popup on the screen,
    // which could block the test.
    emit account->menu()->aboutToShow();
    QVERIFY(visibleTexts(account->menu()).contains(QStringLiteral("Sign In...")));

    // An empty gallery opens on a placeholder row instead of nothing.
    CommandAction *quick = window.actionFor(window.commands()->command(QStringLiteral("QuickTables")));
    QVERIFY(quick && quick->menu());
    emit quick->menu()->aboutToShow();
    QCOMPARE(quick->menu()->actions().size(), 1);
    // The single row is disabled, so it can be seen but not run.
    QVERIFY(!quick->menu()->actions().first()->isEnabled());
}

void TestSampleMainWindow::firstSizeFitsTheScreen_data()
{
    QTest::addColumn<double>("scale");

    QTest::newRow("0.5") << 0.5;
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestSampleMainWindow::firstSizeFitsTheScreen()
{
    QFETCH(double, scale);

    // The factor is global and has to be set while the window is constructed. It goes back to 1.0
    // right after, before any check can end the test early.
    setDpiScaleFactor(scale);
    SampleMainWindow window(m_catalogue);
    setDpiScaleFactor(1.0);
    const QSize available = window.screen()->availableGeometry().size();
    // At 0.5 this is 590 x 380, at 2 it is 2360 x 1520.
    const QSize designed(int(1180 * scale), int(760 * scale));
    // The designed size where it fits; else as much of it as the screen has.
    QCOMPARE(window.size(), designed.boundedTo(available));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Checked again once shown, since showing a window applies layout and minimum sizes that could
    // make it grow.
    QVERIFY(window.width() <= available.width());
    QVERIFY(window.height() <= available.height());
}

void TestSampleMainWindow::runningShowsTheCommand_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");

    QTest::newRow("plain") << "InsertTable" << "Ran: Insert Table";
    // Ids are free text and are looked up whole, so blanks and parentheses must not split or
    // change them.
    QTest::newRow("id with a blank") << "customcmd 1" << "Ran: Custom Command 1";
    QTest::newRow("id with parentheses") << "Title Bar (Charting)" << "Ran: Chart Title Bar";
    // Lies in the Account submenu; the id reaches it without any menu being opened.
    QTest::newRow("nested entry") << "SignOutCmd" << "Ran: Sign Out";
    QTest::newRow("ready proxy") << "TableRecognition" << "Ran: Table from Picture";
}

void TestSampleMainWindow::runningShowsTheCommand()
{
    QFETCH(QString, id);
    QFETCH(QString, message);
    SampleMainWindow window(m_catalogue);
    // Sign Out is only enabled for a signed-in user.
    window.commands()->command(QStringLiteral("SignOutCmd"))->setEnabled(true);
    QVERIFY(window.triggerCommand(id));
    QCOMPARE(window.lastMessage(), message);
    // An unknown id gives false, which tells it from a placeholder, for which triggerCommand()
    // gives true.
    QVERIFY(!window.triggerCommand(QStringLiteral("NoSuchCommand")));
}

void TestSampleMainWindow::placeholdersAreNotAvailable()
{
    SampleMainWindow window(m_catalogue);
    // True says that the id was found and run. That nothing stands behind the command is told by
    // the message alone.
    QVERIFY(window.triggerCommand(QStringLiteral("TpFeedback")));
    QCOMPARE(window.lastMessage(), QStringLiteral("Feedback is not available"));
    QVERIFY(window.triggerCommand(QStringLiteral("TpQAndA")));
    QCOMPARE(window.lastMessage(), QStringLiteral("Help Q&A is not available"));
    // There is no help-on command until the add-on supplies one.
    QVERIFY(!window.helpOnCommand());
}

void TestSampleMainWindow::documentCommands()
{
    SampleMainWindow window(m_catalogue);
    TextDocument *document = textDocument(window);
    QVERIFY(document);
    selectWord(document, QStringLiteral("budget"));

    // Bold works as a toggle on the selected word: the first run sets the weight, the second takes
    // it back to normal.
    QVERIFY(window.triggerCommand(QStringLiteral("Bold")));
    QCOMPARE(document->editor()->textCursor().charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(window.triggerCommand(QStringLiteral("Bold")));
    QCOMPARE(document->editor()->textCursor().charFormat().fontWeight(), int(QFont::Normal));

    // Moving to the end also drops the selection, so the table goes behind the text and "budget"
    // stays out of it.
    QTextCursor end = document->editor()->textCursor();
    end.movePosition(QTextCursor::End);
    document->editor()->setTextCursor(end);
    QVERIFY(window.triggerCommand(QStringLiteral("InsertTable")));
    // Works because the cursor is inside the new table after the insertion. InsertRowBelow then
    // finds the same table through the cursor, which is why the row count is read from the same
    // pointer, going from 3 to 4.
    QTextTable *table = document->editor()->textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QVERIFY(window.triggerCommand(QStringLiteral("InsertRowBelow")));
    QCOMPARE(table->rows(), 4);

    const int before = window.documentCount();
    QVERIFY(window.triggerCommand(QStringLiteral("FileNew")));
    QCOMPARE(window.documentCount(), before + 1);
    QVERIFY(window.currentDocument() != document);
    // New documents are numbered from 1; the samples that are already open don't count.
    QCOMPARE(window.currentDocument()->title(), QStringLiteral("Document 1"));
}

void TestSampleMainWindow::closeAndSwitchDocuments_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("current");

    // Each row starts on the two samples and a new third document.
    QTest::newRow("close") << "FileClose" << 2 << "Meeting Notes";
    // The new document is the current one, so it is the one that stays.
    QTest::newRow("close others") << "CloseOtherWindows" << 1 << "Document 1";
    // An empty title stands for no current document at all.
    QTest::newRow("close all") << "CloseAllFiles" << 0 << QString();
    // The third document is the last, so the step forward wraps to the first sample.
    QTest::newRow("next goes round") << "ActivateNextSubWindow" << 3 << "Project Proposal";
    QTest::newRow("previous") << "ActivatePreviousSubWindow" << 3 << "Meeting Notes";
}

void TestSampleMainWindow::closeAndSwitchDocuments()
{
    QFETCH(QString, id);
    QFETCH(int, count);
    QFETCH(QString, current);
    SampleMainWindow window(m_catalogue);
    QVERIFY(window.triggerCommand(QStringLiteral("FileNew")));
    QCOMPARE(window.documentCount(), 3);

    QVERIFY(window.triggerCommand(id));
    QCOMPARE(window.documentCount(), count);
    // currentDocument() is null after the last document is closed, and that case is mapped to the
    // empty title of the row.
    QCOMPARE(window.currentDocument() ? window.currentDocument()->title() : QString(), current);
    // The title bar names the document that is now current.
    if (current.isEmpty())
        QVERIFY2(!window.windowTitle().contains(QLatin1String(" - ")), qPrintable(window.windowTitle()));
    else
        QVERIFY2(window.windowTitle().startsWith(current + QLatin1String(" - ")), qPrintable(window.windowTitle()));
}

void TestSampleMainWindow::zoomSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("zoom");

    // One step is 10 points of percent in either direction: 150 goes to 160 here and to 140 in the
    // next row.
    QTest::newRow("in") << 150 << "ZoomIn" << 160;
    QTest::newRow("out") << 150 << "ZoomOut" << 140;
    QTest::newRow("in from the smallest") << 50 << "ZoomIn" << 60;
    // "100%" is itself a command id, not a value passed to a zoom command.
    QTest::newRow("back to 100%") << 200 << "100%" << 100;
}

void TestSampleMainWindow::zoomSteps()
{
    QFETCH(int, start);
    QFETCH(QString, id);
    QFETCH(int, zoom);
    SampleMainWindow window(m_catalogue);
    auto *box = qobject_cast<VxComboBoxCommand *>(window.commands()->command(QStringLiteral("Zoom")));
    QVERIFY(box);
    // In "%1%" the first two characters are the placeholder and the last is a plain percent sign,
    // so 150 looks up "150%". A value missing from the list would give the index -1, and the next
    // check would catch it.
    box->setCurrentIndex(box->items().indexOf(QStringLiteral("%1%").arg(start)));
    QCOMPARE(window.currentDocument()->zoom(), start);

    QVERIFY(window.triggerCommand(id));
    QCOMPARE(window.currentDocument()->zoom(), zoom);
    QStringList shown;
    // Labels are gathered from the whole status bar, so the test doesn't depend on which of them
    // shows the zoom.
    for (const QLabel *label : window.statusBar()->findChildren<QLabel *>())
        shown << label->text();
    QVERIFY2(shown.contains(QStringLiteral("%1%").arg(zoom)), qPrintable(shown.join(QLatin1String(", "))));

    // Another document keeps its own zoom.
    QVERIFY(window.triggerCommand(QStringLiteral("ActivateNextSubWindow")));
    // The box belongs to the window, the zoom to the document, so switching has to bring both to
    // the other document's 100%, whatever the row did to the first.
    QCOMPARE(window.currentDocument()->zoom(), 100);
    QCOMPARE(box->items().value(box->currentIndex()), QStringLiteral("100%"));
}

void TestSampleMainWindow::viewCommandsToggleBars_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("bar");

    QTest::newRow("tool bar") << "ViewToolbar" << "standardToolBar";
    // An empty name selects the window's status bar, which is fetched directly instead of by
    // object name.
    QTest::newRow("status bar") << "ViewStatusBar" << QString();
}

void TestSampleMainWindow::viewCommandsToggleBars()
{
    QFETCH(QString, id);
    QFETCH(QString, bar);
    SampleMainWindow window(m_catalogue);
    // isVisible() is false for every child of a window that isn't shown, so the bars can't be
    // checked before this.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cast gives both branches a common type; a status bar and a tool bar pointer have none
    // without it.
    QWidget *widget = bar.isEmpty() ? static_cast<QWidget *>(window.statusBar()) : window.findChild<QToolBar *>(bar);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());

    QVERIFY(window.triggerCommand(id));
    QVERIFY(!widget->isVisible());
    QVERIFY(window.triggerCommand(id));
    QVERIFY(widget->isVisible());
}

void TestSampleMainWindow::listEntryAppliesToDocument()
{
    SampleMainWindow window(m_catalogue);
    TextDocument *document = textDocument(window);
    selectWord(document, QStringLiteral("Timeline"));
    auto *styles = qobject_cast<VGalleryCommand *>(window.commands()->command(QStringLiteral("StyleGallery")));
    QVERIFY(styles);
    VCommand *heading = nullptr;
    // Entries are found by their text, since their position in the gallery is not fixed here.
    for (int i = 0; i < styles->count(); ++i)
        if (styles->subCommand(i)->text() == QLatin1String("Heading 1"))
            heading = styles->subCommand(i);
    QVERIFY(heading);
    // Triggers the entry itself, not an id through the window, and still has to reach the
    // document. The message then holds the names of both gallery and entry.
    heading->trigger();
    QCOMPARE(window.lastMessage(), QStringLiteral("Ran: Styles: Heading 1"));
    // The heading level belongs to the paragraph, so it is read from the block around "Timeline"
    // and not from the selected characters.
    QCOMPARE(document->editor()->textCursor().block().blockFormat().headingLevel(), 1);
}

void TestSampleMainWindow::comboChangesDocument()
{
    SampleMainWindow window(m_catalogue);
    auto *zoom = qobject_cast<VxComboBoxCommand *>(window.commands()->command(QStringLiteral("Zoom")));
    QVERIFY(zoom);
    // Choosing an index is enough to run the command: the document's zoom changes and the message
    // names the choice, with no trigger() call.
    zoom->setCurrentIndex(zoom->items().indexOf(QStringLiteral("150%")));
    QCOMPARE(window.currentDocument()->zoom(), 150);
    QCOMPARE(window.lastMessage(), QStringLiteral("Ran: Zoom: 150%"));

    // Zooming by command moves the box along.
    QVERIFY(window.triggerCommand(QStringLiteral("100%")));
    QCOMPARE(window.currentDocument()->zoom(), 100);
    // value() gives an empty string for an index out of range, so a box without a choice fails the
    // comparison instead of stopping the program.
    QCOMPARE(zoom->items().value(zoom->currentIndex()), QStringLiteral("100%"));
}

void TestSampleMainWindow::themeSwitch()
{
    SampleMainWindow window(m_catalogue);
    VAppTheme *theme = VApplication::instance()->theme();
    QVERIFY(theme);
    QVERIFY(window.triggerCommand(QStringLiteral("ThemeDark")));
    QVERIFY(theme->isDark());
    // Ends on the light theme, which the tests that follow then share, as the theme belongs to the
    // application.
    QVERIFY(window.triggerCommand(QStringLiteral("ThemeLight")));
    QVERIFY(!theme->isDark());
}

void TestSampleMainWindow::userCenter()
{
    SampleMainWindow window(m_catalogue);
    auto *center = qobject_cast<UserCenterCommand *>(window.commands()->command(QStringLiteral("userCenterCmd")));
    QVERIFY(center);
    // The panel is created on first use, not with the command.
    QVERIFY(!center->panel());

    // Pages reach it by name only.
    QVERIFY(QMetaObject::invokeMethod(center, "navigateWithAnimation"));
    QVERIFY(center->panel());
    QVERIFY(center->panel()->isVisible());
    QCOMPARE(center->panel()->userText(), QStringLiteral("Not signed in"));
    // Hidden again, so that the check after trigger() shows that trigger() opens it.
    center->panel()->hide();

    // The account service is shared by the application. One panel is used before and after the
    // sign-in, so its text has to be brought up to date.
    VxApplication::instance()->accountService()->signIn(QStringLiteral("Alice"));
    center->trigger();
    QVERIFY(center->panel()->isVisible());
    QCOMPARE(center->panel()->userText(), QStringLiteral("Alice"));
    QVERIFY(!window.commands()->command(QStringLiteral("SignInCmd"))->isEnabled());
    QVERIFY(window.commands()->command(QStringLiteral("SignOutCmd"))->isEnabled());
    // Signs out for the following tests as well, and shows that the commands follow the service
    // without a new window.
    VxApplication::instance()->accountService()->logout();
    QVERIFY(window.commands()->command(QStringLiteral("SignInCmd"))->isEnabled());
}

void TestSampleMainWindow::addonCommandsReplacePlaceholders()
{
    // The vector owns the items, while the factory is handed bare pointers, so the items have to
    // stay alive until they are unregistered at the end.
    std::vector<std::unique_ptr<VCommandFactoryItemBase>> items;
    items.emplace_back(new VCommandFactoryItem<FakePaneCommand, VxMainWindow>(QStringLiteral("VxTpFeedbackCommand"), QStringLiteral("VxMainWindow")));
    // Donate gets the plain pane class without a screenGrabCmd property; that link is checked for
    // Feedback and Help Q&A.
    items.emplace_back(new VCommandFactoryItem<VxTaskPaneCommand, VxMainWindow>(QStringLiteral("VxTpDonateMoneyCommand"), QStringLiteral("VxMainWindow")));
    items.emplace_back(new VCommandFactoryItem<FakePaneCommand, VxMainWindow>(QStringLiteral("VxTpQAndACommand"), QStringLiteral("VxMainWindow")));
    items.emplace_back(new VCommandFactoryItem<FakeMoreHelpCommand, VxMainWindow>(QStringLiteral("VxTabbarMoreHelpCommand"), QStringLiteral("VxMainWindow")));
    for (const auto &item : items)
        VCommandFactory::registerCommand(item.get());

    {
        // The inner block ends the window's life, and that of its commands, before the factory
        // items behind them are unregistered.
        SampleMainWindow window(m_catalogue);
        // Watches the old command: the pointer turns null once the command is deleted.
        QPointer<VCommand> placeholder = window.commands()->command(QStringLiteral("TpFeedback"));
        // Fetched before the swap, to show later that the menu entry stays the same object and
        // only its command changes.
        CommandAction *feedbackAction = window.actionFor(placeholder);
        QVERIFY(feedbackAction);

        QCOMPARE(window.installAddonCommands(), 4);
        // There is no running event loop to carry out deferred deletions, so they are delivered
        // here before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!placeholder);

        auto *feedback = qobject_cast<FakePaneCommand *>(window.commands()->command(QStringLiteral("TpFeedback")));
        auto *qanda = qobject_cast<FakePaneCommand *>(window.commands()->command(QStringLiteral("TpQAndA")));
        // The casts succeed only for the fake classes, so these commands really came from the
        // factory.
        QVERIFY(feedback && qanda);
        QVERIFY(window.commands()->command(QStringLiteral("TpDonateMoney")));
        QVERIFY(qobject_cast<FakeMoreHelpCommand *>(window.commands()->command(QStringLiteral("TpMoreHelp"))));
        // The host names the panes; the help-on command names itself.
        QCOMPARE(feedback->text(), QStringLiteral("Feedback"));
        QCOMPARE(window.commands()->command(QStringLiteral("TpDonateMoney"))->text(), QStringLiteral("Donate"));
        QCOMPARE(feedback->screenGrabCmd(), window.screenGrabCommand());
        QCOMPARE(qanda->screenGrabCmd(), window.screenGrabCommand());
        // The same menu entry now runs the add-on's command.
        QCOMPARE(feedbackAction->command(), feedback);

        QMenu *help = window.menuAt(QStringLiteral("Help"));
        // Done by hand in place of opening the menu, so the entries are as a user would find them.
        emit help->aboutToShow();
        const QStringList texts = visibleTexts(help);
        QCOMPARE(texts.value(0), QStringLiteral("Help on \"Project\""));
        const int feedbackAt = texts.indexOf(QStringLiteral("Feedback"));
        // Above 0 and not just found: place 0 belongs to the help-on entry, and -1 would mean that
        // Feedback is missing.
        QVERIFY2(feedbackAt > 0, qPrintable(texts.join(QLatin1String(", "))));
        QCOMPARE(texts.value(feedbackAt + 1), QStringLiteral("Donate"));
        // Exactly one entry each, since the add-on's commands take the place of the placeholders
        // and are not added beside them.
        QCOMPARE(texts.count(QStringLiteral("Help Q&&A")), 1);
        QCOMPARE(texts.count(QStringLiteral("Feedback")), 1);

        // The help-on entry follows the word the user is on.
        selectWord(textDocument(window), QStringLiteral("lighting"));
        // Read by property name, the same way the host writes it, as the returned type doesn't
        // declare a keyword.
        QCOMPARE(window.helpOnCommand()->property("keyword").toString(), QStringLiteral("lighting"));
        QCOMPARE(window.actionFor(window.helpOnCommand())->text(), QStringLiteral("Help on \"lighting\""));

        QVERIFY(window.triggerCommand(QStringLiteral("TpFeedback")));
        // The placeholder would have answered "Feedback is not available", so a message without
        // those words shows that it no longer runs.
        QVERIFY(!window.lastMessage().contains(QLatin1String("not available")));
    }
    // Has to come before the vector deletes the items, or the factory would keep dangling
    // pointers. It also leaves the factory without them for addonMissingKeepsPlaceholders(), which
    // runs next and expects to install 0 commands.
    for (const auto &item : items)
        VCommandFactory::unregisterCommand(item.get());
}

void TestSampleMainWindow::addonMissingKeepsPlaceholders()
{
    SampleMainWindow window(m_catalogue);
    VCommand *placeholder = window.commands()->command(QStringLiteral("TpQAndA"));
    QCOMPARE(window.installAddonCommands(), 0);
    // The very same object, so a call that finds no add-on leaves the placeholder alone and
    // doesn't build a new one.
    QCOMPARE(window.commands()->command(QStringLiteral("TpQAndA")), placeholder);
    QVERIFY(!window.helpOnCommand());
}

// The classes with Q_OBJECT are declared in a .cpp, so their generated meta-object code has to be
// included below, after the declarations.
TELLBOX_TEST_MAIN(TestSampleMainWindow)

#include "tst_samplemainwindow.moc"
