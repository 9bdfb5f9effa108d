#ifndef TELLBOX_SERVICES_FEEDBACKDEMOSERVICE_H
#define TELLBOX_SERVICES_FEEDBACKDEMOSERVICE_H

#include "demohttpserver.h"

// Stands in for the feedback site: "/client" is a page that tries every
// call of the pane's script bridge and logs the answers, with "/echo" and
// "/article" for its requests and previews, and "/docs/bridge.md" and
// "/docs/external.d.ts", the reference it links to.
class FeedbackDemoService : public DemoHttpServer
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 9701;

    explicit FeedbackDemoService(QObject *parent = nullptr);
};

#endif
