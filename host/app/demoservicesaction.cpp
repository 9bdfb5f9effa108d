/*
 * Ties a checkable menu entry to whether the demo services run: the services' stateChanged signal
 * and the user's click both end in sync(), which reads the check mark back from the services.
 */
#include "demoservicesaction.h"

#include <localservices.h>

DemoServicesAction::DemoServicesAction(LocalServices *services, QObject *parent)
    : QAction(tr("Demo services"), parent)
    , m_services(services)
{
    setCheckable(true);
    setStatusTip(tr("Serve the demo feedback and help Q&A pages on 127.0.0.1"));
    if (services)
        connect(services, &LocalServices::stateChanged, this, &DemoServicesAction::sync);
    // Listens to triggered, not toggled: setChecked() in sync() emits toggled as well, and would
    // otherwise start or stop the services again.
    connect(this, &QAction::triggered, this, &DemoServicesAction::onToggled);
    sync();
}

LocalServices *DemoServicesAction::services() const
{
    return m_services.data();
}

void DemoServicesAction::onToggled(bool on)
{
    if (!m_services) {
        sync();
        return;
    }
    m_services->setRunning(on);
    // A start can fail (a port in use): the check mark shows what is true.
    sync();
    QStringList lines;
    for (LocalServices::Service service : {LocalServices::Feedback, LocalServices::QAndA})
        lines << m_services->describe(service);
    emit message(lines.join(QStringLiteral("; ")));
}

void DemoServicesAction::sync()
{
    setEnabled(m_services);
    setChecked(m_services && m_services->isRunning());
}
