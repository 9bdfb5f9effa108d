// Everything the library contributes is set up here, by static
// initialisation while the host loads it, and taken down by static
// destruction in the reverse order while it unloads. The order of the
// definitions below is that order; keep it.

#include "addon/vxcommandregistration.h"
#include "addon/vxfeedbackmodule.h"
#include "cmdsearch/vxcommandsearchshared.h"
#include "cmdsearch/vxtabbarmorehelpcommand.h"
#include "platform/platformfonts.h"
#include "qanda/vxtpqandacommand.h"
#include "resources/bundledata.h"
#include "webpane/vxtpdonatemoneycommand.h"
#include "webpane/vxtpfeedbackcommand.h"
#include "webpane/vxwebpanes.h"

#include <QResource>
#include <QStringList>

namespace {

class BundleRegistration
{
public:
    explicit BundleRegistration(const unsigned char *data)
        : m_data(data)
    {
        QResource::registerResource(m_data);
    }

    ~BundleRegistration()
    {
        QResource::unregisterResource(m_data);
    }

private:
    Q_DISABLE_COPY(BundleRegistration)

    const unsigned char *m_data;
};

class FontSubstitutes
{
public:
    FontSubstitutes()
        : m_families(PlatformFonts::substituteMissingFamilies())
    {
    }

    ~FontSubstitutes()
    {
        PlatformFonts::removeSubstitutes(m_families);
    }

private:
    Q_DISABLE_COPY(FontSubstitutes)

    QStringList m_families;
};

const VxCommandRegistration<VxTpFeedbackCommand> feedbackRegistration(QStringLiteral("VxTpFeedbackCommand"));
const VxCommandRegistration<VxTpDonateMoneyCommand> donateRegistration(QStringLiteral("VxTpDonateMoneyCommand"));
// Between the second and the third registration, as the host expects.
VxFeedbackModule module;
const VxCommandRegistration<VxTpQAndACommand> qandaRegistration(QStringLiteral("VxTpQAndACommand"));
const VxCommandRegistration<VxTabbarMoreHelpCommand> moreHelpRegistration(QStringLiteral("VxTabbarMoreHelpCommand"));
// The search engine itself is made on the first search and goes first.
VxCommandSearchShared commandSearchShared;
const BundleRegistration tellboxBundle(BundleData::tellbox());
const BundleRegistration donateMoneyBundle(BundleData::donateMoney());
// The box and the no-match panel are laid out for a face this desktop may
// lack; before the first of them is made.
const FontSubstitutes fontSubstitutes;

// The web library comes last, when a pane first needs it, and goes first.
class WebPanesUnload
{
public:
    WebPanesUnload() = default;
    ~WebPanesUnload() { VxWebPanes::unload(); }

private:
    Q_DISABLE_COPY(WebPanesUnload)
};
const WebPanesUnload webPanesUnload;

} // namespace
