#ifndef VCORE_VAPPLICATION_H
#define VCORE_VAPPLICATION_H

#include <vcore/vcoreglobal.h>

#include <QApplication>
#include <QList>
#include <QPointer>

class VAppTheme;
class VAppTranslators;

// The host's application object: theme, translation registry and the list
// of widgets that want the theme-change event.
class VCORE_EXPORT VApplication : public QApplication
{
    Q_OBJECT
public:
    // Sent to every registered widget after the theme changed.
    enum { ThemeChangeEvent = 32778 };

    VApplication(int &argc, char **argv);
    ~VApplication() override;

    static VApplication *instance();

    VAppTheme *theme() const;
    VAppTranslators *translator() const;

    void addThemeChangeWidget(QWidget *widget);
    void removeThemeChangeWidget(QWidget *widget);

    // Switches the theme and sends ThemeChangeEvent to the registered widgets.
    void changeTheme(int preset);

private:
    VAppTheme *m_theme;
    VAppTranslators *m_translator;
    QList<QPointer<QWidget>> m_themeWidgets;
};

#endif
