/*
 * Parses the JSON command description into a tree of entries, checks it, and creates command
 * objects from that tree. Loading runs from loadBuiltIn through loadFile to loadData, which fills
 * a local list with the recursive parseEntry and stores it in m_entries after the checks have
 * passed. A failed check leaves its text in m_error through fail() and travels up as false.
 * build() reads m_entries without changing them, so one loaded catalogue can serve several
 * windows, but it has to be loaded first: before that, build() returns an empty list.
 */
#include "commandcatalogue.h"

#include "iconlibrary.h"

#include <vcore/vcommands.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxcomboboxcommand.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QSet>

namespace {

// The position of a name is its Kind value: kindName() indexes this list and kindFromName() casts
// the index back. The order must therefore match the enum in the header; "gallery" stands at index
// 3 and Gallery is 3.
const QStringList &kindNames()
{
    static const QStringList names = {QStringLiteral("trigger"), QStringLiteral("list"),  QStringLiteral("extensible"),
                                      QStringLiteral("gallery"), QStringLiteral("combo"), QStringLiteral("proxy")};
    return names;
}

// The spellings accepted in "apps". The comparison is case-sensitive, and the appName given to
// build() has to use the same spelling for isShownIn() to match.
const QStringList &appNames()
{
    static const QStringList names = {QStringLiteral("zefro"), QStringLiteral("prezo"), QStringLiteral("tabu")};
    return names;
}

// parseEntry() rejects a key that is not in this set, so a misspelt field stops the load instead
// of being ignored. A new field has to be added here as well as read there.
const QSet<QString> &knownFields()
{
    static const QSet<QString> fields = {
        QStringLiteral("id"),       QStringLiteral("caption"), QStringLiteral("kind"),    QStringLiteral("enabled"),
        QStringLiteral("visible"),  QStringLiteral("icon"),    QStringLiteral("status"),  QStringLiteral("target"),
        QStringLiteral("shortcut"), QStringLiteral("entries"), QStringLiteral("current"), QStringLiteral("menu"),
        QStringLiteral("apps")};
    return fields;
}

// The kinds that may carry "entries". For a trigger or a proxy even an empty "entries" array is an
// error.
bool hasEntries(CommandCatalogue::Kind kind)
{
    return kind == CommandCatalogue::List || kind == CommandCatalogue::Extensible || kind == CommandCatalogue::Gallery
        || kind == CommandCatalogue::Combo;
}

// QKeySequence turns a key name it does not know into Key_unknown rather
// than failing.
bool isValidShortcut(const QString &text)
{
    // Portable text keeps the catalogue's shortcuts independent of platform and language;
    // buildEntry() parses them in the same format.
    const QKeySequence sequence(text, QKeySequence::PortableText);
    if (sequence.isEmpty())
        return false;
    // A sequence can hold several key combinations, such as "Ctrl+K, Ctrl+C", and one unknown key
    // among them spoils the whole. Key and modifiers share one number, so the modifiers are masked
    // off before comparing.
    for (int i = 0; i < sequence.count(); ++i) {
        if ((sequence[i] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            return false;
    }
    return true;
}

// Walks depth first, a parent before its entries. Entries given as a bare caption have no id and
// are skipped, while repeated ids are kept so that loadData() can detect them.
void collectIds(const QVector<CommandCatalogue::Entry> &entries, QStringList *ids)
{
    for (const CommandCatalogue::Entry &entry : entries) {
        if (!entry.id.isEmpty())
            *ids << entry.id;
        collectIds(entry.entries, ids);
    }
}

// The result points into the vector passed in and is valid only while that vector stays unchanged.
// An empty id would match the first bare caption entry, so callers must pass a real one.
const CommandCatalogue::Entry *findIn(const QVector<CommandCatalogue::Entry> &entries, const QString &id)
{
    for (const CommandCatalogue::Entry &entry : entries) {
        if (entry.id == id)
            return &entry;
        if (const CommandCatalogue::Entry *found = findIn(entry.entries, id))
            return found;
    }
    return nullptr;
}

} // namespace

// An entry that names no programs belongs to all of them.
bool CommandCatalogue::Entry::isShownIn(const QString &appName) const
{
    return apps.isEmpty() || apps.contains(appName);
}

bool CommandCatalogue::loadBuiltIn()
{
    // The catalogue is compiled into a static library; without this the
    // linker would drop its resource object.
    static const bool registered = [] {
        Q_INIT_RESOURCE(zefroapp);
        return true;
    }();
    Q_UNUSED(registered)
    return loadFile(QStringLiteral(":/zefroapp/catalogue.json"));
}

// A file that cannot be opened fails before loadData() runs, so entries from an earlier load stay
// in place. Bad content, in contrast, empties the catalogue.
bool CommandCatalogue::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // loadData() knows nothing of the path, so it is put in front here, giving for example:
    // menu.json: the id "Zoom" is used twice.
    if (!loadData(file.readAll())) {
        m_error = path + QStringLiteral(": ") + m_error;
        return false;
    }
    return true;
}

bool CommandCatalogue::loadData(const QByteArray &json)
{
    // Cleared first, so that a failure further down leaves an empty catalogue and not the entries
    // of an earlier load.
    m_entries.clear();
    m_error.clear();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("JSON error at offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));

    QJsonArray commands;
    if (document.isArray()) {
        commands = document.array();
    } else if (document.isObject() && document.object().value(QLatin1String("commands")).isArray()) {
        commands = document.object().value(QLatin1String("commands")).toArray();
    } else {
        return fail(QStringLiteral("expected an array of commands or an object with a \"commands\" array"));
    }

    // Entries gather in a local list, and m_entries is assigned at the very end, so a half-checked
    // catalogue is not visible to callers.
    QVector<Entry> parsed;
    parsed.reserve(commands.size());
    for (int i = 0; i < commands.size(); ++i) {
        Entry entry;
        if (!parseEntry(commands.at(i), QStringLiteral("commands[%1]").arg(i), false, &entry))
            return false;
        parsed << entry;
    }

    // Ids share one namespace at all depths, because nested commands go into the same registry as
    // top-level ones.
    QStringList ids;
    collectIds(parsed, &ids);
    QSet<QString> seen;
    for (const QString &id : qAsConst(ids)) {
        if (seen.contains(id))
            return fail(QStringLiteral("the id \"%1\" is used twice").arg(id));
        seen.insert(id);
    }
    // A second pass, because a proxy may name a target that comes later in the file or sits inside
    // a list, and "seen" is complete only now. findIn() cannot return null here, as the ids were
    // collected from the same entries. A proxy without a target is accepted.
    for (const QString &id : qAsConst(ids)) {
        const Entry *entry = findIn(parsed, id);
        if (entry->kind == Proxy && !entry->target.isEmpty() && !seen.contains(entry->target))
            return fail(QStringLiteral("the proxy \"%1\" names the unknown target \"%2\"").arg(id, entry->target));
    }

    m_entries = parsed;
    return true;
}

QString CommandCatalogue::errorString() const
{
    return m_error;
}

// The order matches the list build() returns; CommandMenus::build() pairs the two by index.
QVector<CommandCatalogue::Entry> CommandCatalogue::entries() const
{
    return m_entries;
}

// An empty id is refused because bare caption entries have an empty id and would match. The
// pointer leads into m_entries and does not outlive the next load.
const CommandCatalogue::Entry *CommandCatalogue::find(const QString &id) const
{
    return id.isEmpty() ? nullptr : findIn(m_entries, id);
}

int CommandCatalogue::commandCount() const
{
    QStringList ids;
    collectIds(m_entries, &ids);
    return ids.size();
}

QString CommandCatalogue::kindName(Kind kind)
{
    return kindNames().value(kind);
}

// An unknown name leaves *kind untouched.
bool CommandCatalogue::kindFromName(const QString &name, Kind *kind)
{
    const int index = kindNames().indexOf(name);
    if (index < 0)
        return false;
    *kind = static_cast<Kind>(index);
    return true;
}

// Returns false in every case, so that a caller can record the message and leave with a single
// return statement.
bool CommandCatalogue::fail(const QString &message)
{
    m_error = message;
    return false;
}

// Fills *entry from one JSON value; "where" is its position for messages and "nested" tells that
// it sits inside a list. Field names are checked first, then types, then the rules between fields.
// After a failure *entry may be partly filled, and the callers drop it.
bool CommandCatalogue::parseEntry(const QJsonValue &value, const QString &where, bool nested, Entry *entry)
{
    // A bare caption keeps the defaults of Entry: an enabled, visible trigger without an id.
    if (value.isString() && nested) {
        entry->caption = value.toString();
        return true;
    }
    if (!value.isObject())
        return fail(where + (nested ? QStringLiteral(": an entry must be a caption or a command object")
                                    : QStringLiteral(": a command must be an object")));

    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!knownFields().contains(it.key()))
            return fail(QStringLiteral("%1: unknown field \"%2\"").arg(where, it.key()));
    }

