#ifndef TESTS_SUPPORT_ACCESSIBLEEVENTLOG_H
#define TESTS_SUPPORT_ACCESSIBLEEVENTLOG_H

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// What a screen reader would be told, in order: every accessibility event
// while the log lives, with what the event's object said of itself at that
// moment (the object may be gone when the test looks).
class AccessibleEventLog
{
public:
    struct Entry
    {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QPointer<QObject> object;
        QAccessibleInterface *face = nullptr;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QAccessible::State state;
        QAccessible::State changed;
        QVariant value;
    };

    AccessibleEventLog()
    {
        current() = this;
        // Qt tells nothing unless something listens; the platforms the tests
        // run on have no listener, so switch the platform's own on.
        QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
        m_accessibility = platform ? platform->accessibility() : nullptr;
        if (m_accessibility)
            m_accessibility->setActive(true);
        m_previous = QAccessible::installUpdateHandler(&AccessibleEventLog::record);
    }

    ~AccessibleEventLog()
    {
        QAccessible::installUpdateHandler(m_previous);
        if (m_accessibility)
            m_accessibility->setActive(false);
        current() = nullptr;
    }

    AccessibleEventLog(const AccessibleEventLog &) = delete;
    AccessibleEventLog &operator=(const AccessibleEventLog &) = delete;

    QList<Entry> entries;

    void clear() { entries.clear(); }

    // The entries of one type, or about one object.
    QList<Entry> ofType(QAccessible::Event type) const
    {
        QList<Entry> found;
        for (const Entry &entry : entries)
            if (entry.type == type)
                found << entry;
        return found;
    }

    QList<Entry> about(const QObject *object) const
    {
        QList<Entry> found;
        for (const Entry &entry : entries)
            if (entry.object == object)
                found << entry;
        return found;
    }

    // The names of the objects that got the focus, in order, as
    // "name, role".
    QStringList focusTrail() const
    {
        QStringList trail;
        for (const Entry &entry : entries)
            if (entry.type == QAccessible::Focus)
                trail << QStringLiteral("%1, %2").arg(entry.name, roleName(entry.role));
        return trail;
    }

    static QString roleName(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::MenuItem:
            return QStringLiteral("menu item");
        case QAccessible::PopupMenu:
            return QStringLiteral("popup menu");
        case QAccessible::EditableText:
            return QStringLiteral("text");
        case QAccessible::Button:
            return QStringLiteral("button");
        case QAccessible::StaticText:
            return QStringLiteral("static text");
        default:
            return QStringLiteral("role %1").arg(int(role));
        }
    }

private:
    static AccessibleEventLog *&current()
    {
        static AccessibleEventLog *log = nullptr;
        return log;
    }

    static void record(QAccessibleEvent *event)
    {
        AccessibleEventLog *log = current();
        if (!log)
            return;
        Entry entry;
        entry.type = event->type();
        entry.object = event->object();
        // The web engine's views answer through interfaces of its own
        // library, which the sanitizer's type checks cannot see into; what
        // they say is no test's business here.
        if (entry.object && entry.object->inherits("QWebView"))
            return;
        if (QAccessibleInterface *face = event->accessibleInterface()) {
            entry.face = face;
            entry.role = face->role();
            entry.name = face->text(QAccessible::Name);
            entry.state = face->state();
            if (!entry.object)
                entry.object = face->object();
        }
        if (event->type() == QAccessible::StateChanged)
            entry.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            entry.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        log->entries << entry;
    }

    QAccessible::UpdateHandler m_previous = nullptr;
    QPlatformAccessibility *m_accessibility = nullptr;
};

#endif
