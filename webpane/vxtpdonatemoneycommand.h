#ifndef WEBPANE_VXTPDONATEMONEYCOMMAND_H
#define WEBPANE_VXTPDONATEMONEYCOMMAND_H

#include <vcore/vxtaskpanecommand.h>

class VxMainWindow;

// Shows the donate panel: it has no pane of its own but runs the main
// window's feedback command with the request for the donate page.
class VxTpDonateMoneyCommand : public VxTaskPaneCommand
{
    Q_OBJECT
public:
    VxTpDonateMoneyCommand(VxMainWindow *host, QObject *parent);
    ~VxTpDonateMoneyCommand() override;

    void trigger() override;
};

#endif
