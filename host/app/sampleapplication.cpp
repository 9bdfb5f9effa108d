#include "sampleapplication.h"

#include "iconlibrary.h"

#include <vcore/vapptheme.h>
#include <vcore/vapptranslators.h>
#include <vcore/vdpiscale.h>

#include <QByteArray>
#include <QDir>

SampleApplication::SampleApplication(int &argc, char **argv)
    : VxApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Vantor"));
    setOrganizationDomain(QStringLiteral("vantor.example"));
    setProgram(QStringLiteral("zefro"));
}

SampleApplication::~SampleApplication() = default;

SampleApplication *SampleApplication::instance()
{
    return qobject_cast<SampleApplication *>(QCoreApplication::instance());
}

void SampleApplication::prepareScreenScale(double factor)
{
    // Without a factor: the one QT_FONT_DPI names, else the base density,
    // never the platform's own DPI, which the lengths would not follow.
    if (factor <= 0) {
        const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
        factor = dpi > 0 ? dpi / 96.0 : 1.0;
    }
    setDpiScaleFactor(factor);
    // Qt reads the font DPI once, when the first screen is set up; at 96
    // DPI a point is 4/3 pixels, the base that dpiScaled multiplies.
    qputenv("QT_FONT_DPI", QByteArray::number(qRound(96 * factor)));
}

QString SampleApplication::translationDirectory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zefro/mui"));
}

bool SampleApplication::installTranslation()
{
    VApplication *app = VApplication::instance();
    VAppTranslators *translators = app ? app->translator() : nullptr;
    return translators && translators->installTranslation(translationDirectory(), {QStringLiteral("zefroapp.qm")});
}

void SampleApplication::setProgram(const QString &appName)
{
    setApplicationName(appName);
    setApplicationDisplayName(productTitle());
    setWindowIcon(IconLibrary::applicationIcon(appName));
}

QString SampleApplication::productTitle() const
{
    if (applicationName() == QLatin1String("prezo"))
        return tr("Prezo Presentation");
    if (applicationName() == QLatin1String("tabu"))
        return tr("Tabu Spreadsheets");
    return tr("Zefro Writer");
}

void SampleApplication::setDarkTheme(bool dark)
{
    // The framework switches the palette with the theme.
    changeTheme(dark ? VAppTheme::Dark : VAppTheme::Light);
}
