// What a screen reader is told about Find Commands: the box, its entry, the
// result menu with the result count and the no-match panel, in English and
// in Chinese.

#include "accessibleeventlog.h"
#include "searchboxhost.h"
#include "statisticslog.h"
#include "testmain.h"

#include "cmdsearch/vxcommandsearchshared.h"
#include "cmdsearch/vxtabbarnomatchwidget.h"
#include "resources/bundledata.h"

#include <vcore/vdpiscale.h>
#include <vcore/vinfocollector.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QResource>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>

namespace {

// Plain copies of what an accessible interface answered, so the values outlive the popup content
// they were read from. A widget without an interface leaves the defaults, and a later comparison
// then fails on NoRole.
struct Spoken
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    // Read from the application's focus widget, not from the interface's own state, so it says
    // where the keys really go.
    bool focused = false;
};

Spoken spokenOf(QWidget *widget)
{
    Spoken spoken;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return spoken;
    spoken.role = face->role();
    spoken.name = face->text(QAccessible::Name);
    spoken.description = face->text(QAccessible::Description);
    spoken.focused = QApplication::focusWidget() == widget;
    return spoken;
}

} // namespace

// Each row runs against a new SearchBoxHost. Cases either ask the box's interface directly or
// record accessible events while keys are pressed, then compare both with plain strings.
class tst_VxTabbarQAndAAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void boxValueAndState();
    void pressActsAsAClick();
    void readerHearsCountThenRow_data();
    void readerHearsCountThenRow();
    void boxTellsWhatItShows();
    void shortcutAgainNamesTheField_data();
    void shortcutAgainNamesTheField();

private:
    void useLanguage(const QString &language);

    // Declared ahead of m_host, so it is built before any host and destroyed after the last one.
    VxCommandSearchShared m_searchShared;
    QTemporaryDir m_logDir;
    QTranslator m_chinese;
    // Lets useLanguage() be called again for the language already in use without installing or
    // removing the translator twice.
    bool m_chineseInstalled = false;
    std::unique_ptr<SearchBoxHost> m_host;
};

// A failure here keeps the test functions from running, so none of them has to check the log
// folder, the resource or the translation again.
void tst_VxTabbarQAndAAccessible::initTestCase()
{
    QVERIFY(m_logDir.isValid());
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    QVERIFY(m_chinese.load(QStringLiteral(TELLBOX_TEST_QM_FILE)));
}

void tst_VxTabbarQAndAAccessible::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VxTabbarQAndAAccessible::init()
{
    static int run = 0;
    // The box takes its size from the scale factor while it is being built, so the factor comes
    // before the host.
    setDpiScaleFactor(1.0);
    VInfoCollector::setLogFile(m_logDir.filePath(QStringLiteral("stats%1.log").arg(++run)));
    m_host = std::make_unique<SearchBoxHost>();
    QVERIFY(m_host->box);
    m_host->openDocument(new QTextEdit);
}

// Runs after a failed row too, so a Chinese row can't leave its translator to the next one. The
// host goes first: its widgets are gone before the language changes back.
void tst_VxTabbarQAndAAccessible::cleanup()
{
    m_host.reset();
    useLanguage(QStringLiteral("en"));
}

// Any name but "zh_CN" means the built-in English texts. From a clean start "zh_CN" installs the
// translator and sets the flag, a second "zh_CN" matches neither branch, and "en" removes it; the
// flag drops only if the removal succeeded.
void tst_VxTabbarQAndAAccessible::useLanguage(const QString &language)
{
    const bool chinese = language == QLatin1String("zh_CN");
    if (chinese && !m_chineseInstalled)
        m_chineseInstalled = QCoreApplication::installTranslator(&m_chinese);
    else if (!chinese && m_chineseInstalled)
        m_chineseInstalled = !QCoreApplication::removeTranslator(&m_chinese);
}

// The count texts have a column for two and one for one result because English changes the noun,
// "2 results" but "1 result", while the Chinese text changes only the number.
void tst_VxTabbarQAndAAccessible::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("findCommands");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("noResults");
    QTest::addColumn<QString>("tryAnother");
    QTest::addColumn<QString>("twoResults");
    QTest::addColumn<QString>("oneResult");

    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Find Commands")
                        << QStringLiteral("Enter a feature name to find relative commands.")
                        << QStringLiteral("No results") << QStringLiteral("Try another keyword.")
                        << QStringLiteral("2 results") << QStringLiteral("1 result");
    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("查找命令")
                           << QStringLiteral("输入功能名称，查找相关命令。") << QStringLiteral("没有结果")
                           << QStringLiteral("请换个关键词试试。") << QStringLiteral("2 个结果")
                           << QStringLiteral("1 个结果");
}

