/*
 * Builds small catalogues of host commands, runs the command search over them and checks which
 * commands it offers, in which order and with which scores. A CommandRow describes a command,
 * makeCommand() creates it, addCatalogue() registers it with a window, and idsOf() turns the found
 * commands back into ids to compare. The engine is one shared object, fetched after the resource
 * bundle is registered, since its filter lists come from there. The window, its recording registry
 * and the context object are made anew for each test row. Further tests cover the filter list
 * format, random catalogues and nested searches.
 */
#include "recordingcommands.h"
#include "testmain.h"

#include "cmdsearch/vxcommandsearch.h"
#include "cmdsearch/vxcommandsearchshared.h"
#include "resources/bundledata.h"

#include <vcore/vabstractlistcommand.h>
#include <vcore/vapicommand.h>
#include <vcore/vcommands.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxcomboboxcommand.h>
#include <vcore/vxmainwindow.h>

#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QRandomGenerator>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtAlgorithms>

#include <algorithm>
#include <memory>

namespace {

// Selects the class that makeCommand() creates. The score rows carry it through an int column,
// because the enum is not declared as a meta type, and score() casts it back.
enum Kind { Plain, Api, Trigger, DerivedTrigger, ComboBox, Proxy, List, Gallery, DerivedGallery, NullFirstEntryList };
// Bits for CommandRow::flags. The random catalogues draw flags from 0 to 7, so they mix the first
// three and leave ShowOnUpdate out; a change of these values changes what they draw.
enum Flag { Disabled = 1, Hidden = 2, Icon = 4, ShowOnUpdate = 8 };

// One host command of a test catalogue.
struct CommandRow
{
    // Rows are written by position, so a new field belongs at the end and needs a default, or the
    // existing rows shift.
    Kind kind;
    QString id;
    QString text;
    int flags = 0;
    // Read for Proxy alone. Rows of other kinds that go on to the entries write 3 here just to
    // fill the place.
    int status = VProxyCommand::StatusReady;
    // Texts of the entries, used by the three kinds built on VListCommand. An empty text makes an
    // entry without a caption, which is not the same as having no entry.
    QStringList entries = {};
    // Null leaves the caption alone when the command is updated.
    QString textAfterUpdate = {};
};

using Catalogue = QVector<CommandRow>;

// A list whose entries are not there yet: it counts them, but has none to give.
class NullEntryListCommand : public VAbstractListCommand
{
public:
    using VAbstractListCommand::VAbstractListCommand;
    // Counting one entry leads a caller past a check for an empty list and on to subCommand(0),
    // whose null result it then has to handle itself. Without Q_OBJECT the class reports the
    // meta-object of VAbstractListCommand.
    int count() const override { return 1; }
    VCommand *subCommand(int) const override { return nullptr; }
};

// A host command class of its own, built on the push-button kind.
class ToggleCommand : public VTriggerCommand
{
    Q_OBJECT
public:
    using VTriggerCommand::VTriggerCommand;
};

// A host gallery class: of two kinds at once, a list and a gallery.
class StyleGalleryCommand : public VGalleryCommand
{
    Q_OBJECT
public:
    using VGalleryCommand::VGalleryCommand;
};

// A QIcon made from a real pixmap is not null, whereas a default one is; the pixmap needs no
// particular picture for that.
QIcon testIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

// Creates the command for a row with host as both its host and its Qt parent, so the caller need
// not delete it. The switch does what depends on the kind; caption, flags and update handlers are
// then set in one way for all. The id is not used here, as it is given at registration.
VCommand *makeCommand(const CommandRow &row, QObject *host)
{
    VCommand *command = nullptr;
    switch (row.kind) {
    case Plain:
        command = new VCommand(host, host);
        break;
    case Api:
        command = new VApiCommand(host, host);
        break;
    case Trigger:
        command = new VTriggerCommand(host, host);
        break;
    case DerivedTrigger:
        command = new ToggleCommand(host, host);
        break;
    case ComboBox:
        command = new VxComboBoxCommand(host, host);
        break;
    case Proxy: {
        auto *proxy = new VProxyCommand(host, host);
        proxy->setStatus(row.status);
        command = proxy;
        break;
    }
    case List:
    case Gallery:
    case DerivedGallery: {
        // Both gallery classes derive from VListCommand, so the three cases share one pointer type
        // and get their entries by the same loop.
        VListCommand *list = row.kind == Gallery          ? new VGalleryCommand(host, host)
                             : row.kind == DerivedGallery ? new StyleGalleryCommand(host, host)
                                                          : new VListCommand(host, host);
        for (const QString &text : row.entries) {
            // The entry belongs to the list, not to the host, and goes with it. It is never
            // registered with the window, so a search meets it just as part of its list.
            auto *entry = new VTriggerCommand(host, list);
            entry->setText(text);
            list->addSubCommand(entry);
        }
        command = list;
        break;
    }
    case NullFirstEntryList:
        command = new NullEntryListCommand(host, host);
        break;
    }
    // For a list this is its own caption, separate from the texts of its entries.
    command->setText(row.text);
    command->setEnabled(!(row.flags & Disabled));
    command->setVisible(!(row.flags & Hidden));
    if (row.flags & Icon)
        command->setIcon(testIcon());
    // The command starts hidden and shows itself when it is about to update, so a search has to
    // update first and look at the visibility afterwards. The command is also the context of the
    // connection, which therefore ends with it.
    if (row.flags & ShowOnUpdate)
        QObject::connect(command, &VCommand::aboutToUpdate, command, [command] { command->setVisible(true); });
    // Null and empty differ here: {} gives a null string and installs no handler, while a blank
    // caption such as " " is set on update.
    if (!row.textAfterUpdate.isNull()) {
        // The handler keeps a copy, because row is a reference that may be gone by the time the
        // command is updated.
        const QString text = row.textAfterUpdate;
        QObject::connect(command, &VCommand::aboutToUpdate, command, [command, text] { command->setText(text); });
    }
    return command;
}

// Ids in the order of the list, so a comparison checks the ranking too. makeCommand() does not set
// the property; commands have it once they were added to a registry under their id.
QStringList idsOf(const QList<VCommand *> &commands)
{
    QStringList ids;
    for (VCommand *command : commands)
        ids << command->property("id").toString();
    return ids;
}

} // namespace

