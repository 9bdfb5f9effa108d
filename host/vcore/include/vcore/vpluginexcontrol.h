#ifndef VCORE_VPLUGINEXCONTROL_H
#define VCORE_VPLUGINEXCONTROL_H

#include <vcore/vcoreglobal.h>

#include <QObject>

// The host's switch for add-on features, set by the administrator.
class VCORE_EXPORT VPluginExControl : public QObject
{
    Q_OBJECT
public:
    explicit VPluginExControl(QObject *parent = nullptr);
    ~VPluginExControl() override;

    // True when the add-ons' pane commands must stay off.
    bool isPluginDisabled() const;
    void setPluginDisabled(bool disabled);

private:
    bool m_disabled = false;
};

#endif
