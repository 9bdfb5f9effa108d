#ifndef ZEFROAPP_DEMOSERVICESACTION_H
#define ZEFROAPP_DEMOSERVICESACTION_H

#include <QAction>
#include <QPointer>

class LocalServices;

// The checkable "Demo services" menu entry: checked while the sample host
// serves the demo pages itself. Unchecking it stops them, so that the
// panes show their error page; checking starts them again.
class DemoServicesAction : public QAction
{
    Q_OBJECT
public:
    DemoServicesAction(LocalServices *services, QObject *parent = nullptr);

    LocalServices *services() const;

Q_SIGNALS:
    // What happened after a switch, for the status bar.
    void message(const QString &text);

private:
    void onToggled(bool on);
    void sync();

    QPointer<LocalServices> m_services;
};

#endif