// Lets QTest hold a whole catalogue as one column value, since CommandRow itself is not known to
// the meta type system.
Q_DECLARE_METATYPE(Catalogue)

class tst_VxCommandSearch : public QObject
{
    Q_OBJECT

public:
    // The cases of nothingToSearch(). EmptyKeyword and BlankKeyword have no branch there, because
    // the keyword column alone makes the difference. Q_ENUM also makes the type usable as a test
    // column.
    enum Setup { Searchable, NoMainWindow, NullContext, EmptyKeyword, BlankKeyword, NoRegistry };
    Q_ENUM(Setup)

private Q_SLOTS:
    // QTest calls this pair once around the whole run, and init() and cleanup() around each test
    // function, for each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneEngine();
    void filterListsLoaded_data();
    void filterListsLoaded();
    void readFilterList_data();
    void readFilterList();
    void readMissingFilterList();

    void search_data();
    void search();
    void score_data();
    void score();
    void orderIsQuicksortOnScores();
    void listedCommandsAreNotUpdated();
    void searchesTheContextsWindow();
    void searchInsideAnUpdate();
    void nothingToSearch_data();
    void nothingToSearch();

private:
    // Adds the rows in their order, which is the host order that duplicates and ties depend on.
    void addCatalogue(VxMainWindow *window, const Catalogue &catalogue);

    // Made with the test object, so it exists before initTestCase() fetches the engine and lasts
    // beyond the final test.
    VxCommandSearchShared m_searchShared;
    // Borrowed from instance() and not deleted here.
    VxCommandSearch *m_engine = nullptr;
    // Qt parent of the context object and of the commands made for it, so resetting it ends them
    // too.
    std::unique_ptr<VxMainWindow> m_window;
    // A guarded pointer: it turns null when nothingToSearch() deletes the registry, and the last
    // check there relies on that.
    QPointer<RecordingCommands> m_registry;
    QPointer<QObject> m_context;
};

void tst_VxCommandSearch::initTestCase()
{
    // The engine reads its lists once, when it is made: the bundle first.
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    m_engine = VxCommandSearch::instance();
    QVERIFY(m_engine);
}

void tst_VxCommandSearch::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VxCommandSearch::init()
{
    // The window comes first, since the registry is set on it and the context becomes its child.
    m_window.reset(new VxMainWindow);
    m_registry = new RecordingCommands;
    m_window->setCommands(m_registry);
    // Like the search box: some object inside the window, not the window.
    m_context = new QObject(m_window.get());
}

void tst_VxCommandSearch::cleanup()
{
    m_window.reset();
}

// The window must have a registry by now. For the extra windows that some tests create, which get
// no setCommands() call, this is the one they come with.
void tst_VxCommandSearch::addCatalogue(VxMainWindow *window, const Catalogue &catalogue)
{
    for (const CommandRow &row : catalogue)
        window->commands()->addCommand(row.id, makeCommand(row, window));
}

