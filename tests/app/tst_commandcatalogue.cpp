/*
 * Checks the command catalogue from its JSON form to the live vcore commands built from it. The
 * first tests feed small JSON snippets to loadData and look at the entries or the error text;
 * later ones pass the loaded catalogue to build, which fills a VCommands registry and parents the
 * commands to a host object. The last two load the built-in catalogue and compare it with the
 * add-on's filter lists, which filterList reads from the source tree. A catalogue is loaded before
 * it is built, and each build here gets its own registry and host.
 */
#include "testmain.h"

#include "commandcatalogue.h"

#include <vcore/vcommands.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxcomboboxcommand.h>

#include <QFile>
#include <QSet>

#include <functional>

namespace {

// The ids of a filter list file, read by the same rule as the add-on.
QSet<QString> filterList(const QString &name)
{
    // An unreadable file gives an empty set, which builtInCatalogue rules out before it compares
    // ids.
    QSet<QString> ids;
    QFile file(QStringLiteral(TELLBOX_SOURCE_DIR "/resources/tellbox/filteredcmds/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return ids;
    while (!file.atEnd()) {
        const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('"'));
        // Splitting at the quotes keeps only lines with exactly one quoted string: "Bold", gives
        // three parts, an empty one, Bold and the comma, and part 1 is the id. A blank line gives
        // one part and is skipped, as is a line with two quoted strings, which gives five. The set
        // drops repeats.
        if (parts.size() == 3)
            ids.insert(parts.at(1));
    }
    return ids;
}

// Wraps one or more comma-separated command objects, so that a test row states only the part it is
// about.
QByteArray commandsJson(const QByteArray &commands)
{
    return "{\"commands\": [" + commands + "]}";
}

} // namespace

class TestCommandCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadData_data();
    void loadData();
    void build_data();
    void build();
    void entriesBelongToTheirList();
    void proxyTargetMayComeLater();
    void creatorReplacesPlainClass();
    void builtInCatalogue();
    void builtInOffersTableCommands_data();
    void builtInOffersTableCommands();
};

void TestCommandCatalogue::loadData_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    // Holds only a fragment of the expected message, looked up with contains(), so the wording
    // around it may change. It stays empty for the rows that load.
    QTest::addColumn<QString>("error");

    QTest::newRow("plain array") << QByteArray(R"([{"id": "Bold", "caption": "Bold"}])") << true << QString();
    QTest::newRow("object with commands")
        << commandsJson(R"({"id": "Bold"}, {"id": "Italic", "kind": "trigger"})") << true << QString();
    QTest::newRow("empty caption is allowed") << commandsJson(R"({"id": "X", "caption": ""})") << true << QString();
    // The raw string needs its own json delimiter because the id ends in a parenthesis followed by
    // a quote, which would end a string without a delimiter early.
    QTest::newRow("id with blanks and parentheses")
        << commandsJson(R"json({"id": "Title Bar (Charting)", "caption": "Chart Title Bar"})json") << true << QString();
    QTest::newRow("not JSON") << QByteArray("{\"commands\": [") << false << QStringLiteral("JSON error");
    QTest::newRow("no commands array") << QByteArray(R"({"items": []})") << false << QStringLiteral("\"commands\"");
    // A bare JSON string stands where a command object belongs; such captions are for entries, as
    // in the list rows of build_data.
    QTest::newRow("caption as command") << commandsJson(R"("Bold")") << false << QStringLiteral("must be an object");
    QTest::newRow("missing id") << commandsJson(R"({"caption": "Bold"})") << false << QStringLiteral("needs an \"id\"");
    QTest::newRow("unknown kind") << commandsJson(R"({"id": "X", "kind": "button"})") << false
                                  << QStringLiteral("unknown kind \"button\"");
    // A misspelt key is an error rather than ignored, so a typo cannot silently leave a command
    // visible.
    QTest::newRow("misspelt field") << commandsJson(R"({"id": "X", "visble": false})") << false
                                    << QStringLiteral("unknown field \"visble\"");
    QTest::newRow("wrong type") << commandsJson(R"({"id": "X", "enabled": "no"})") << false
                                << QStringLiteral("\"enabled\" must be true or false");
    QTest::newRow("unknown icon") << commandsJson(R"({"id": "X", "icon": "no-such-icon"})") << false
                                  << QStringLiteral("unknown icon");
    QTest::newRow("bad shortcut") << commandsJson(R"({"id": "X", "shortcut": "Ctrl+Nothing+"})") << false
                                  << QStringLiteral("bad shortcut");
    QTest::newRow("entries on a trigger") << commandsJson(R"({"id": "X", "entries": ["a"]})") << false
                                          << QStringLiteral("has no entries");
    QTest::newRow("status on a trigger") << commandsJson(R"({"id": "X", "status": 3})") << false
                                         << QStringLiteral("belong to proxies");
    QTest::newRow("command in a combo")
        << commandsJson(R"({"id": "X", "kind": "combo", "entries": [{"id": "Y"}]})") << false
        << QStringLiteral("combo entries are captions");
    // Two entries make 0 and 1 the valid indexes, so 2 is the first value past the end.
    QTest::newRow("combo current out of range")
        << commandsJson(R"({"id": "X", "kind": "combo", "entries": ["a", "b"], "current": 2})") << false
        << QStringLiteral("\"current\" 2");
    // The fragment checks that the message locates the bad entry: the parent's id, then the index
    // within its entries, counted from 0.
    QTest::newRow("nested entry without id")
        << commandsJson(R"({"id": "X", "kind": "list", "entries": [{"caption": "Y"}]})") << false
        << QStringLiteral("X\").entries[0]");
    // A nested entry has its place through the list around it, so a menu of its own is refused.
    QTest::newRow("nested entry with a menu")
        << commandsJson(R"({"id": "X", "kind": "list", "entries": [{"id": "Y", "menu": "File"}]})") << false
        << QStringLiteral("takes its menu");
    // Ids are unique over the whole catalogue, nested entries included, because build registers
    // them all in one flat VCommands registry.
    QTest::newRow("duplicate id at different depths")
        << commandsJson(R"({"id": "Y"}, {"id": "X", "kind": "extensible", "entries": [{"id": "Y"}]})") << false
        << QStringLiteral("\"Y\" is used twice");
    // Targets are checked at load time but against the whole list: proxyTargetMayComeLater loads a
    // proxy whose target follows it.
    QTest::newRow("proxy with unknown target")
        << commandsJson(R"({"id": "P", "kind": "proxy", "status": 3, "target": "Nowhere"})") << false
        << QStringLiteral("unknown target \"Nowhere\"");
    QTest::newRow("unknown program") << commandsJson(R"({"id": "X", "apps": ["zefro", "paint"]})") << false
                                     << QStringLiteral("unknown program \"paint\"");
}

