// Programs that link the web code in (tests, benchmarks) hand it to the
// commands at start, so that nothing needs the web library.

#include "qanda/vtpqandapreviewwidget.h"
#include "webpane/vxfeedback.h"

namespace {

const bool builtIn = (VxWebPanes::setBuiltIn(VxFeedback::panesApi()),
                      VxFeedback::setPreviewWindows(VTpQAndAPreviewWidget::previewWindows()), true);

} // namespace