void tst_VxCommandSearch::oneEngine()
{
    QCOMPARE(VxCommandSearch::instance(), m_engine);
    QCOMPARE(m_engine->parent(), nullptr);
    // A count equal to its offset means that the class adds nothing of its own to what it
    // inherits. Without Q_OBJECT the engine would report the meta-object of QObject, whose offsets
    // are 0, and both checks would fail.
    const QMetaObject *meta = m_engine->metaObject();
    QCOMPARE(meta->methodCount(), meta->methodOffset());
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
}

// The counts are of distinct ids in the bundled lists, so they have to be changed together with
// those lists. The sample ids include blanks, brackets, a percent sign and capitals, which must
// come through unchanged.
void tst_VxCommandSearch::filterListsLoaded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("someIds");

    QTest::newRow("forbidden") << "forbidden" << 479
                               << QStringList{"100%", "customcmd 1", "Curve Point For VML", "Form Control",
                                              "teambition", "3DColorMenuEx", "RB_WordArtStyles"};
    QTest::newRow("exception") << "exception" << 102
                               << QStringList{"Title Bar (Charting)", "AddAxisTitle", "Format Data Series",
                                              "m_PageSize", "Gridlines Popup Menu"};
    // A name without a list gives an empty set rather than an error.
    QTest::newRow("unknown name") << "other" << 0 << QStringList();
}

void tst_VxCommandSearch::filterListsLoaded()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QStringList, someIds);

    const QSet<QString> ids = m_engine->filterList(name);
    QCOMPARE(ids.size(), count);
    for (const QString &id : someIds)
        QVERIFY2(ids.contains(id), qPrintable(id));
    // A tab or a slash in an id would show that the reader took in indentation or the // remark
    // from around the quotes.
    for (const QString &id : ids)
        QVERIFY2(!id.isEmpty() && !id.contains(QLatin1Char('\t')) && !id.contains(QLatin1Char('/')), qPrintable(id));
}

// The id of a line is what stands between its quotes, and a line counts only if it has exactly two
// of them. Tabs, commas and remarks outside the quotes play no part.
void tst_VxCommandSearch::readFilterList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("file format") << QByteArray("\t\t\"AddAxis\",\t\t//\xe5\x9d\x90\xe6\xa0\x87\xe8\xbd\xb4\r\n"
                                               "\t\t\"Format Axis\",\t\t//\r\n")
                                 << QStringList{"AddAxis", "Format Axis"};
    QTest::newRow("last line without line end") << QByteArray("\t\t\"a\",\t\t//x\r\n\t\t\"b\",\t\t//y")
                                                << QStringList{"a", "b"};
    // The rest after the last line end has no quotes and is skipped like any other such line.
    QTest::newRow("trailing line of tabs") << QByteArray("\t\t\"a\",\t\t//x\r\n\t\t") << QStringList{"a"};
    QTest::newRow("blanks, brackets and percent kept")
        << QByteArray("\t\t\"Title Bar (Charting)\",\r\n\t\t\" padded \",\r\n\t\t\"100%\",\r\n")
        << QStringList{"Title Bar (Charting)", " padded ", "100%"};
    QTest::newRow("no quote skipped") << QByteArray("\t\tplain,\t\t//x\r\n\t\t\"a\",\r\n") << QStringList{"a"};
    QTest::newRow("one quote skipped") << QByteArray("\t\t\"open,\t\t//x\r\n") << QStringList();
    QTest::newRow("three quotes skipped") << QByteArray("\t\t\"a\"b\",\r\n\t\t\"c\",\r\n") << QStringList{"c"};
    // Two quotes around the id and two in the remark make four, so the line is dropped as a whole
    // and "a" is not read.
    QTest::newRow("four quotes skipped") << QByteArray("\t\t\"a\",\t\t//\"b\"\r\n") << QStringList();
    // One empty id is expected here, not an empty list.
    QTest::newRow("adjacent quotes give the empty id") << QByteArray("\t\t\"\",\r\n") << QStringList{""};
    // A reader that took an empty line for the end of the file would lose "b".
    QTest::newRow("empty lines do not end the list") << QByteArray("\"a\"\r\n\r\n\r\n\"b\"\r\n")
                                                     << QStringList{"a", "b"};
    QTest::newRow("LF line ends") << QByteArray("\"a\"\n\"b\"\n") << QStringList{"a", "b"};
    QTest::newRow("repeated id kept once") << QByteArray("\"a\",//1\r\n\"a\",//2\r\n") << QStringList{"a"};
    QTest::newRow("ids are case-sensitive") << QByteArray("\"Text\"\r\n\"text\"\r\n") << QStringList{"Text", "text"};
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void tst_VxCommandSearch::readFilterList()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, ids);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("list.txt")));
    // Opened without QIODevice::Text, so the line ends reach the file exactly as the row spells
    // them.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Closing writes out what is still buffered, before the reader opens the file by its name.
    file.close();

    // Compared as sets: the order of the lines and repeated ids do not count.
    QCOMPARE(VxCommandSearch::readFilterList(file.fileName()), QSet<QString>(ids.begin(), ids.end()));
}