// Follows the order in which a user meets the texts: the resting box, the entry after the
// shortcut, then three popups with two, one and no results.
void tst_VxTabbarQAndAAccessible::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, findCommands);
    QFETCH(QString, hint);
    QFETCH(QString, noResults);
    QFETCH(QString, tryAnother);
    QFETCH(QString, twoResults);
    QFETCH(QString, oneResult);
    // init() has already built the box, so its texts must follow a language switched afterwards,
    // not one fixed at construction.
    useLanguage(language);

    const Spoken box = spokenOf(m_host->box);
    QCOMPARE(box.role, QAccessible::Button);
    QCOMPARE(box.name, findCommands);
    QCOMPARE(box.description, hint);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_host->box);
    // The native spelling of a shortcut differs between platforms, so the expected text is made by
    // the same conversion instead of being written out.
    QCOMPARE(face->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_Q).toString(QKeySequence::NativeText));

    m_host->press(Qt::Key_Q, Qt::AltModifier);
    // A new box has no line edit until editing starts, so the entry is fetched only after the
    // shortcut.
    QLineEdit *edit = m_host->lineEdit();
    QVERIFY(edit && edit->hasFocus());
    const Spoken entry = spokenOf(edit);
    QCOMPARE(entry.role, QAccessible::EditableText);
    QCOMPARE(entry.name, findCommands);
    QCOMPARE(entry.description, hint);

    // What takes the focus when the popup opens is what is said then.
    QList<Spoken> contents;
    // Filled in the same callback as contents, so one index means the same popup in both lists.
    QStringList popupNames;
    PopupWatch watch([&](VPopupWidget *popup) {
        contents << spokenOf(popup->contentWidget());
        popupNames << spokenOf(popup).name;
    });
    // The order matters: the checks below read index 0 as two results, 1 as one result and 2 as
    // none.
    for (const char *keyword : {"table", "bold", "nothing like it"}) {
        edit->setFocus();
        // Replaces the previous keyword whole, so nothing of "table" is left in front of "bold".
        edit->setText(QString::fromUtf8(keyword));
        m_host->press(Qt::Key_Return);
        QTRY_COMPARE(contents.size(), watch.seen);
        // The next round types into the entry again, so it waits until the closed popup has given
        // the focus back.
        QTRY_VERIFY(edit->hasFocus());
    }
    QCOMPARE(contents.size(), 3);
    // The window the focus enters is named for the count: a reader says it
    // before the row.
    QCOMPARE(popupNames, (QStringList{twoResults, oneResult, findCommands}));
    QCOMPARE(contents.at(0).role, QAccessible::PopupMenu);
    QCOMPARE(contents.at(0).name, twoResults);
    QCOMPARE(contents.at(1).name, oneResult);
    // Without a match there is no count to announce: the popup window keeps the name of the box,
    // and the panel inside carries "No results" with the advice as its description.
    QCOMPARE(contents.at(2).role, QAccessible::StaticText);
    QCOMPARE(contents.at(2).name, noResults);
    QCOMPARE(contents.at(2).description, tryAnother);
    // The focus was noted while each popup was open; asking now would find it back in the entry.
    for (const Spoken &content : contents)
        QVERIFY(content.focused);
}

// Sets the box's fields by hand and asks the same interface after each change, so the answers must
// be worked out from the current fields and no search has to run.
void tst_VxTabbarQAndAAccessible::boxValueAndState()
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_host->box);
    QVERIFY(face);
    QVERIFY(face->text(QAccessible::Value).isEmpty());
    QVERIFY(!face->state().busy);

    m_host->box->m_keyword = QStringLiteral("table");
    m_host->box->m_state = VxTabbarQAndAWidget::Searching;
    QVERIFY(face->state().busy);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("table"));
    m_host->box->m_state = VxTabbarQAndAWidget::ShowKeyword;
    QVERIFY(!face->state().busy);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("table"));
    // The keyword is still "table" here; the idle state alone makes the value empty.
    m_host->box->m_state = VxTabbarQAndAWidget::Idle;
    QVERIFY(face->text(QAccessible::Value).isEmpty());
}

