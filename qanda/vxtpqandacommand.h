#ifndef QANDA_VXTPQANDACOMMAND_H
#define QANDA_VXTPQANDACOMMAND_H

#include "webpane/vxtpfeedbackcommand.h"

// The help Q&A task pane: the feedback pane with its own pane type, which
// searches the help service for the dynamic property "keyword".
class VxTpQAndACommand : public VxTpFeedbackCommand
{
    Q_OBJECT
public:
    VxTpQAndACommand(VxMainWindow *host, QObject *parent);
    ~VxTpQAndACommand() override;

    void trigger() override;
};

#endif
