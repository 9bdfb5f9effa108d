#ifndef ZEFROAPP_SAMPLEAPPLICATION_H
#define ZEFROAPP_SAMPLEAPPLICATION_H

#include <vcore/vxapplication.h>

// The sample host's application object: which of the three programs it
// is, and its light or dark theme.
class SampleApplication : public VxApplication
{
    Q_OBJECT
public:
    SampleApplication(int &argc, char **argv);
    ~SampleApplication() override;

    static SampleApplication *instance();

    // Makes the application stand for a screen scaled by factor, as a
    // desktop does: lengths through dpiScaled and point sizes through the
    // logical DPI alike. Call before the application object exists. A
    // factor of 0 takes the scale from QT_FONT_DPI when set, else 1.
    static void prepareScreenScale(double factor);

    // Installs the host's own translation for the translator's language,
    // "zefroapp.qm" from translationDirectory(); false when there is none.
    static bool installTranslation();
    // "<prefix>/share/zefro/mui", beside the program's bin directory.
    static QString translationDirectory();

    // "zefro", "prezo" or "tabu": sets the application name, display name
    // and icon.
    void setProgram(const QString &appName);
    QString productTitle() const;

    // Switches the host theme and, with it, the widget palette.
    void setDarkTheme(bool dark);
};

#endif