    // The three readers below leave the default of Entry in place when a field is absent. A JSON
    // null counts as present, so it fails the type check.
    auto text = [&](const char *field, QString *out) {
        const QJsonValue v = object.value(QLatin1String(field));
        if (v.isUndefined())
            return true;
        if (!v.isString())
            return fail(QStringLiteral("%1: \"%2\" must be a string").arg(where, QLatin1String(field)));
        *out = v.toString();
        return true;
    };
    auto flag = [&](const char *field, bool *out) {
        const QJsonValue v = object.value(QLatin1String(field));
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return fail(QStringLiteral("%1: \"%2\" must be true or false").arg(where, QLatin1String(field)));
        *out = v.toBool();
        return true;
    };
    auto integer = [&](const char *field, int *out) {
        const QJsonValue v = object.value(QLatin1String(field));
        if (v.isUndefined())
            return true;
        // JSON numbers are doubles, and toInt() gives 0 for one that is not a whole int. So 2.5 is
        // compared with 0 and refused, while 3 equals 3 and passes.
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInt()))
            return fail(QStringLiteral("%1: \"%2\" must be an integer").arg(where, QLatin1String(field)));
        *out = v.toInt();
        return true;
    };

    QString kind;
    // The chain stops at the first bad field, so m_error describes that one.
    if (!text("id", &entry->id) || !text("caption", &entry->caption) || !text("kind", &kind)
        || !flag("enabled", &entry->enabled) || !flag("visible", &entry->visible) || !text("icon", &entry->icon)
        || !integer("status", &entry->status) || !text("target", &entry->target)
        || !text("shortcut", &entry->shortcut) || !integer("current", &entry->current)
        || !text("menu", &entry->menu))
        return false;

    // From here on messages carry the id as well as the position, as in commands[3] ("Zoom").
    const QString named = entry->id.isEmpty() ? where : QStringLiteral("%1 (\"%2\")").arg(where, entry->id);
    if (entry->id.isEmpty())
        return fail(where + QStringLiteral(": a command object needs an \"id\""));
    if (!kind.isEmpty() && !kindFromName(kind, &entry->kind))
        return fail(QStringLiteral("%1: unknown kind \"%2\"").arg(named, kind));
    if (!entry->icon.isEmpty() && !IconLibrary::contains(entry->icon))
        return fail(QStringLiteral("%1: unknown icon \"%2\"").arg(named, entry->icon));
    if (!entry->shortcut.isEmpty() && !isValidShortcut(entry->shortcut))
        return fail(QStringLiteral("%1: bad shortcut \"%2\"").arg(named, entry->shortcut));
    // Tests for presence, not value: a trigger with "status": 0 is refused too, although 0 is the
    // default. The same holds for "current" below.
    if (entry->kind != Proxy && (object.contains(QLatin1String("status")) || object.contains(QLatin1String("target"))))
        return fail(named + QStringLiteral(": \"status\" and \"target\" belong to proxies"));
    if (entry->kind != Combo && object.contains(QLatin1String("current")))
        return fail(named + QStringLiteral(": \"current\" belongs to combos"));
    if (nested && (object.contains(QLatin1String("menu")) || object.contains(QLatin1String("apps"))))
        return fail(named + QStringLiteral(": an entry takes its menu and programs from its list"));

    const QJsonValue apps = object.value(QLatin1String("apps"));
    if (!apps.isUndefined()) {
        if (!apps.isArray())
            return fail(named + QStringLiteral(": \"apps\" must be an array"));
        // An element that is not a string converts to an empty string, which is not a known
        // program, so it fails here too. An empty array has the same effect as leaving "apps" out.
        for (const QJsonValue &app : apps.toArray()) {
            if (!appNames().contains(app.toString()))
                return fail(QStringLiteral("%1: unknown program \"%2\" in \"apps\"").arg(named, app.toString()));
            entry->apps << app.toString();
        }
    }

    const QJsonValue entries = object.value(QLatin1String("entries"));
    if (!entries.isUndefined()) {
        // Needs the final kind, so it must come after the kind name has been converted above.
        if (!hasEntries(entry->kind))
            return fail(QStringLiteral("%1: a %2 command has no entries").arg(named, kindName(entry->kind)));
        if (!entries.isArray())
            return fail(named + QStringLiteral(": \"entries\" must be an array"));
        const QJsonArray list = entries.toArray();
        for (int i = 0; i < list.size(); ++i) {
            const QString at = QStringLiteral("%1.entries[%2]").arg(named).arg(i);
            if (entry->kind == Combo && !list.at(i).isString())
                return fail(at + QStringLiteral(": combo entries are captions"));
            Entry sub;
            // Nested lists recurse with a growing position, such as commands[2]
            // ("Styles").entries[0].
            if (!parseEntry(list.at(i), at, true, &sub))
                return false;
            entry->entries << sub;
        }
    }
    // -1 means that the file chose nothing. With three entries -1 to 2 pass and 3 fails; without
    // entries only -1 passes.
    if (entry->kind == Combo && (entry->current < -1 || entry->current >= entry->entries.size()))
        return fail(QStringLiteral("%1: \"current\" %2 is not an entry").arg(named).arg(entry->current));
    return true;
}