void TestCommandCatalogue::loadData()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, error);

    CommandCatalogue catalogue;
    QCOMPARE(catalogue.loadData(json), ok);
    if (ok) {
        QVERIFY(catalogue.errorString().isEmpty());
        QVERIFY(!catalogue.entries().isEmpty());
    } else {
        QVERIFY2(catalogue.errorString().contains(error), qPrintable(catalogue.errorString()));
        // A failed load leaves no partial result: the entries are empty even where an earlier
        // command in the same JSON was valid, as in the duplicate id row.
        QVERIFY(catalogue.entries().isEmpty());
    }
}

void TestCommandCatalogue::build_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<QString>("shortcut");
    // This is what VCommand::count() reports, not the number of JSON entries: a list of two
    // captions gives 2, but the combo row with two captions gives 0.
    QTest::addColumn<int>("count");

    const QString zefro = QStringLiteral("zefro");
    QTest::newRow("trigger with icon and shortcut")
        << QByteArray(R"({"id": "C", "caption": "Bold", "icon": "bold", "shortcut": "Ctrl+B"})") << zefro
        << "VTriggerCommand" << "Bold" << true << true << true << "Ctrl+B" << 0;
    QTest::newRow("disabled trigger without icon")
        << QByteArray(R"({"id": "C", "caption": "Macros", "enabled": false})") << zefro << "VTriggerCommand"
        << "Macros" << false << true << false << "" << 0;
    QTest::newRow("hidden") << QByteArray(R"({"id": "C", "caption": "Overlay", "visible": false})") << zefro
                            << "VTriggerCommand" << "Overlay" << true << false << false << "" << 0;
    QTest::newRow("list of captions")
        << QByteArray(R"({"id": "C", "caption": "Clear", "kind": "list", "entries": ["All", "Formats"]})") << zefro
        << "VListCommand" << "Clear" << true << true << false << "" << 2;
    // An extensible list is also a VListCommand; isExtensible() tells the two apart, which
    // entriesBelongToTheirList checks.
    QTest::newRow("extensible list")
        << QByteArray(R"({"id": "C", "caption": "Save As", "kind": "extensible", "entries": ["PDF"]})") << zefro
        << "VListCommand" << "Save As" << true << true << false << "" << 1;
    QTest::newRow("empty gallery") << QByteArray(R"({"id": "C", "caption": "Quick Tables", "kind": "gallery"})")
                                   << zefro << "VGalleryCommand" << "Quick Tables" << true << true << false << ""
                                   << 0;
    QTest::newRow("combo") << QByteArray(R"({"id": "C", "caption": "Zoom", "kind": "combo", "entries": ["50%", "100%"]})")
                           << zefro << "VxComboBoxCommand" << "Zoom" << true << true << false << "" << 0;
    QTest::newRow("proxy not ready") << QByteArray(R"({"id": "C", "caption": "Cloud Fonts", "kind": "proxy", "status": 1})")
                                     << zefro << "VProxyCommand" << "Cloud Fonts" << true << true << false << "" << 0;
    QTest::newRow("for this program")
        << QByteArray(R"({"id": "C", "caption": "New Slide", "apps": ["prezo", "zefro"]})") << zefro
        << "VTriggerCommand" << "New Slide" << true << true << false << "" << 0;
    // The command is still built and registered, only invisible, so a look-up by id finds it here
    // too.
    QTest::newRow("for another program stays hidden")
        << QByteArray(R"({"id": "C", "caption": "New Slide", "apps": ["prezo"]})") << zefro << "VTriggerCommand"
        << "New Slide" << true << false << false << "" << 0;
}

