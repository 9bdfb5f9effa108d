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

    // Shows the pane at the help-search page for the dynamic property
    // "keyword"; the same page is not loaded twice in a row.
    void trigger() override;

    // The search page's address with "appname" and "keyword" appended.
    static QString searchPageUrl(const QString &keyword);
};

#endif
