#include "sampleapplication.h"

#include "iconlibrary.h"

#include <vcore/vapptheme.h>

#include <QPalette>
#include <QStyle>

SampleApplication::SampleApplication(int &argc, char **argv)
    : VxApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Vantor"));
    setOrganizationDomain(QStringLiteral("vantor.example"));
    setProgram(QStringLiteral("zefro"));
    if (VAppTheme *appTheme = theme())
        connect(appTheme, &VAppTheme::themeChanged, this, &SampleApplication::applyPalette);
}

SampleApplication::~SampleApplication() = default;

SampleApplication *SampleApplication::instance()
{
    return qobject_cast<SampleApplication *>(QCoreApplication::instance());
}

void SampleApplication::setProgram(const QString &appName)
{
    m_program = appName;
    setApplicationName(appName);
    setApplicationDisplayName(productTitle());
    setWindowIcon(IconLibrary::applicationIcon(appName));
}

QString SampleApplication::program() const
{
    return m_program;
}

QString SampleApplication::productTitle() const
{
    if (m_program == QLatin1String("prezo"))
        return tr("Prezo Presentation");
    if (m_program == QLatin1String("tabu"))
        return tr("Tabu Spreadsheets");
    return tr("Zefro Writer");
}

void SampleApplication::setDarkTheme(bool dark)
{
    changeTheme(dark ? VAppTheme::Dark : VAppTheme::Light);
    // changeTheme may leave the preset as it is when it did not change;
    // the palette must still match it.
    applyPalette();
}

bool SampleApplication::isDarkTheme() const
{
    return theme() && theme()->isDark();
}

void SampleApplication::applyPalette()
{
    if (!isDarkTheme()) {
        setPalette(style()->standardPalette());
        return;
    }
    QPalette dark;
    const QColor window(0x2b, 0x2d, 0x31);
    const QColor base(0x1f, 0x21, 0x24);
    const QColor text(0xe4, 0xe6, 0xea);
    const QColor highlight(0x3d, 0x7b, 0xe0);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(0x35, 0x38, 0x3d));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x45, 0x48, 0x4e));
    dark.setColor(QPalette::Midlight, QColor(0x3a, 0x3d, 0x42));
    dark.setColor(QPalette::Mid, QColor(0x24, 0x26, 0x29));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1b));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, highlight);
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, highlight.lighter(130));
    dark.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8f, 0x98));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x7a, 0x7f, 0x88));
    setPalette(dark);
}
