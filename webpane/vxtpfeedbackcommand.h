#ifndef WEBPANE_VXTPFEEDBACKCOMMAND_H
#define WEBPANE_VXTPFEEDBACKCOMMAND_H

#include <vcore/vxtaskpanecommand.h>

#include <QPointer>

class VxMainWindow;

// Opens the feedback task pane of a main window. The dynamic property
// "mainpagetype" asks for the page of the next run: "feedback" for the
// feedback site, anything else for the donate panel; every run resets it.
class VxTpFeedbackCommand : public VxTaskPaneCommand
{
    Q_OBJECT
    Q_PROPERTY(VCommand *screenGrabCmd READ screenGrabCmd WRITE setScreenGrabCmd STORED true SCRIPTABLE true DESIGNABLE true)
public:
    VxTpFeedbackCommand(VxMainWindow *host, QObject *parent);
    ~VxTpFeedbackCommand() override;

    // True when the host's style answers its add-on hint (0xF0000005):
    // the host wants the add-on out of its bars and panes.
    static bool styleWantsAddonOut();

    // The host's screen-grab command; the host sets it.
    VCommand *screenGrabCmd() const;
    void setScreenGrabCmd(VCommand *command);

    // Visible only once run; hidden and disabled while the host switches
    // the add-ons off, hidden while its style asks the add-on to stay out.
    void update() override;
    void trigger() override;
    QWidget *createExtendedWidget(QWidget *parent) override;

    // Hands url to the pane content unless it shows that URL already.
    void setPageUrl(const QString &url);
    // The pane content, a VxFeedback once the web panes are loaded.
    QWidget *feedbackWidget() const;

private:
    QPointer<VCommand> m_screenGrabCmd;
    QPointer<QWidget> pageWidget;
    QString pageUrl;
};

#endif
