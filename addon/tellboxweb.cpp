// The web library's only export: what it offers the add-on's commands.

#include "qanda/vtpqandapreviewwidget.h"
#include "webpane/vxfeedback.h"

extern "C" Q_DECL_EXPORT const VxWebPanes::Api *tellbox_web_panes()
{
    VxFeedback::setPreviewWindows(VTpQAndAPreviewWidget::previewWindows());
    return VxFeedback::panesApi();
}
