/*
 * A document tab bar that keeps room at its right end for a search widget made by a VCommand.
 * setCommandSearch() obtains the widget, the size hints grow to hold it, tabSizeHint() narrows the
 * tabs to leave its room free, and placeSearchWidget() puts it back at the edge after a resize or
 * a new tab layout. The bar deletes the widget when the command is replaced or destroyed, or when
 * the bar itself goes. The background follows the application's theme events.
 */
#include <vcore/vdoctabbarex.h>


#include <vcore/vapplication.h>
#include <vcore/vcommand.h>
#include <vcore/vdpiscale.h>
#include <vcore/vdrawhelpfunc.h>

#include <QEvent>
#include <QResizeEvent>
#include <QVector>

#include <algorithm>

namespace {

// Room between the search widget and the bar's right edge.
int searchMargin()
{
    return dpiScaledLength(6);
}

} // namespace

VDocTabbarEx::VDocTabbarEx(QWidget *parent)
    : QTabBar(parent)
{
    setDocumentMode(true);
    setTabsClosable(true);
    setMovable(true);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    // Has Qt fill the bar with the palette's window colour, the one applyTheme() sets.
    setAutoFillBackground(true);
    applyTheme();
    if (VApplication *app = VApplication::instance())
        app->addThemeChangeWidget(this);
}

VDocTabbarEx::~VDocTabbarEx()
{
    if (VApplication *app = VApplication::instance())
        app->removeThemeChangeWidget(this);
    delete m_searchWidget;
}

void VDocTabbarEx::setCommandSearch(VCommand *command)
{
    // Otherwise the old command's destroyed() would later delete the widget of the new one.
    if (m_searchCommand)
        disconnect(m_searchCommand, nullptr, this, nullptr);
    delete m_searchWidget;
    m_searchCommand = command;
    if (command) {
        // May be null, as in VCommand's own implementation; the bar then has a command but no
        // widget.
        m_searchWidget = command->createPocketWidget(this);
        // The widget's code may live in a library that goes away with the
        // command, so the widget must not outlive it.
        connect(command, &QObject::destroyed, this, [this] {
            delete m_searchWidget;
            updateGeometry();
            Q_EMIT commandSearchChanged();
        });
    }
    if (m_searchWidget) {
        // The command may have made the widget under another parent. setParent() hides a widget,
        // so show() has to follow it.
        if (m_searchWidget->parentWidget() != this)
            m_searchWidget->setParent(this);
        m_searchWidget->show();
        placeSearchWidget();
    }
    // Lays the tabs out again around the new widget.
    setElideMode(elideMode());
    updateGeometry();
    Q_EMIT commandSearchChanged();
}

VCommand *VDocTabbarEx::commandSearch() const
{
    return m_searchCommand;
}

QWidget *VDocTabbarEx::commandSearchWidget() const
{
    return m_searchWidget;
}

QSize VDocTabbarEx::sizeHint() const
{
    return withSearchWidget(QTabBar::sizeHint());
}

QSize VDocTabbarEx::minimumSizeHint() const
{
    return withSearchWidget(QTabBar::minimumSizeHint());
}

QSize VDocTabbarEx::withSearchWidget(QSize size) const
{
    if (m_searchWidget) {
        // The 2 leaves one pixel above and below once the widget is centred.
        size.setHeight(qMax(size.height(), m_searchWidget->height() + 2));
        size.setWidth(size.width() + m_searchWidget->width() + 2 * searchMargin());
    }
    return size;
}

bool VDocTabbarEx::event(QEvent *event)
{
    if (event->type() == static_cast<QEvent::Type>(VApplication::ThemeChangeEvent))
        applyTheme();
    return QTabBar::event(event);
}

void VDocTabbarEx::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    placeSearchWidget();
}

void VDocTabbarEx::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    placeSearchWidget();
}

// Caps the width of long tabs so that the row fits beside the search widget. Without a widget, or
// when the tabs fit anyway, Qt's own size stands.
QSize VDocTabbarEx::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (!m_searchWidget)
        return size;
    const int room = width() - m_searchWidget->width() - 2 * searchMargin();
    QVector<int> widths;
    widths.reserve(count());
    int total = 0;
    for (int i = 0; i < count(); ++i) {
        // Asks the base class: calling this override for each tab would recurse without end.
        widths += QTabBar::tabSizeHint(i).width();
        total += widths.last();
    }
    if (room <= 0 || total <= room)
        return size;
    // Short tabs keep their width; the long ones share the rest equally.
    std::sort(widths.begin(), widths.end());
    // For room 500 and widths 100, 150 and 400 the shares are 166, 200 and 250: the first two fit
    // and leave 250, which becomes the cap for the third. As the total exceeds the room, some tab
    // always exceeds its share, so the loop does set a cap.
    int left = room;
    int cap = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const int share = left / (widths.size() - i);
        if (widths.at(i) > share) {
            cap = share;
            break;
        }
        left -= widths.at(i);
    }
    // Below this a tab shows too little of its title; the bar scrolls instead.
    cap = qMax(cap, dpiScaledLength(90));
    size.setWidth(qMin(size.width(), cap));
    return size;
}

void VDocTabbarEx::placeSearchWidget()
{
    if (!m_searchWidget)
        return;
    const QSize size = m_searchWidget->size();
    m_searchWidget->move(width() - size.width() - searchMargin(), (height() - size.height()) / 2);
    // Tabs and scroll buttons are children too; the box stays on top.
    m_searchWidget->raise();
}

void VDocTabbarEx::applyTheme()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VDrawHelpFunc::getColorFromTheme(QStringLiteral("VDocTabbarEx"),
                                                                        QStringLiteral("background"),
                                                                        palette.color(QPalette::Window)));
    setPalette(palette);
}
