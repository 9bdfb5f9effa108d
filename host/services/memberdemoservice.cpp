/*
 * Plays a payment and membership backend that keeps its data in memory. createOrder() stores an
 * order under the session from the cookie; a POST to paymentPage() or enough status polls mark it
 * paid. The level is raised only by an orderStatus() call that finds the order paid, so paying on
 * the page changes nothing in profile() until the order is polled. Separately, statistics()
 * collects decoded usage records and announces them by signal.
 */
#include "memberdemoservice.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Level of a session without an entry in m_levels. It lies below every level a payment gives, so a
// first payment always lifts it.
const int registeredLevel = 10;

QString levelName(int memberid)
{
    switch (memberid) {
    case 14: return QStringLiteral("青铜会员");
    case 20: return QStringLiteral("白银会员");
    case 40: return QStringLiteral("白金会员");
    default: return QStringLiteral("注册用户");
    }
}

QString sessionOf(const HttpRequest &request)
{
    // Pieces after the first usually begin with a space, hence the trimming: "a=1; zefro_sid=abc"
    // gives "abc". The 10 below is the length of "zefro_sid=" and must change with that name.
    const QList<QByteArray> pieces = request.header("cookie").split(';');
    for (const QByteArray &piece : pieces) {
        const QByteArray trimmed = piece.trimmed();
        if (trimmed.startsWith("zefro_sid="))
            return QString::fromUtf8(trimmed.mid(10));
    }
    return QString();
}

// The page may ask from another origin when it runs outside the host.
HttpResponse jsonAnswer(const QJsonObject &object)
{
    HttpResponse response = HttpResponse::json(QJsonDocument(object));
    response.setHeader("Access-Control-Allow-Origin", "*");
    // The page polls the same address repeatedly; a cached "wait" would hide the later "finish".
    response.setHeader("Cache-Control", "no-store");
    return response;
}

