#ifndef PAGESERVICES_VXVIEWNETWORKACCESS_H
#define PAGESERVICES_VXVIEWNETWORKACCESS_H

#include <QNetworkAccessManager>

class QWebPage;

// The network access of the panes' and the preview window's web views: a
// page's own loads (documents, scripts, images, XHR) within the same limits
// as the bridge's requests. An http(s) reply is inflated by our bounded
// decoder and aborted with an error once its decoded body passes
// maxResourceBytes; file: is refused; other schemes (qrc:, data:) are served
// as Qt serves them.
class VxViewNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT
public:
    static constexpr qint64 maxResourceBytes = 32 * 1024 * 1024;

    explicit VxViewNetworkAccess(QObject *parent = nullptr);

    // Gives page a network access of this kind, owned by the page.
    static void install(QWebPage *page);

Q_SIGNALS:
    // A reply was stopped: its body passed the cap or could not be decoded.
    // decodedBytes is what it had delivered, never more than the cap.
    void replyRefused(const QUrl &url, qint64 decodedBytes);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

#endif
