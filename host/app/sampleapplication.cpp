#include "sampleapplication.h"

#include "iconlibrary.h"

#include <vcore/vapptheme.h>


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