HttpResponse failure(const QString &message)
{
    // The HTTP status stays 200, so callers have to look at "result" to notice a failure.
    return jsonAnswer({{QStringLiteral("result"), QStringLiteral("fail")}, {QStringLiteral("msg"), message}});
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

MemberDemoService::MemberDemoService(QObject *parent)
    : DemoHttpServer(parent)
{
    bool ok = false;
    const int polls = qEnvironmentVariableIntValue("TELLBOX_DEMO_PAY_POLLS", &ok);
    // ok is false when the variable is unset or not a number, and the default of 3 then stays.
    if (ok)
        setPollsBeforeFinish(polls);

    route(QStringLiteral("/pay/aliqrcode"), [this](const HttpRequest &r) { return createOrder(r); }, {"GET"});
    route(QStringLiteral("/pay/order_status"), [this](const HttpRequest &r) { return orderStatus(r); }, {"GET"});
    route(QStringLiteral("/pay/qrcode.png"), [this](const HttpRequest &r) { return qrPicture(r); }, {"GET"});
    route(QStringLiteral("/pay/alipay"), [this](const HttpRequest &r) { return paymentPage(r); }, {"GET", "POST"});
    route(QStringLiteral("/webapi/user/profile"), [this](const HttpRequest &r) { return profile(r); }, {"GET"});
    // The page asks for "//zefrov6internet/infos.ads". Browsers send the
    // doubled slash, which the server reads as an authority before the path
    // "/infos.ads"; Qt's network access sends a single one.
    route(QStringLiteral("/infos.ads"), [this](const HttpRequest &r) { return statistics(r); }, {"GET"});
    route(QStringLiteral("/zefrov6internet/infos.ads"), [this](const HttpRequest &r) { return statistics(r); },
          {"GET"});
}

void MemberDemoService::setPollsBeforeFinish(int polls)
{
    // Negative counts become 0, which orderStatus() takes as never paying by polling.
    m_pollsBeforeFinish = qMax(0, polls);
}

int MemberDemoService::pollsBeforeFinish() const
{
    return m_pollsBeforeFinish;
}

void MemberDemoService::setMemberLevel(const QString &sessionId, int memberid)
{
    // Overwrites the entry, so unlike a payment this can also lower a level.
    m_levels.insert(sessionId, memberid);
}

int MemberDemoService::memberLevel(const QString &sessionId) const
{
    return m_levels.value(sessionId, registeredLevel);
}

QStringList MemberDemoService::statisticsRecords() const
{
    return m_records;
}

int MemberDemoService::levelForAmount(double amount)
{
    // The upper bounds are exclusive: 9.99 gives 14, 10 gives 20 and 50 gives 40.
    if (amount < 10)
        return 14;
    if (amount < 50)
        return 20;
    return 40;
}

int MemberDemoService::monthsForAmount(double amount)
{
    // Uses the same bounds as levelForAmount(), and orderStatus() reports both together: 30 yuan
    // gives level 20 for 3 months. Change the two in step.
    if (amount < 10)
        return 1;
    if (amount < 50)
        return 3;
    return 12;
}

HttpResponse MemberDemoService::createOrder(const HttpRequest &request)
{
    bool ok = false;
    const double amount = request.queryValue(QStringLiteral("count")).toDouble(&ok);
    // A missing count does not parse and ends here; 1 and 999999 themselves are accepted.
    if (!ok || amount < 1 || amount > 999999)
        return failure(QStringLiteral("bad amount"));
    if (request.queryValue(QStringLiteral("type")) != QLatin1String("200001")
        || request.queryValue(QStringLiteral("csource")) != QLatin1String("donate"))
        return failure(QStringLiteral("unknown product"));

    // The counter is padded to eight digits, so the first order is "DS00000001". Rejected requests
    // return earlier and use up no number.
    const QString number = QStringLiteral("DS%1").arg(m_nextOrder++, 8, 10, QLatin1Char('0'));
    Order order;
    order.session = sessionOf(request);
    order.amount = amount;
    m_orders.insert(number, order);

    // The address is absolute because a page from another origin would resolve a bare path against
    // its own server.
    const QString img = baseUrl().toString() + QStringLiteral("/pay/qrcode.png?order_id=") + number;
    return jsonAnswer({{QStringLiteral("result"), QStringLiteral("ok")},
                       {QStringLiteral("data"),
                        QJsonObject{{QStringLiteral("img"), img}, {QStringLiteral("order_num"), number}}}});
}

HttpResponse MemberDemoService::orderStatus(const HttpRequest &request)
{
    const auto found = m_orders.find(request.queryValue(QStringLiteral("order_id")));
    if (found == m_orders.end())
        return failure(QStringLiteral("no such order"));
    // A reference, so that the poll count and flags are changed in m_orders and not in a copy.
    Order &order = found.value();
    ++order.polls;
    // The count is raised before this test: with a setting of 3, polls 1 to 3 answer "wait" and
    // the fourth, 4 > 3, pays the order.
    if (!order.paid && m_pollsBeforeFinish > 0 && order.polls > m_pollsBeforeFinish)
        order.paid = true;
    if (!order.paid) {
        return jsonAnswer({{QStringLiteral("result"), QStringLiteral("ok")},
                           {QStringLiteral("data"), QJsonObject{{QStringLiteral("status"), QStringLiteral("wait")}}}});
    }
    const int level = levelForAmount(order.amount);
    // Granted once per order, so later polls do not undo a level set through setMemberLevel() in
    // the meantime. qMax() keeps a higher level: a session at 40 that pays 5 yuan stays at 40,
    // although the answer below still reports 14 for this order.
    if (!order.granted) {
        order.granted = true;
        m_levels.insert(order.session, qMax(level, memberLevel(order.session)));
    }
    return jsonAnswer({{QStringLiteral("result"), QStringLiteral("ok")},
                       {QStringLiteral("data"),
                        QJsonObject{{QStringLiteral("status"), QStringLiteral("finish")},
                                    {QStringLiteral("memberid"), level},
                                    {QStringLiteral("month"), monthsForAmount(order.amount)}}}});
}

HttpResponse MemberDemoService::profile(const HttpRequest &request) const
{
    const QString session = sessionOf(request);
    const int level = memberLevel(session);
    // At most six characters of the session id are shown: "abcdefgh" appears as "abcdef" after the
    // prefix.
    const QString nickname = session.isEmpty() ? QStringLiteral("访客") : QStringLiteral("用户") + session.left(6);
    return jsonAnswer(
        {{QStringLiteral("result"), QStringLiteral("ok")},
         {QStringLiteral("data"),
          QJsonObject{{QStringLiteral("nickname"), nickname},
                      {QStringLiteral("vip"),
                       QJsonObject{{QStringLiteral("name"), levelName(level)}, {QStringLiteral("memberid"), level}}}}}});
}

HttpResponse MemberDemoService::paymentPage(const HttpRequest &request)
{
    const QString number = request.queryValue(QStringLiteral("order_id"));
    const auto found = m_orders.find(number);
    if (found == m_orders.end())
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><meta charset=\"utf-8\"><title>网页支付</title>"
                                                 "<p>没有这个订单。</p>"),
                                  404);
    QString body;
    if (request.method == "POST") {
        // Only marks the order; the level follows at the next status poll. Posting again sets the
        // same flag and has no further effect.
        found->paid = true;
        body = QStringLiteral("<p class=\"paid\">支付成功，请回到打赏面板。</p>");
    } else {
        // The form has no action, so the browser posts back to the current address and the
        // order_id in its query is kept.
        body = QStringLiteral("<form method=\"post\"><button type=\"submit\" id=\"pay\">确认支付</button></form>");
    }
    // arg() with three values fills the places in one pass, so a "%2" inside a value would not be
    // replaced in turn.
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>网页支付</title>"
                                        "<link rel=\"stylesheet\" href=\"/demo.css\"></head><body>"
                                        "<h1>网页支付（演示）</h1><p>打赏号：%1</p><p>金额：%2 元</p>%3</body></html>")
                             .arg(number.toHtmlEscaped(), QString::number(found->amount, 'f', 2), body);
    HttpResponse response = HttpResponse::html(page);
    response.setHeader("Cache-Control", "no-store");
    return response;
}