// A file that does not exist reads as an empty list, so a missing bundle entry filters nothing and
// does not fail.
void tst_VxCommandSearch::readMissingFilterList()
{
    QCOMPARE(VxCommandSearch::filterListPath(QStringLiteral("forbidden")),
             QStringLiteral(":/tellbox/filteredcmds/forbidden.txt"));
    QVERIFY(VxCommandSearch::readFilterList(VxCommandSearch::filterListPath(QStringLiteral("missing"))).isEmpty());
}

// Each row gives a catalogue in host order, the keyword, and the ids expected in the order of
// their rank. An empty expectation also means that search() returns false.
void tst_VxCommandSearch::search_data()
{
    QTest::addColumn<Catalogue>("catalogue");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("offered");

    const QString table = QStringLiteral("table");

    // Filter lists.
    QTest::newRow("exception list beats a sole match")
        << Catalogue{{Trigger, "AddChartTitle", "Table title", Icon}} << table << QStringList();
    // The first id is on the exception list, as filterListsLoaded_data() shows, and is dropped
    // although its text begins with the keyword.
    QTest::newRow("exception list, id with blanks")
        << Catalogue{{Trigger, "Title Bar (Charting)", "Table bar"}, {Trigger, "tableBar", "Table bar 2"}} << table
        << QStringList{"tableBar"};
    QTest::newRow("forbidden list")
        << Catalogue{{Trigger, "customcmd 1", "Table one", Icon}, {Trigger, "insertTable", "Insert table"}} << table
        << QStringList{"insertTable"};
    QTest::newRow("forbidden id with percent") << Catalogue{{Plain, "100%", "Table 100%"}} << table << QStringList();
    // A blank at the end or a capital letter is enough to make an id differ from the forbidden
    // "customcmd 1".
    QTest::newRow("ids compared exactly")
        << Catalogue{{Trigger, "customcmd 1 ", "Table a"}, {Trigger, "Customcmd 1", "Table b"}} << table
        << QStringList{"customcmd 1 ", "Customcmd 1"};
    QTest::newRow("empty id offered") << Catalogue{{Trigger, "", "Table"}} << table << QStringList{""};

    // Refresh and visibility.
    QTest::newRow("hidden dropped") << Catalogue{{Trigger, "hidden", "Table", Hidden}, {Trigger, "shown", "Table 2"}}
                                    << table << QStringList{"shown"};
    // Both texts are "Table". Were a text noted before the visibility is checked, the hidden
    // command would take the shown one with it.
    QTest::newRow("hidden does not hold its text")
        << Catalogue{{Trigger, "hidden", "Table", Hidden | Icon}, {Trigger, "shown", "Table"}} << table
        << QStringList{"shown"};
    QTest::newRow("shown by its update") << Catalogue{{Trigger, "late", "Table", Hidden | ShowOnUpdate}} << table
                                         << QStringList{"late"};
    // "Other table" would score 0, but the update renames it to "Table", an exact match worth 30.
    // That puts it before the prefix match of a trigger, 10 + 6 = 16.
    QTest::newRow("scored after its update")
        << Catalogue{{Trigger, "prefix", "Table x"}, {Plain, "renamed", "Other table", 0, 3, {}, "Table"}} << table
        << QStringList{"renamed", "prefix"};

    // Duplicates.
    QTest::newRow("same text: first in host order, whatever its score")
        << Catalogue{{Plain, "first", "Table", Disabled}, {Trigger, "second", "Table", Icon}} << table
        << QStringList{"first"};
    // The combo box is never offered, yet its text is noted before it is dropped, so the trigger
    // behind it counts as a duplicate.
    QTest::newRow("combo box first blocks its text")
        << Catalogue{{ComboBox, "combo", "Table"}, {Trigger, "trigger", "Table", Icon}} << table << QStringList();
    QTest::newRow("combo box after the trigger")
        << Catalogue{{Trigger, "trigger", "Table"}, {ComboBox, "combo", "Table"}} << table << QStringList{"trigger"};
    QTest::newRow("unready proxy first blocks its text")
        << Catalogue{{Proxy, "proxy", "Table", 0, 1}, {Trigger, "trigger", "Table"}} << table << QStringList();
    // Unlike combo boxes and proxies, an unusable list is dropped before its text is noted. Moving
    // either check would change the result of this row or of the ones above.
    QTest::newRow("unusable list does not hold its text")
        << Catalogue{{List, "emptyList", "Table"}, {Trigger, "trigger", "Table"}} << table << QStringList{"trigger"};
    // Case and the accelerator mark make texts different, so none is a duplicate. The score
    // ignores case but not the mark: 36 for the first and the last trigger, 6 for "&Table".
    QTest::newRow("texts compared exactly")
        << Catalogue{{Trigger, "upper", "Table"}, {Trigger, "accel", "&Table"}, {Trigger, "lower", "table"}} << table
        << QStringList{"upper", "lower", "accel"};

    // List commands.
    QTest::newRow("gallery without entries kept") << Catalogue{{Gallery, "gallery", "Table styles"}} << table
                                                  << QStringList{"gallery"};
    // A plain list needs at least one entry, while the empty gallery in the row above is kept.
    QTest::newRow("list without entries dropped") << Catalogue{{List, "list", "Table list"}} << table
                                                  << QStringList();
    QTest::newRow("list with entries kept") << Catalogue{{List, "list", "Table list", 0, 3, {"First"}}} << table
                                            << QStringList{"list"};
    // The first entry decides: its empty text drops the list although the second entry has one.
    QTest::newRow("list whose first entry has no text")
        << Catalogue{{List, "list", "Table list", 0, 3, {"", "Second"}}} << table << QStringList();
    // A gallery may be empty, but once it has entries the first one needs a text, as in a list.
    QTest::newRow("gallery whose first entry has no text")
        << Catalogue{{Gallery, "gallery", "Table styles", 0, 3, {"", "Second"}}} << table << QStringList();
    QTest::newRow("host gallery without entries kept")
        << Catalogue{{DerivedGallery, "gallery", "Table styles"}} << table << QStringList{"gallery"};
    QTest::newRow("host gallery whose first entry has no text")
        << Catalogue{{DerivedGallery, "gallery", "Table styles", 0, 3, {"", "Second"}}} << table << QStringList();
    QTest::newRow("host gallery with a blank caption")
        << Catalogue{{DerivedGallery, "gallery", "Table styles", 0, 3, {"First"}, " "}} << table << QStringList();
    // The count is 1 but the entry is null, which must drop the list and not crash the search.
    QTest::newRow("list whose first entry is missing") << Catalogue{{NullFirstEntryList, "list", "Table list"}}
                                                       << table << QStringList();
    // The caption matches when the host is asked and turns blank with the update, so the check for
    // a blank caption has to come after updating.
    QTest::newRow("list with a blank caption")
        << Catalogue{{List, "list", "Table list", 0, 3, {"First"}, " \t "}} << table << QStringList();
    QTest::newRow("blank caption matters for lists only")
        << Catalogue{{Trigger, "trigger", "Table", 0, 3, {}, " \t "}} << table << QStringList{"trigger"};

    // Combo boxes and proxies.
    QTest::newRow("combo box dropped") << Catalogue{{ComboBox, "zoom", "Table zoom", Icon}} << table
                                       << QStringList();
    // Of the five values only 3 lets the proxy through, so a test such as "at least 3" would fail
    // on 4.
    for (int status : {0, 1, 2, 3, 4}) {
        QTest::addRow("proxy status %d", status)
            << Catalogue{{Proxy, "proxy", "Table", 0, status}} << table
            << (status == 3 ? QStringList{"proxy"} : QStringList());
    }

    // Ranking.
    QTest::newRow("keyword trimmed for the score")
        << Catalogue{{Trigger, "insert", "Insert table", Icon}, {Plain, "exact", "Table"}} << "  table\t"
        << QStringList{"exact", "insert"};
    // Prefix, trigger and icon give 10 + 6 + 2 = 18, and the disabled exact match gives half of
    // 30.
    QTest::newRow("enabled prefix (18) before disabled exact (15)")
        << Catalogue{{Plain, "exact", "Table", Disabled}, {Trigger, "prefix", "Table style", Icon}} << table
        << QStringList{"prefix", "exact"};
    // All five score 6, so the order comes from qSort() alone, which is not stable. It swaps the
    // middle element to the end, a b e d c, exchanges equal elements from both sides, d e b a c,
    // and puts the pivot back in between: d e c a b.
    QTest::newRow("equal scores in quicksort order")
        << Catalogue{{Trigger, "a", "Insert table 1"},
                     {Trigger, "b", "Insert table 2"},
                     {Trigger, "c", "Insert table 3"},
                     {Trigger, "d", "Insert table 4"},
                     {Trigger, "e", "Insert table 5"}}
        << table << QStringList{"d", "e", "c", "a", "b"};
    // The triggers with an icon score 8 and the disabled plain commands 0. Even with the groups
    // apart, neither keeps its host order: c comes after e, and d before b.
    QTest::newRow("two scores, ties in quicksort order")
        << Catalogue{{Trigger, "a", "Draw table 1", Icon},
                     {Plain, "b", "Draw table 2", Disabled},
                     {Trigger, "c", "Draw table 3", Icon},
                     {Plain, "d", "Draw table 4", Disabled},
                     {Trigger, "e", "Draw table 5", Icon}}
        << table << QStringList{"e", "c", "a", "d", "b"};
}

