#ifndef TELLBOX_SERVICES_QANDADEMOSERVICE_H
#define TELLBOX_SERVICES_QANDADEMOSERVICE_H

#include "demohttpserver.h"

// Stands in for the help Q&A service: "/search/task_pane" lists a few
// answers for the keyword, each previewed through the script bridge, and
// "/article" shows one.
class QAndADemoService : public DemoHttpServer
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 9702;

    explicit QAndADemoService(QObject *parent = nullptr);

private:
    HttpResponse searchPage(const HttpRequest &request) const;
};

#endif