HttpResponse MemberDemoService::qrPicture(const HttpRequest &request) const
{
    const QString number = request.queryValue(QStringLiteral("order_id"));
    if (!m_orders.contains(number))
        return HttpResponse::error(404, number);

    // A code-like pattern from the order number: 23 x 23 modules of 8 px.
    const int modules = 23;
    const int scale = 8;
    // 184 is modules times scale, 23 * 8; the setPixel() calls below stay inside the image only
    // while these agree.
    QImage image(184, 184, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bits = QCryptographicHash::hash(number.toUtf8(), QCryptographicHash::Sha512);
    // 529 bits are needed and one SHA-512 hash has 512, so the loop runs once and leaves 1024. The
    // pattern depends on the number alone, so an order keeps the same picture.
    while (bits.size() * 8 < modules * modules)
        bits += QCryptographicHash::hash(bits, QCryptographicHash::Sha512);
    // Gives -1 outside the 7 x 7 square at (ox, oy), otherwise 1 for dark and 0 for light. ring is
    // the distance from the nearest edge: 0 is the dark border, 1 the light gap, 2 and 3 the dark
    // core. For dx 1 and dy 3 it is 1, so light.
    auto finder = [](int x, int y, int ox, int oy) {
        const int dx = x - ox, dy = y - oy;
        if (dx < 0 || dy < 0 || dx > 6 || dy > 6)
            return -1;
        const int ring = qMin(qMin(dx, dy), qMin(6 - dx, 6 - dy));
        return ring == 1 ? 0 : 1;
    };
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            int on = -1;
            // The squares cover 0 to 6 and 16 to 22 on each axis and do not overlap, so at most
            // one of them sets the value.
            for (const QPoint &corner : {QPoint(0, 0), QPoint(modules - 7, 0), QPoint(0, modules - 7)}) {
                const int f = finder(x, y, corner.x(), corner.y());
                if (f >= 0)
                    on = f;
            }
            if (on < 0) {
                // Modules are numbered row by row, lowest bit of a byte first: x 12, y 10 is bit
                // 242, which is bit 2 of byte 30.
                const int bit = y * modules + x;
                on = (bits.at(bit / 8) >> (bit % 8)) & 1;
            }
            if (!on)
                continue;
            for (int py = 0; py < scale; ++py)
                for (int px = 0; px < scale; ++px)
                    image.setPixel(x * scale + px, y * scale + py, qRgb(34, 34, 34));
        }
    }
    HttpResponse response = HttpResponse::content(pngOf(image), "image/png");
    response.setHeader("Access-Control-Allow-Origin", "*");
    return response;
}

HttpResponse MemberDemoService::statistics(const HttpRequest &request)
{
    // Both spellings of the doubled slash arrive here, but a plain "/infos.ads" shares the first
    // route and is told apart only by the raw target.
    if (request.path == QLatin1String("/infos.ads") && !request.target.startsWith("//zefrov6internet/infos.ads"))
        return HttpResponse::error(404, request.path);
    // Other values of "v" record nothing, yet still get the picture.
    if (request.queryValue(QStringLiteral("v")) == QLatin1String("D1S1E1")) {
        const QString record =
            QString::fromUtf8(QByteArray::fromBase64(request.queryValue(QStringLiteral("d")).toLatin1()));
        // Stored before the signal, so a directly connected slot already finds the record in
        // statisticsRecords().
        m_records << record;
        Q_EMIT statisticsRecorded(record);
    }
    // A 1 x 1 transparent GIF.
    static const QByteArray pixel = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
    HttpResponse response = HttpResponse::content(pixel, "image/gif");
    // A cached picture would keep a repeated request from arriving, and its record would be lost.
    response.setHeader("Cache-Control", "no-store");
    return response;
}