// A press through the interface must end like a mouse click in the text area: editing, the entry
// focused, and one record with code 1.
void tst_VxTabbarQAndAAccessible::pressActsAsAClick()
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_host->box);
    QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::ALT | Qt::Key_Q).toString(QKeySequence::NativeText)});

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_host->box->m_state, int(VxTabbarQAndAWidget::Editing));
    QVERIFY(m_host->lineEdit()->hasFocus());
    QCOMPARE(StatisticsLog::records().size(), 1);
    QVERIFY(StatisticsLog::records().at(0).contains(QStringLiteral("p4=1")));
}

// Each expected string is the name and the role of one focus stop. The pause row presses no Enter
// and leaves the start of the search to the box's own delay.
void tst_VxTabbarQAndAAccessible::readerHearsCountThenRow_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("byPause");
    QTest::addColumn<QStringList>("heard");

    const QStringList two{QStringLiteral("2 results, popup menu"), QStringLiteral("Table Style, menu item")};
    QTest::newRow("two results, Enter") << "table" << false << two;
    QTest::newRow("two results, pause") << "table" << true << two;
    QTest::newRow("one result") << "bold" << false
                                << QStringList{QStringLiteral("1 result, popup menu"), QStringLiteral("Bold, menu item")};
}

// The driver's callback decides when the popup may go: false keeps it open for another look, true
// ends the visit. The trail is copied in the callback, before closing the popup can add further
// focus changes.
void tst_VxTabbarQAndAAccessible::readerHearsCountThenRow()
{
    QFETCH(QString, keyword);
    QFETCH(bool, byPause);
    QFETCH(QStringList, heard);

    AccessibleEventLog log;
    QStringList trail;
    bool rowSelected = false;
    QElapsedTimer sinceOpen;
    PopupDriver driver([&](VPopupWidget *popup) {
        // The row is told once the menu's own focus is out; a reader that
        // never hears it is a failure below, not a wait without end.
        if (!sinceOpen.isValid())
            sinceOpen.start();
        // Waits until a menu item turns up in the trail or 3000 ms have passed since the first
        // look. After the time limit the trail is taken as it is, and the comparison below reports
        // what was heard.
        if (!log.focusTrail().join(QLatin1Char('|')).contains(QLatin1String("menu item")) && sinceOpen.elapsed() < 3000)
            return false;
        trail = log.focusTrail();
        // Focus on the row isn't enough: a selection event must also have come from a menu item
        // whose state says selected.
        for (const AccessibleEventLog::Entry &entry : log.ofType(QAccessible::Selection))
            rowSelected = rowSelected || (entry.role == QAccessible::MenuItem && entry.state.selected);
        Q_UNUSED(popup)
        return true;
    });
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    // Drops the focus events of the shortcut, so the trail starts with the typing.
    log.clear();
    QTest::keyClicks(m_host->lineEdit(), keyword);
    // In the pause row the search starts 1000 ms after the last key. With up to 3000 ms in the
    // callback that makes 4000 ms, within the 5000 ms that QTRY_COMPARE waits by default.
    if (!byPause)
        m_host->press(Qt::Key_Return);
    QTRY_COMPARE(driver.done, 1);
    // What the reader hears last as the popup opens: the count, then the
    // row that Enter runs.
    QVERIFY2(trail.size() >= 2, qPrintable(trail.join(QLatin1String(" / "))));
    // Earlier stops are allowed: of a trail with three entries, mid(1) leaves the last two to
    // compare.
    QCOMPARE(trail.mid(trail.size() - 2), heard);
    QVERIFY(rowSelected);
}