// Returns one command per top-level entry, in file order and including the hidden ones, so that
// positions stay in step with entries().
QList<VCommand *> CommandCatalogue::build(VCommands *registry, QObject *host, QObject *parent, const QString &appName,
                                          const Creator &creator) const
{
    QList<VCommand *> built;
    // Proxies that name a target, at any depth, with that target's id. buildEntry() adds a command
    // only after checking that it is a VProxyCommand, which the cast below relies on. Without a
    // registry their targets are set to null.
    QList<QPair<VCommand *, QString>> proxies;
    for (const Entry &entry : m_entries)
        built << buildEntry(entry, registry, host, parent, entry.isShownIn(appName), creator, &proxies);
    // Targets may come later in the file than their proxies.
    for (const auto &proxy : qAsConst(proxies))
        static_cast<VProxyCommand *>(proxy.first)->setTarget(registry ? registry->command(proxy.second) : nullptr);
    return built;
}

VCommand *CommandCatalogue::buildEntry(const Entry &entry, VCommands *registry, QObject *host, QObject *parent,
                                       bool shown, const Creator &creator,
                                       QList<QPair<VCommand *, QString>> *proxies) const
{
    // The creator is asked first, for nested entries as well. It may return a class that does not
    // fit the kind, so the steps after the switch test the object's real class.
    VCommand *command = creator ? creator(entry, host, parent) : nullptr;
    if (!command) {
        switch (entry.kind) {
        case Trigger:
            command = new VTriggerCommand(host, parent);
            break;
        case List:
        case Extensible: {
            auto *list = new VListCommand(host, parent);
            list->setExtensible(entry.kind == Extensible);
            command = list;
            break;
        }
        case Gallery:
            command = new VGalleryCommand(host, parent);
            break;
        case Combo:
            command = new VxComboBoxCommand(host, parent);
            break;
        case Proxy: {
            auto *proxy = new VProxyCommand(host, parent);
            proxy->setStatus(entry.status);
            command = proxy;
            break;
        }
        }
    }

    // Applied to commands from the creator too, so the catalogue's values replace what it set for
    // these properties.
    command->setText(entry.caption);
    command->setEnabled(entry.enabled);
    // A command for another program is hidden, not left out, so it can still be looked up by id.
    // Nested entries inherit "shown" from their top-level command.
    command->setVisible(entry.visible && shown);
    command->setIcon(IconLibrary::icon(entry.icon));
    command->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));

    if (auto *combo = qobject_cast<VxComboBoxCommand *>(command)) {
        QStringList items;
        for (const Entry &item : entry.entries)
            items << item.caption;
        combo->setItems(items);
        // With three items a missing "current" selects item 0 and a "current" of 2 selects item 2;
        // an empty combo gets -1.
        combo->setCurrentIndex(entry.current >= 0 ? entry.current : (items.isEmpty() ? -1 : 0));
    } else if (auto *list = qobject_cast<VListCommand *>(command)) {
        // The list is passed as Qt parent of its entries. CommandRunner::runCommand() uses that
        // parent to find the list an entry without an id belongs to.
        for (const Entry &sub : entry.entries)
            list->addSubCommand(buildEntry(sub, registry, host, list, shown, creator, proxies));
    }

    // Only remembered here, because the target may not have been created yet; build() connects it
    // at the end.
    if (entry.kind == Proxy && !entry.target.isEmpty() && qobject_cast<VProxyCommand *>(command))
        proxies->append(qMakePair(command, entry.target));
    if (registry && !entry.id.isEmpty())
        registry->addCommand(entry.id, command);
    return command;
}
