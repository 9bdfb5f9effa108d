#ifndef ADDON_VXFEEDBACKMODULE_H
#define ADDON_VXFEEDBACKMODULE_H

#include <QObject>
#include <QString>

class VxTabbarQAndACommand;

// The add-on's one module object: installs the translation while the
// library loads and, on the first pass of the host's event loop, gives the
// document tab bar its search command.
class VxFeedbackModule : public QObject
{
    Q_OBJECT
public:
    VxFeedbackModule();
    ~VxFeedbackModule() override;

    // The command handed to the tab bar; null until then, and for good
    // when the first pass found no place for it.
    VxTabbarQAndACommand *tabbarCommand() const;

    // The directory the translation is installed from: the library's own
    // directory followed by "/mui/".
    static QString translationDirectory();

private Q_SLOTS:
    void onDelayInit();

private:
    Q_DISABLE_COPY(VxFeedbackModule)

    VxTabbarQAndACommand *m_tabbarCommand = nullptr;
};

#endif
