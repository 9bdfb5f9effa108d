#ifndef VCORE_VCOMMAND_H
#define VCORE_VCOMMAND_H

#include <vcore/vcoreglobal.h>

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// A host command: a caption, an icon, an enabled and a visible state, and an
// action. The host object is the window (or widget) the command belongs to;
// the Qt parent owns it. The dynamic property "id" holds the host id.
class VCORE_EXPORT VCommand : public QObject
{
    Q_OBJECT
public:
    explicit VCommand(QObject *host, QObject *parent = nullptr);
    ~VCommand() override;

    QObject *host() const;

    QString text() const;
    void setText(const QString &text);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    QKeySequence shortcut() const;
    void setShortcut(const QKeySequence &shortcut);

    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

    // Brings the state up to date before it is shown or tested. The default
    // emits aboutToUpdate() so that owners can refresh the state.
    virtual void update();

    // Entries of list commands; plain commands have none.
    virtual int count() const;
    virtual VCommand *subCommand(int index) const;

    // The widget that shows the command inside a bar (a tab bar, a tool
    // bar); null when the command has no widget of its own.
    virtual QWidget *createPocketWidget(QWidget *parent);

public Q_SLOTS:
    // Runs the command when it is enabled; the default emits triggered().
    virtual void trigger();

Q_SIGNALS:
    void triggered();
    void changed();
    void aboutToUpdate();

private:
    QPointer<QObject> m_host;
    QString m_text;
    QIcon m_icon;
    QString m_toolTip;
    QKeySequence m_shortcut;
    bool m_enabled = true;
    bool m_visible = true;
};

#endif
