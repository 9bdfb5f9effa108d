#ifndef CMDSEARCH_VMENUWIDGETEX_H
#define CMDSEARCH_VMENUWIDGETEX_H

#include <vcore/vmenuwidget.h>

class QHideEvent;
class QShowEvent;
class VCommand;

// The menu of a search result. It highlights the first runnable entry,
// reports the entry the user chooses to the usage statistics of the search
// box that opened it, and frees its popup once it is hidden.
//
// The dynamic property "searchkeyword" carries the keyword of the search.
class VMenuWidgetEx : public VMenuWidget
{
    Q_OBJECT
public:
    VMenuWidgetEx(VCommand *cmd, QWidget *parent);
    ~VMenuWidgetEx() override;

protected Q_SLOTS:
    void onCommandInserted(int idx, VCommand *cmd) override;

private Q_SLOTS:
    void onCmdTriggered();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

#endif
