#ifndef VCORE_VTOOLTIP_H
#define VCORE_VTOOLTIP_H

#include <vcore/vcoreglobal.h>

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The host's rich tool tip: a bold title, a description, and optional
// shortcut, help text and picture.
class VCORE_EXPORT VToolTip
{
public:
    static void showText(const QPoint &pos, const QString &title, const QString &text,
                         const QString &shortcut, const QString &iconPath, int flags,
                         const QString &helpText, QWidget *widget, const QRect &rect);
    static void hideText();

    // What the last showText() call showed (title, text and shortcut), for
    // scripts.
    static QString lastTitle();
    static QString lastText();
    static QString lastShortcut();
};

#endif