// Checks the value twice: as read while the popup is open, and as the series of change events a
// reader gets along the way.
void tst_VxTabbarQAndAAccessible::boxTellsWhatItShows()
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_host->box);
    QAccessibleValueInterface *value = face->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toString(), QString());

    // Listening starts before the shortcut, yet the expected list begins with "busy": going from
    // idle to editing leaves the value empty and must tell nothing.
    AccessibleEventLog log;
    QString shown;
    PopupWatch watch([&](VPopupWidget *) { shown = value->currentValue().toString(); });
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("table"));
    m_host->press(Qt::Key_Return);
    QTRY_COMPARE(watch.seen, 1);
    QCOMPARE(shown, QStringLiteral("table"));

    // Events become short strings in the order they came. State changes that don't touch the busy
    // flag are left out, so focus changes, for instance, don't disturb the list.
    QStringList told;
    for (const AccessibleEventLog::Entry &entry : log.about(m_host->box)) {
        if (entry.type == QAccessible::ValueChanged)
            told << QStringLiteral("value %1").arg(entry.value.toString());
        else if (entry.type == QAccessible::StateChanged && entry.changed.busy)
            told << (entry.state.busy ? QStringLiteral("busy") : QStringLiteral("not busy"));
    }
    // Editing, then searching (busy, showing the keyword), then showing it;
    // the popup gave the focus back, so editing again (no keyword shown).
    // A loaded machine may hand the focus between the window and the
    // popup once more (offscreen activation comes late): the same two
    // values again, ending in the editing state.
    const QStringList expected{QStringLiteral("busy"), QStringLiteral("value table"), QStringLiteral("not busy"),
                               QStringLiteral("value ")};
    QVERIFY2(told.size() >= expected.size(), qPrintable(told.join(QLatin1String(" / "))));
    QCOMPARE(told.mid(0, expected.size()), expected);
    // The list holds four strings, so extras start at i = 4: 1 + 0 * 2 gives index 1, "value
    // table"; i = 5 gives 1 + 1 * 2 = 3, "value "; i = 6 is back at 1.
    for (int i = expected.size(); i < told.size(); ++i)
        QCOMPARE(told.at(i), expected.at(1 + (i - expected.size()) % 2 * 2));
    // Makes the extras come in whole pairs: a list of five would end in "value table" and fail.
    QCOMPARE(told.last(), QStringLiteral("value "));
}

void tst_VxTabbarQAndAAccessible::shortcutAgainNamesTheField_data()
{
    QTest::addColumn<bool>("fromTheDocument");
    QTest::newRow("from the document") << true;
    QTest::newRow("while editing") << false;
}

// Runs one search so that the entry holds a keyword, then presses the shortcut a second time, with
// the focus either outside the entry or still in it.
void tst_VxTabbarQAndAAccessible::shortcutAgainNamesTheField()
{
    QFETCH(bool, fromTheDocument);
    // Nothing in the popup matters here; the watch supplies the count that shows the search is
    // over.
    PopupWatch watch([](VPopupWidget *) {});
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(m_host->lineEdit(), QStringLiteral("table"));
    m_host->press(Qt::Key_Return);
    QTRY_COMPARE(watch.seen, 1);
    QTRY_VERIFY(m_host->lineEdit()->hasFocus());
    if (fromTheDocument) {
        m_host->press(Qt::Key_Escape);
        QVERIFY(!m_host->lineEdit()->hasFocus());
    }

    // Created only now, so the text events from typing "table" aren't in it.
    AccessibleEventLog log;
    m_host->press(Qt::Key_Q, Qt::AltModifier);
    QVERIFY(m_host->lineEdit()->hasFocus());
    const QList<AccessibleEventLog::Entry> entry = log.about(m_host->lineEdit());
    QVERIFY(!entry.isEmpty());
    // The field first, by name and role; its text was not replaced.
    QCOMPARE(entry.first().type, QAccessible::Focus);
    // The whole trail is compared, so a second announcement of the field or a stop elsewhere fails
    // as well.
    QCOMPARE(log.focusTrail(), QStringList{QStringLiteral("Find Commands, text")});
    for (const AccessibleEventLog::Entry &e : entry) {
        QVERIFY2(e.type != QAccessible::TextUpdated && e.type != QAccessible::TextRemoved
                     && e.type != QAccessible::TextInserted,
                 qPrintable(QStringLiteral("text event %1").arg(int(e.type))));
    }
    // The old keyword stays and is selected, so the next key typed replaces it.
    QCOMPARE(m_host->lineEdit()->selectedText(), QStringLiteral("table"));
}

TELLBOX_TEST_MAIN(tst_VxTabbarQAndAAccessible)

#include "tst_vxtabbarqandaaccessible.moc"
