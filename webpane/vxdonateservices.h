#ifndef WEBPANE_VXDONATESERVICES_H
#define WEBPANE_VXDONATESERVICES_H

#include <QObject>
#include <QPointer>

class QWebView;

// What the donate panel reads as window.donateServices: where its
// membership and statistics services are. Only the donate panel's own page
// gets it, read-only; the script bridge's table stays as it is.
class VxDonateServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString hostmember READ hostmember CONSTANT)
    Q_PROPERTY(QString memberscheme READ memberscheme CONSTANT)
    Q_PROPERTY(QString hoststats READ hoststats CONSTANT)
public:
    // Follows view's loads; owned by the view.
    explicit VxDonateServices(QWebView *view);

    static QString donatePageUrl();

    QString hostmember() const { return memberHost; }
    QString memberscheme() const { return memberScheme; }
    QString hoststats() const { return statsHost; }

protected:
    // Pages can reach QObject::deleteLater(); only the view ends its life.
    bool event(QEvent *event) override;

private:
    void attach();

    QPointer<QWebView> view;
    QString memberHost;
    QString memberScheme;
    QString statsHost;
};

#endif