void TestCommandCatalogue::build()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, app);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(bool, hasIcon);
    QFETCH(QString, shortcut);
    QFETCH(int, count);

    CommandCatalogue catalogue;
    QVERIFY2(catalogue.loadData(commandsJson(json)), qPrintable(catalogue.errorString()));
    // Declared before the registry, so the registry is destroyed first, while the commands it
    // refers to, children of this object, still exist.
    QObject host;
    VCommands registry;
    // The same object serves as host and as parent, so the two comparisons below both name it.
    const QList<VCommand *> built = catalogue.build(&registry, &host, &host, app);
    QCOMPARE(built.size(), 1);
    VCommand *command = built.first();
    QCOMPARE(registry.command(QStringLiteral("C")), command);
    QCOMPARE(command->property("id").toString(), QStringLiteral("C"));
    QCOMPARE(QString::fromLatin1(command->metaObject()->className()), className);
    QCOMPARE(command->parent(), &host);
    QCOMPARE(command->host(), &host);
    QCOMPARE(command->text(), text);
    QCOMPARE(command->isEnabled(), enabled);
    QCOMPARE(command->isVisible(), visible);
    QCOMPARE(!command->icon().isNull(), hasIcon);
    // PortableText spells Ctrl+B the same on all platforms, where the native form differs on
    // macOS.
    QCOMPARE(command->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(command->count(), count);
}

void TestCommandCatalogue::entriesBelongToTheirList()
{
    CommandCatalogue catalogue;
    QVERIFY(catalogue.loadData(commandsJson(R"({"id": "Account", "kind": "extensible", "apps": ["zefro"], "entries": [
        {"id": "SignInCmd", "caption": "Sign In..."},
        "Recent Accounts",
        {"id": "Formats", "kind": "list", "entries": ["One", "Two"]}
    ]})")));
    // Account, SignInCmd and Formats count; the captions Recent Accounts, One and Two have no id
    // and do not.
    QCOMPARE(catalogue.commandCount(), 3);
    QVERIFY(catalogue.find(QStringLiteral("Formats")));
    QCOMPARE(catalogue.find(QStringLiteral("Formats"))->entries.size(), 2);

    // The list is for zefro and not for tabu; the structure must be the same in both, and only the
    // visibility may differ.
    for (const QString &app : {QStringLiteral("zefro"), QStringLiteral("tabu")}) {
        QObject host;
        VCommands registry;
        const QList<VCommand *> built = catalogue.build(&registry, &host, &host, app);
        // value(0) gives null on an empty list, so a failed build ends in the QVERIFY instead of
        // an assertion inside QList.
        auto *account = qobject_cast<VListCommand *>(built.value(0));
        QVERIFY(account);
        QVERIFY(account->isExtensible());
        // Both numbers are 3 but count different things: the list's direct entries are SignInCmd,
        // the caption and Formats, while the registry holds Account, SignInCmd and Formats.
        QCOMPARE(account->count(), 3);
        QCOMPARE(registry.count(), 3);

        VCommand *signIn = account->subCommand(0);
        QCOMPARE(registry.command(QStringLiteral("SignInCmd")), signIn);
        // Ownership follows the nesting, so deleting the list deletes its entries, while the host
        // is passed down unchanged.
        QCOMPARE(signIn->parent(), account);
        QCOMPARE(signIn->host(), &host);

        // A caption entry is a plain trigger of the list, with no id.
        VCommand *caption = account->subCommand(1);
        QVERIFY(qobject_cast<VTriggerCommand *>(caption));
        QCOMPARE(caption->text(), QStringLiteral("Recent Accounts"));
        QVERIFY(caption->property("id").toString().isEmpty());
        QVERIFY(!registry.commands().contains(caption));

        auto *formats = qobject_cast<VListCommand *>(account->subCommand(2));
        QVERIFY(formats);
        QVERIFY(!formats->isExtensible());
        QCOMPARE(formats->subCommand(1)->text(), QStringLiteral("Two"));

        // Entries of a list for another program must not surface either.
        const bool shown = app == QLatin1String("zefro");
        QCOMPARE(account->isVisible(), shown);
        QCOMPARE(signIn->isVisible(), shown);
        QCOMPARE(formats->subCommand(0)->isVisible(), shown);
    }
}

