#include <vcore/vpopupwidget.h>

#include "vcoreaccessiblefactory.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A popup draws its own border. Without the hint some platforms add a frame
// and place the contents off the requested point by its width.
Qt::WindowFlags popupFlags(Qt::WindowFlags flags)
{
    return flags.testFlag(Qt::Window) ? flags | Qt::FramelessWindowHint : flags;
}

} // namespace

VPopupWidget::VPopupWidget(QWidget *parent, int popupType, Qt::WindowFlags flags)
    : QWidget(parent, popupFlags(flags))
    , m_popupType(popupType)
{
    VCoreAccessibleFactory::registerUnderNewId(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

VPopupWidget::~VPopupWidget()
{
    if (m_ownerWindow)
        m_ownerWindow->removeEventFilter(this);
    // Deleted while exec() waits (with its parent, say): let exec() return.
    if (m_loop)
        m_loop->quit();
}

int VPopupWidget::popupType() const
{
    return m_popupType;
}

void VPopupWidget::setContentWidget(QWidget *content)
{
    if (content == m_content.data())
        return;
    // The old content stays our child; whoever made it decides its fate.
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
    }
    m_content = content;
    if (!content)
        return;
    if (content->parentWidget() != this)
        content->setParent(this);
    layout()->addWidget(content);
    content->show();
}

QWidget *VPopupWidget::contentWidget() const
{
    return m_content.data();
}

int VPopupWidget::exec(QWidget *relative, const QPoint &globalPos)
{
    if (m_loop)
        return 0;
    popup(relative, globalPos);
    if (!isVisible())
        return 0;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    return 0;
}

void VPopupWidget::popup(QWidget *relative, const QPoint &globalPos)
{
    Q_EMIT aboutToShow();
    adjustSize();

    QScreen *screen = relative ? relative->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint pos = globalPos;
    if (screen) {
        const QRect available = screen->availableGeometry();
        pos.setX(qMax(available.left(), qMin(pos.x(), available.right() + 1 - width())));
        pos.setY(qMax(available.top(), qMin(pos.y(), available.bottom() + 1 - height())));
    }
    move(pos);
    // Opening a popup moves the window system's focus off the window below
    // it (the popup takes it, or grabs the keyboard), and it comes back
    // while the popup is open. Qt reports each such move to assistive
    // technology as that window being activated, and a screen reader reads
    // its title again in the middle of the popup. That window stays the
    // active one throughout: the moves are no news.
    QWidget *owner = relative ? relative->window() : (parentWidget() ? parentWidget()->window() : nullptr);
    if (windowType() == Qt::Popup && owner && owner != this && owner->windowHandle() && !m_ownerWindow) {
        m_ownerWindow = owner->windowHandle();
        m_ownerWindow->installEventFilter(this);
    }
    show();
    activateWindow();
    if (m_content)
        m_content->setFocus(Qt::PopupFocusReason);
}

QPoint VPopupWidget::getWidgetGlobalBottomLeftPos(QWidget *widget)
{
    // The point just below the widget, so that a popup there leaves it
    // uncovered.
    return widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QPoint();
}

bool VPopupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ownerWindow.data() && isVisible()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        return true;
    return QWidget::eventFilter(watched, event);
}

void VPopupWidget::hideEvent(QHideEvent *event)
{
    if (m_ownerWindow) {
        m_ownerWindow->removeEventFilter(this);
        m_ownerWindow = nullptr;
    }
    Q_EMIT aboutToHide();
    if (m_loop)
        m_loop->quit();
    QWidget::hideEvent(event);
}

void VPopupWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VPopupWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    paintContentBase(&painter);
}

void VPopupWidget::paintContentBase(QPainter *painter) const
{
    if (m_content && !m_content->isHidden())
        painter->fillRect(m_content->geometry(), m_content->palette().brush(QPalette::Base));
}
