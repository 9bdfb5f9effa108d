/*
 * Runs the feedback task pane and chooses what it shows. trigger() lets the base class run, reads
 * "mainpagetype" to pick the feedback site or the donate panel, and passes the address through
 * setPageUrl() to the widget made by createExtendedWidget(). Pointers to the widget and the
 * screen-grab command are guarded, so they turn null when their objects are destroyed.
 */
#include "webpane/vxtpfeedbackcommand.h"

#include "webpane/vxembeddedpages.h"
#include "webpane/vxservicesettings.h"
#include "webpane/vxwebpanes.h"

#include <vcore/vpluginexcontrol.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vzefrostyle.h>

#include <QApplication>
#include <QStyle>
#include <QVariant>

bool VxTpFeedbackCommand::styleWantsAddonOut()
{
    // QApplication::style() needs a widget application; with a plain QCoreApplication, or none
    // yet, the cast gives null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    QStyle *style = QApplication::style();
    return style && style->styleHint(static_cast<QStyle::StyleHint>(VZefroStyle::SH_AddonHint), nullptr, nullptr, nullptr) != 0;
}

VxTpFeedbackCommand::VxTpFeedbackCommand(VxMainWindow *host, QObject *parent)
    : VxTaskPaneCommand(host, parent)
{
    setTaskpaneType(24582);
    setProperty("mainpagetype", QStringLiteral("feedback"));
}

VxTpFeedbackCommand::~VxTpFeedbackCommand() = default;

VCommand *VxTpFeedbackCommand::screenGrabCmd() const
{
    return m_screenGrabCmd.data();
}

void VxTpFeedbackCommand::setScreenGrabCmd(VCommand *command)
{
    m_screenGrabCmd = command;
}

void VxTpFeedbackCommand::update()
{
    VxApplication *app = VxApplication::instance();
    VPluginExControl *control = app ? app->getPluginExControl() : nullptr;
    // Checked first and left at once, as the end of this method would enable the command again.
    if (control && control->isPluginDisabled()) {
        setVisible(false);
        setEnabled(false);
        return;
    }
    // Hides only: the command stays enabled, and nothing here makes it visible again, which is
    // left to trigger().
    if (styleWantsAddonOut())
        setVisible(false);
    setEnabled(true);
}

void VxTpFeedbackCommand::trigger()
{
    setVisible(true);
    VxTaskPaneCommand::trigger();
    if (pageWidget) {
        // Any value other than "feedback", a mistyped one included, selects the donate panel.
        const bool feedback = property("mainpagetype").toString() == QLatin1String("feedback");
        // The pane's title is the content's window title when it has one:
        // the donate command names its panel, the feedback site goes under
        // this command's own name.
        if (feedback)
            pageWidget->setWindowTitle(QString());
        setPageUrl(feedback ? VxServiceSettings::feedbackPageUrl()
                            : QLatin1String(VxEmbeddedPages::donatePanel));
    }
    // The request is for one run only: the next plain run is feedback again.
    setProperty("mainpagetype", QStringLiteral("feedback"));
}

QWidget *VxTpFeedbackCommand::createExtendedWidget(QWidget *parent)
{
    pageWidget = VxWebPanes::createFeedbackWidget(this, parent);
    return pageWidget;
}

void VxTpFeedbackCommand::setPageUrl(const QString &url)
{
    // Compares with the last URL handed over, not with where the page has gone since. Without a
    // widget pageUrl stays unchanged, so the same URL is not taken for a repeat later.
    if (!pageWidget || url == pageUrl)
        return;
    pageUrl = url;
    VxWebPanes::setFeedbackUrl(pageWidget, url);
}

QWidget *VxTpFeedbackCommand::feedbackWidget() const
{
    return pageWidget.data();
}