void tst_VxCommandSearch::search()
{
    QFETCH(Catalogue, catalogue);
    QFETCH(QString, keyword);
    QFETCH(QStringList, offered);

    addCatalogue(m_window.get(), catalogue);
    QList<VCommand *> result;
    // The return value tells whether anything was offered.
    QCOMPARE(m_engine->search(keyword, result, m_context), !offered.isEmpty());
    QCOMPARE(idsOf(result), offered);
    // The host is asked once, with the blanks around the keyword already removed.
    QCOMPARE(m_registry->asked, QStringList{keyword.trimmed()});
}

// An exact match is worth 30, a prefix 10 and any other text 0. A trigger adds 6 and an icon 2,
// and a disabled command gets half of the sum: (30 + 6 + 2) / 2 = 19.
void tst_VxCommandSearch::score_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("score");

    // The keyword is "table" throughout.
    QTest::newRow("enabled trigger, icon, exact") << int(Trigger) << int(Icon) << "Table" << 38;
    QTest::newRow("disabled trigger, icon, exact") << int(Trigger) << int(Icon | Disabled) << "Table" << 19;
    QTest::newRow("enabled trigger, icon, inside") << int(Trigger) << int(Icon) << "Insert table" << 8;
    QTest::newRow("disabled plain, inside") << int(Plain) << int(Disabled) << "Insert table" << 0;
    QTest::newRow("enabled trigger, icon, prefix") << int(Trigger) << int(Icon) << "Table style" << 18;
    QTest::newRow("disabled plain, exact") << int(Plain) << int(Disabled) << "Table" << 15;
    QTest::newRow("enabled plain, exact") << int(Plain) << 0 << "Table" << 30;
    QTest::newRow("exact ignores case") << int(Plain) << 0 << "TABLE" << 30;
    QTest::newRow("prefix ignores case") << int(Plain) << 0 << "tABLE style" << 10;
    // The mark is not stripped, so the text neither equals the keyword nor begins with it.
    QTest::newRow("accelerator mark is text") << int(Plain) << 0 << "&Table" << 0;
    // The text does not contain the keyword at all. Scoring does not check for a match and still
    // gives the 6 for a trigger.
    QTest::newRow("text shorter than keyword") << int(Trigger) << 0 << "Tab" << 6;
    QTest::newRow("enabled icon alone") << int(Plain) << int(Icon) << "Split table" << 2;
    QTest::newRow("disabled icon alone") << int(Plain) << int(Icon | Disabled) << "Split table" << 1;
    QTest::newRow("disabled trigger alone") << int(Trigger) << int(Disabled) << "Split table" << 3;
    QTest::newRow("trigger subclass is a trigger") << int(DerivedTrigger) << 0 << "Split table" << 6;
    QTest::newRow("trigger base is no trigger") << int(Api) << 0 << "Split table" << 0;
    // An exact match and the icon count, 30 + 2, but the 6 is kept for triggers.
    QTest::newRow("combo box is no trigger") << int(ComboBox) << int(Icon) << "Table" << 32;
    QTest::newRow("proxy is no trigger") << int(Proxy) << 0 << "Table" << 30;
    QTest::newRow("gallery is no trigger") << int(Gallery) << 0 << "Table styles" << 10;
    QTest::newRow("host gallery is no trigger") << int(DerivedGallery) << 0 << "Table styles" << 10;
}