void TestCommandCatalogue::proxyTargetMayComeLater()
{
    CommandCatalogue catalogue;
    QVERIFY(catalogue.loadData(commandsJson(R"(
        {"id": "TableRecognition", "caption": "Table from Picture", "kind": "proxy", "status": 3, "target": "InsertTable"},
        {"id": "CloudFonts", "caption": "Cloud Fonts", "kind": "proxy"},
        {"id": "InsertTable", "caption": "Insert Table"}
    )")));
    QObject host;
    VCommands registry;
    // Targets can be linked only once the commands exist, since InsertTable comes after the proxy
    // that points to it.
    catalogue.build(&registry, &host, &host, QStringLiteral("zefro"));
    auto *ready = qobject_cast<VProxyCommand *>(registry.command(QStringLiteral("TableRecognition")));
    auto *waiting = qobject_cast<VProxyCommand *>(registry.command(QStringLiteral("CloudFonts")));
    QVERIFY(ready);
    QVERIFY(waiting);
    QCOMPARE(ready->status(), 3);
    QCOMPARE(ready->target(), registry.command(QStringLiteral("InsertTable")));
    // Left out of the JSON, the status is 0 and the target is null.
    QCOMPARE(waiting->status(), 0);
    QVERIFY(!waiting->target());
}

void TestCommandCatalogue::creatorReplacesPlainClass()
{
    CommandCatalogue catalogue;
    QVERIFY(catalogue.loadData(commandsJson(R"({"id": "Special", "caption": "Screen Grab", "icon": "camera"},
                                               {"id": "Plain", "caption": "Bold"})")));
    QObject host;
    VCommands registry;
    QStringList asked;
    catalogue.build(&registry, &host, &host, QStringLiteral("zefro"),
                    [&asked](const CommandCatalogue::Entry &entry, QObject *h, QObject *parent) -> VCommand * {
                        // Recorded before the decision, so the list shows that the creator is
                        // offered both entries, in the order of the JSON.
                        asked << entry.id;
                        // Returning null declines the entry, and build then makes its usual class.
                        if (entry.id != QLatin1String("Special"))
                            return nullptr;
                        auto *command = new VCommand(h, parent);
                        command->setObjectName(QStringLiteral("made by the creator"));
                        return command;
                    });
    QCOMPARE(asked, QStringList({QStringLiteral("Special"), QStringLiteral("Plain")}));
    VCommand *special = registry.command(QStringLiteral("Special"));
    QCOMPARE(special->objectName(), QStringLiteral("made by the creator"));
    // The catalogue still gives the creator's command its state.
    QCOMPARE(special->text(), QStringLiteral("Screen Grab"));
    QVERIFY(!special->icon().isNull());
    QVERIFY(qobject_cast<VTriggerCommand *>(registry.command(QStringLiteral("Plain"))));
}

void TestCommandCatalogue::builtInCatalogue()
{
    CommandCatalogue catalogue;
    QVERIFY2(catalogue.loadBuiltIn(), qPrintable(catalogue.errorString()));
    // A lower bound, so commands can be added freely but a large loss shows up.
    QVERIFY2(catalogue.commandCount() >= 300, qPrintable(QString::number(catalogue.commandCount())));

    // The suite's own branded commands, which the forbidden list names.
    const QStringList own = {
        QStringLiteral("AccountMenuCmd"),      QStringLiteral("SignInCmd"),          QStringLiteral("SignOutCmd"),
        QStringLiteral("CloudHomePageCmd"),    QStringLiteral("FileRoamingCmd"),     QStringLiteral("RoamingSettingsCmd"),
        QStringLiteral("ShareToSocialCmd"),    QStringLiteral("ShareByLinkCmd"),     QStringLiteral("RbFileMenuSaveAsZfd"),
        QStringLiteral("RbFileMenuSaveAsZft"), QStringLiteral("RbFileMenuSaveAsTbs"), QStringLiteral("RbFileMenuSaveAsTbt"),
        QStringLiteral("RbFileMenuSaveAsPzd"), QStringLiteral("RbFileMenuSaveAsPzt"), QStringLiteral("CloudBackupCmd"),
        QStringLiteral("AccountSyncCmd")};
    const QSet<QString> forbidden = filterList(QStringLiteral("forbidden"));
    const QSet<QString> exception = filterList(QStringLiteral("exception"));
    QVERIFY(!forbidden.isEmpty());
    QVERIFY(!exception.isEmpty());
    // Each id has to be in both places: in the catalogue, so that the host really has the command,
    // and in the filter file, so that the add-on has something to filter.
    for (const QString &id : own) {
        QVERIFY2(catalogue.find(id), qPrintable(id));
        QVERIFY2(forbidden.contains(id), qPrintable(id));
    }
    for (const QString &id : {QStringLiteral("Form Control"), QStringLiteral("customcmd 1"), QStringLiteral("userCenterCmd")})
        QVERIFY2(catalogue.find(id) && forbidden.contains(id), qPrintable(id));
    for (const QString &id : {QStringLiteral("Title Bar (Charting)"), QStringLiteral("AddChartTitle"), QStringLiteral("Format_Axis")})
        QVERIFY2(catalogue.find(id) && exception.contains(id), qPrintable(id));

    // What the add-on looks up, and the host command it hands the screenshot bridge.
    for (const QString &id : {QStringLiteral("TpFeedback"), QStringLiteral("TpQAndA"), QStringLiteral("ScreenGrabCmd")})
        QVERIFY2(catalogue.find(id) && catalogue.find(id)->kind == CommandCatalogue::Trigger, qPrintable(id));

    // One counter for each Kind, indexed by the enum value, so the array must be long enough for
    // Proxy, the last one the loop below reads.
    int kinds[6] = {};
    // Named through std::function because a lambda cannot refer to itself by an auto variable that
    // is still being initialised, and the walk has to recurse into entries.
    std::function<void(const QVector<CommandCatalogue::Entry> &)> count = [&](const QVector<CommandCatalogue::Entry> &entries) {
        for (const CommandCatalogue::Entry &entry : entries) {
            // Caption entries have no id and would otherwise be counted as commands.
            if (!entry.id.isEmpty())
                ++kinds[entry.kind];
            count(entry.entries);
        }
    };
    count(catalogue.entries());
    // Relies on Trigger being the first kind and Proxy the last, with no gaps between them.
    for (int kind = CommandCatalogue::Trigger; kind <= CommandCatalogue::Proxy; ++kind)
        QVERIFY2(kinds[kind] > 0, qPrintable(CommandCatalogue::kindName(CommandCatalogue::Kind(kind))));
}

void TestCommandCatalogue::builtInOffersTableCommands_data()
{
    QTest::addColumn<QString>("app");
    QTest::newRow("zefro") << QStringLiteral("zefro");
    QTest::newRow("prezo") << QStringLiteral("prezo");
    QTest::newRow("tabu") << QStringLiteral("tabu");
}

// Typing "table" in the search box must leave a list worth scrolling
// after the add-on has filtered it.
void TestCommandCatalogue::builtInOffersTableCommands()
{
    QFETCH(QString, app);
    CommandCatalogue catalogue;
    QVERIFY(catalogue.loadBuiltIn());
    QObject host;
    VCommands registry;
    catalogue.build(&registry, &host, &host, app);

    // Both lists count as filtered here, whichever of them names the id.
    const QSet<QString> filtered = filterList(QStringLiteral("forbidden")) + filterList(QStringLiteral("exception"));
    // A set of texts rather than commands, so that two commands with the same caption count as
    // one.
    QSet<QString> offered;
    for (VCommand *command : registry.matchCommands(QStringLiteral("table"))) {
        if (command->isVisible() && !filtered.contains(command->property("id").toString()))
            offered.insert(command->text());
    }
    // Both bounds are inclusive: 15 to 30 distinct texts pass. On failure the message lists them.
    QVERIFY2(offered.size() >= 15 && offered.size() <= 30, qPrintable(QStringList(offered.values()).join(QLatin1String(", "))));
}

TELLBOX_TEST_MAIN(TestCommandCatalogue)

#include "tst_commandcatalogue.moc"
