#ifndef ZEFROAPP_COMMANDCATALOGUE_H
#define ZEFROAPP_COMMANDCATALOGUE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QJsonObject;
class QJsonValue;
class QObject;
class VCommand;
class VCommands;

// The host's command catalogue: a JSON description of every command a main
// window offers, read once and built into each window's registry.
//
// The file is an object with a "commands" array (or just the array). Each
// command has "id", "caption", "kind" (trigger, list, extensible, gallery,
// combo or proxy; trigger when absent), "enabled", "visible", "icon" (a
// built-in icon name), "status" (proxies), "target" (the id a ready proxy
// runs), "shortcut", "entries" (captions or nested commands, for lists,
// galleries and combos), "current" (the combo's selected entry), "menu" (a
// menu path such as "Format/Paragraph") and "apps" (the programs that show
// the command; the others keep it hidden).
class CommandCatalogue
{
public:
    enum Kind { Trigger, List, Extensible, Gallery, Combo, Proxy };

    struct Entry
    {
        QString id;
        QString caption;
        Kind kind = Trigger;
        bool enabled = true;
        bool visible = true;
        QString icon;
        int status = 0;
        QString target;
        QString shortcut;
        int current = -1;
        QString menu;
        QStringList apps;
        QVector<Entry> entries;

        bool isShownIn(const QString &appName) const;
    };

    // Makes the command for an entry instead of the plain class of its kind,
    // or returns null to leave it to the catalogue.
    using Creator = std::function<VCommand *(const Entry &entry, QObject *host, QObject *parent)>;

    bool loadBuiltIn();
    bool loadFile(const QString &path);
    bool loadData(const QByteArray &json);
    QString errorString() const;

    // Top-level entries in file order.
    QVector<Entry> entries() const;
    // The entry with that id at any depth; null when there is none.
    const Entry *find(const QString &id) const;
    // Entries at any depth that have an id.
    int commandCount() const;

    // Creates the commands for appName with host as their host object,
    // registers every one that has an id with registry and returns the
    // top-level ones. Top-level commands get parent as Qt parent, entries
    // belong to their list.
    QList<VCommand *> build(VCommands *registry, QObject *host, QObject *parent, const QString &appName,
                            const Creator &creator = Creator()) const;

    static QString kindName(Kind kind);
    static bool kindFromName(const QString &name, Kind *kind);

private:
    bool parseEntry(const QJsonValue &value, const QString &where, bool nested, Entry *entry);
    bool fail(const QString &message);
    // shown is false for the entries of a program the command is not for.
    VCommand *buildEntry(const Entry &entry, VCommands *registry, QObject *host, QObject *parent, bool shown,
                         const Creator &creator,
                         QList<QPair<VCommand *, QString>> *proxies) const;

    QVector<Entry> m_entries;
    QString m_error;
};

#endif