void tst_VxCommandSearch::score()
{
    QFETCH(int, kind);
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(int, score);

    QObject host;
    // The command is neither registered nor updated: the score needs just the command and the
    // keyword.
    const VCommand *command = makeCommand(CommandRow{Kind(kind), QString(), text, flags}, &host);
    QCOMPARE(VxCommandSearch::scoreFor(command, QStringLiteral("table")), score);
}

void tst_VxCommandSearch::orderIsQuicksortOnScores()
{
    const QString keyword = QStringLiteral("table");
    // Nine texts and few different scores, so ties are frequent. As equal texts are offered once,
    // a result has at most nine commands, however many are registered.
    const QStringList texts{"Table", "TABLE", "Table style", "table of contents", "Insert table", "Draw table",
                            "Tables", "Split table", "Convert table to text"};
    // Eight entries, matching the bounded(8) that picks one below; the two must change together.
    const Kind kinds[] = {Plain, Api, Trigger, DerivedTrigger, ComboBox, Proxy, List, Gallery};
    // Ranks commands as the plain comparison would, scoring both sides on
    // every call; the engine scores each command once.
    const auto byScore = [&keyword](VCommand *a, VCommand *b) {
        // Greater counts as less, which puts the best score first.
        return VxCommandSearch::scoreFor(a, keyword) > VxCommandSearch::scoreFor(b, keyword);
    };

    int unlikeStableSort = 0;
    // Seeds instead of true randomness: a failure names its seed and can be repeated.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        VxMainWindow window;
        QObject *context = new QObject(&window);
        // From 0 to 59, so an empty catalogue is among the cases.
        const int size = random.bounded(60);
        QList<VCommand *> registered;
        for (int i = 0; i < size; ++i) {
            // Values in braces are evaluated from left to right, so a seed draws the same row with
            // any compiler. The status is 2 or 3, which makes proxies both unready and ready.
            const CommandRow row{kinds[random.bounded(8)], QString::number(i), texts.at(random.bounded(texts.size())),
                                   int(random.bounded(8)), int(random.bounded(2, 4)),
                                   random.bounded(2) ? QStringList{"Entry"} : QStringList()};
            registered << makeCommand(row, &window);
            window.commands()->addCommand(row.id, registered.last());
        }

        QList<VCommand *> result;
        // The return value is ignored, since an empty result is a valid outcome here.
        m_engine->search(keyword, result, context);

        // Filtering keeps the host's order; sort that with the reference.
        QList<VCommand *> expected = result;
        // Positions in registered are all different, so there are no ties and it does not matter
        // that std::sort is unstable. Starting from the result itself leaves the filtering to
        // other tests and compares the order alone.
        std::sort(expected.begin(), expected.end(),
                  [&registered](VCommand *a, VCommand *b) { return registered.indexOf(a) < registered.indexOf(b); });
        // Copied before qSort() runs, so that both sorts start from the host order.
        QList<VCommand *> stable = expected;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        qSort(expected.begin(), expected.end(), byScore);
#pragma GCC diagnostic pop
        std::stable_sort(stable.begin(), stable.end(), byScore);

        QVERIFY2(result == expected, qPrintable(QStringLiteral("seed %1: %2 instead of %3")
                                                    .arg(seed)
                                                    .arg(idsOf(result).join(QLatin1Char(',')),
                                                         idsOf(expected).join(QLatin1Char(',')))));
        // Counts the catalogues whose result a stable sort would not have given. More than 30 of
        // the 300 must be of that sort for the comparison to mean anything.
        if (result != stable)
            ++unlikeStableSort;
    }
    // Otherwise the catalogues could not tell the two sorts apart.
    QVERIFY(unlikeStableSort > 30);
}

