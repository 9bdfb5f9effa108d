#ifndef VCORE_VAPPTHEME_H
#define VCORE_VAPPTHEME_H

#include <vcore/vthemeinfo.h>

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPair>

// The application's current theme: its description and the colours that
// host classes draw with, looked up by class and property name.
class VCORE_EXPORT VAppTheme : public QObject
{
    Q_OBJECT
public:
    enum Preset { Light, Dark };

    explicit VAppTheme(QObject *parent = nullptr);
    ~VAppTheme() override;

    static VThemeInfo presetInfo(Preset preset);

    void getThemeInfo(VThemeInfo *info) const;
    VThemeInfo themeInfo() const;
    bool isDark() const;

    // Switches to a preset: replaces the description and the colour table.
    void setPreset(Preset preset);
    void setThemeInfo(const VThemeInfo &info);

    QColor color(const QString &className, const QString &property) const;
    void setColor(const QString &className, const QString &property, const QColor &color);

Q_SIGNALS:
    void themeChanged();

private:
    VThemeInfo m_info;
    QHash<QPair<QString, QString>, QColor> m_colors;
};

#endif
