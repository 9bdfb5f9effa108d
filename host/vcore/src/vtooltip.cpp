/*
 * Builds a rich-text tip from separate plain-text parts, shows it through QToolTip and remembers
 * its title, text and shortcut in one process-wide record. The record is written before the check
 * for a GUI, so the getters can answer even where nothing can be drawn. Hiding a tip leaves the
 * record as it was.
 */
#include <vcore/vtooltip.h>

#include <QApplication>
#include <QToolTip>

namespace {

struct LastToolTip
{
    QString title;
    QString text;
    QString shortcut;
};

LastToolTip &lastToolTip()
{
    static LastToolTip last;
    return last;
}

} // namespace

void VToolTip::showText(const QPoint &pos, const QString &title, const QString &text, const QString &shortcut,
                        const QString &iconPath, int flags, const QString &helpText, QWidget *widget,
                        const QRect &rect)
{
    Q_UNUSED(flags)
    lastToolTip().title = title;
    lastToolTip().text = text;
    lastToolTip().shortcut = shortcut;

    QString html = QStringLiteral("<qt>");
    // Each part is escaped before it enters the markup, so a title such as A<B shows as typed
    // instead of opening a tag. An empty optional part leaves no brackets or blank line behind.
    if (!iconPath.isEmpty())
        html += QStringLiteral("<img src=\"%1\"/> ").arg(iconPath.toHtmlEscaped());
    html += QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    if (!shortcut.isEmpty())
        html += QStringLiteral(" (%1)").arg(shortcut.toHtmlEscaped());
    if (!text.isEmpty())
        html += QStringLiteral("<br/>") + text.toHtmlEscaped();
    if (!helpText.isEmpty())
        html += QStringLiteral("<br/><i>%1</i>").arg(helpText.toHtmlEscaped());
    html += QStringLiteral("</qt>");

    // Scripts may ask for the last tip of a process without a GUI.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QToolTip::showText(pos, html, widget, rect);
}

void VToolTip::hideText()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QToolTip::hideText();
}

QString VToolTip::lastTitle()
{
    return lastToolTip().title;
}

QString VToolTip::lastText()
{
    return lastToolTip().text;
}

QString VToolTip::lastShortcut()
{
    return lastToolTip().shortcut;
}