void tst_VxCommandSearch::listedCommandsAreNotUpdated()
{
    addCatalogue(m_window.get(), Catalogue{{Trigger, "customcmd 2", "Table two"},
                                           {Trigger, "AddPoint", "Table point"},
                                           {Trigger, "hidden", "Table hidden", Hidden},
                                           {ComboBox, "combo", "Table combo"},
                                           {Trigger, "duplicate", "Table combo"},
                                           {Trigger, "other", "Other"}});
    // Commands on a filter list and those that do not match are left without an update. The other
    // three are updated once and dropped afterwards: for being hidden, for being a combo box, and
    // for repeating its text.
    QHash<QString, int> expectedUpdates{{"customcmd 2", 0}, {"AddPoint", 0}, {"hidden", 1},
                                        {"combo", 1},       {"duplicate", 1}, {"other", 0}};
    // Spies are made in the order of commands, so one index serves both below, and before the
    // search, so that they see its updates.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QList<VCommand *> commands = m_window->commands()->commands();
    for (VCommand *command : commands)
        spies.emplace_back(new QSignalSpy(command, &VCommand::aboutToUpdate));

    QList<VCommand *> result;
    // Each of the six is ruled out in some way, so the search finds nothing.
    QVERIFY(!m_engine->search(QStringLiteral("table"), result, m_context));
    for (int i = 0; i < commands.size(); ++i) {
        const QString id = commands.at(i)->property("id").toString();
        QVERIFY2(spies[i]->count() == expectedUpdates.value(id), qPrintable(id));
    }
}

