#ifndef VCORE_VZEFROSTYLE_H
#define VCORE_VZEFROSTYLE_H

#include <vcore/vcoreglobal.h>

#include <QPoint>
#include <QProxyStyle>

// The host's application style. Besides drawing it answers the host's
// custom style hints; SH_AddonHint (0xF0000005) tells add-ons to stay out
// of the document tab bar.
class VCORE_EXPORT VZefroStyle : public QProxyStyle
{
    Q_OBJECT
public:
    enum CustomHint { SH_AddonHint = QStyle::SH_CustomBase + 5 };

    explicit VZefroStyle(QStyle *base = nullptr);
    ~VZefroStyle() override;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    int addonHint() const;
    void setAddonHint(int value);

    // A point at the base density scaled like dpiScaled(), each coordinate
    // truncated toward zero.
    static QPoint dpiScaledPoint(const QPoint &point);

private:
    int m_addonHint = 0;
};

#endif
