#ifndef TELLBOX_SERVICES_MEMBERDEMOSERVICE_H
#define TELLBOX_SERVICES_MEMBERDEMOSERVICE_H

#include "demohttpserver.h"

#include <QHash>
#include <QStringList>

// Stands in for the membership service that the donate panel pays through,
// and for its statistics service. Orders ("/pay/aliqrcode") get a number
// and a QR picture; "/pay/order_status" answers "finish" once the order was
// paid on the web payment page ("/pay/alipay") or after a number of polls;
// the payment lifts the session's member level, which
// "/webapi/user/profile" reports. Sessions are told apart by the cookie
// zefro_sid; requests without one share a session. The statistics image
// path records the decoded usage records.
class MemberDemoService : public DemoHttpServer
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 9705;

    // The number of polls comes from TELLBOX_DEMO_PAY_POLLS when set.
    explicit MemberDemoService(QObject *parent = nullptr);

    // How many status polls of an unpaid order answer "wait" before it
    // counts as paid; 0 waits for the web payment page.
    void setPollsBeforeFinish(int polls);
    int pollsBeforeFinish() const;

    // The session's level as the profile reports it: 10, 14, 20 or 40.
    void setMemberLevel(const QString &sessionId, int memberid);
    int memberLevel(const QString &sessionId) const;

    // The decoded usage records, oldest first.
    QStringList statisticsRecords() const;

    // The level and months that a payment of this many yuan gives.
    static int levelForAmount(double amount);
    static int monthsForAmount(double amount);

Q_SIGNALS:
    void statisticsRecorded(const QString &record);

private:
    struct Order
    {
        QString session;
        double amount = 0;
        int polls = 0;
        bool paid = false;
        bool granted = false;
    };

    HttpResponse createOrder(const HttpRequest &request);
    HttpResponse orderStatus(const HttpRequest &request);
    HttpResponse profile(const HttpRequest &request) const;
    HttpResponse paymentPage(const HttpRequest &request);
    HttpResponse qrPicture(const HttpRequest &request) const;
    HttpResponse statistics(const HttpRequest &request);

    QHash<QString, Order> m_orders;
    QHash<QString, int> m_levels;
    QStringList m_records;
    int m_pollsBeforeFinish = 3;
    int m_nextOrder = 1;
};

#endif