void tst_VxCommandSearch::searchesTheContextsWindow()
{
    VxMainWindow other;
    addCatalogue(&other, Catalogue{{Trigger, "otherTable", "Table"}});
    addCatalogue(m_window.get(), Catalogue{{Trigger, "ownTable", "Table"}});
    // Given a host but no parent, and not registered, so it can serve as a context without turning
    // up in a result.
    VCommand *hosted = new VTriggerCommand(&other);

    QList<VCommand *> result;
    QVERIFY(m_engine->search(QStringLiteral("table"), result, m_context));
    QCOMPARE(idsOf(result), QStringList{"ownTable"});
    // A command finds its window through its host, without a Qt parent.
    result.clear();
    QVERIFY(m_engine->search(QStringLiteral("table"), result, hosted));
    QCOMPARE(idsOf(result), QStringList{"otherTable"});
    // No parent would delete it, so this is done by hand while its host still exists.
    delete hosted;
}

void tst_VxCommandSearch::searchInsideAnUpdate()
{
    // A command's update() may run anything, a search of another window
    // among it; each search keeps its own duplicates and order.
    VxMainWindow other;
    addCatalogue(&other, Catalogue{{Trigger, "otherExact", "Table", Icon}, {Plain, "otherSame", "Table"},
                                   {Plain, "otherPrefix", "Table style"}});
    QObject *otherContext = new QObject(&other);
    addCatalogue(m_window.get(), Catalogue{{Plain, "prefix", "Table style"},
                                           {Trigger, "exact", "Table", Icon},
                                           {Plain, "same", "Table style"},
                                           {Trigger, "inside", "Insert table"}});
    QStringList nested;
    // First in host order, so the inner search runs while the outer one has barely begun and has
    // most of its commands still ahead.
    VCommand *first = m_window->commands()->command(QStringLiteral("prefix"));
    // The handler uses local variables by reference, so the command must not be updated after this
    // function has returned.
    connect(first, &VCommand::aboutToUpdate, this, [&] {
        QList<VCommand *> inner;
        m_engine->search(QStringLiteral("table"), inner, otherContext);
        nested = idsOf(inner);
    });

    // The second round would show anything that the first left behind in the engine, such as texts
    // already noted.
    for (int round = 0; round < 2; ++round) {
        nested.clear();
        QList<VCommand *> result;
        QVERIFY(m_engine->search(QStringLiteral("table"), result, m_context));
        // If the inner search shared its noted texts, "Table" from the other window would drop
        // "exact" here. The scores are 38, 10 and 6, and "same" is dropped for repeating the text
        // of "prefix".
        QCOMPARE(idsOf(result), (QStringList{"exact", "prefix", "inside"}));
        QCOMPARE(nested, (QStringList{"otherExact", "otherPrefix"}));
    }
}

void tst_VxCommandSearch::nothingToSearch_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("found");

    // The two rows that find something show that the setup works, so the failures below come from
    // what each of them takes away.
    QTest::newRow("searchable, appends") << Searchable << "table" << true;
    QTest::newRow("searchable, blanks around") << Searchable << " \ttable  " << true;
    QTest::newRow("no main window") << NoMainWindow << "table" << false;
    QTest::newRow("no context") << NullContext << "table" << false;
    QTest::newRow("empty keyword") << EmptyKeyword << "" << false;
    QTest::newRow("blank keyword") << BlankKeyword << " \t " << false;
    QTest::newRow("no command registry") << NoRegistry << "table" << false;
}

void tst_VxCommandSearch::nothingToSearch()
{
    QFETCH(Setup, setup);
    QFETCH(QString, keyword);
    QFETCH(bool, found);

    // This command matches the keyword, so an empty result cannot be blamed on the catalogue.
    addCatalogue(m_window.get(), Catalogue{{Trigger, "table", "Table", Icon}});
    QObject orphan;
    QObject *context = m_context;
    if (setup == NoMainWindow)
        context = &orphan;
    else if (setup == NullContext)
        context = nullptr;
    else if (setup == NoRegistry) {
        // From here on the window has no registry, and m_registry is null as well.
        delete m_window->commands();
        QVERIFY(!m_window->commands());
    }

    VCommand earlier(nullptr);
    // The list is not empty at the start: search() has to append to it and, when there is nothing
    // to search, leave it as it is.
    QList<VCommand *> result{&earlier};
    QCOMPARE(m_engine->search(keyword, result, context), found);
    QList<VCommand *> expected{&earlier};
    if (found)
        expected << m_window->commands()->command(QStringLiteral("table"));
    QCOMPARE(result, expected);
    // Nothing to search asks the host nothing.
    if (m_registry)
        QCOMPARE(m_registry->asked, found ? QStringList{keyword.trimmed()} : QStringList());
}

// The moc output comes last, after the command classes and the test class that declare Q_OBJECT in
// this source.
TELLBOX_TEST_MAIN(tst_VxCommandSearch)

#include "tst_vxcommandsearch.moc"
