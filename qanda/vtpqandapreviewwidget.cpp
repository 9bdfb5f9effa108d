/*
 * Runs a frameless preview window that paints its own title bar and shadow and stacks two web
 * views: one for the loading and error pages, one for the linked page. Load results and reload
 * requests decide which is on top, and one timer brings up the error page. The title bar, buttons
 * and page area are measured from contentRect(), which depends on whether the window is maximised
 * and a compositor runs. After a change to either, layoutViews() moves the views and update()
 * repaints. normalPos keeps the place to restore to, free of the shadow inset.
 */
#include "qanda/vtpqandapreviewwidget.h"

#include "qanda/vtpqandapreviewaccessible.h"
#include "qanda/vtpqandapreviewtitlebutton.h"
#include "qanda/vxcompositorwatch.h"

#include "webpane/vtransparentwebview.h"
#include "webpane/vxembeddedpages.h"
#include "webpane/vxfeedbackjsapi.h"
#include "webpane/vxpagetrust.h"
#include "webpane/vxviewrule.h"

#include <vcore/vdpiscale.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>
#include <vcore/vzefrostyle.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>

namespace {

// Shared by all preview windows. setLoadTimeouts() changes them, but a timer already running keeps
// its old interval.
int loadTimeoutMs = 10000;
int errorDelayMs = 3000;

// Lengths at the base density; each is scaled on its own.
constexpr double shadowMargin = 20;
// The normal size includes the 20-unit shadow band on each side, so the content is 720 by 540 of
// the 760 by 580.
constexpr double normalWidth = 760;
constexpr double normalHeight = 580;
constexpr double titleBarHeight = 32;
constexpr double iconSide = 34;
constexpr double titleTextLeft = 44;
// Must stay the sum of closeWidth and maxWidth (36 + 30 = 66): the title text and the drag area
// end where the maximise button begins.
constexpr double buttonsWidth = 66;
constexpr double closeWidth = 36;
constexpr double maxWidth = 30;
constexpr double buttonIconSide = 16;
constexpr double buttonIconLeft = 7;
constexpr double buttonIconTop = 8;

int dp(double length)
{
    return dpiScaledLength(length);
}

QString iconPath(const char *name)
{
    return QLatin1String(":/tellbox/qanda/icons/") + QLatin1String(name) + QLatin1String(".png");
}

QString closeImage(int state)
{
    switch (state) {
    case VTpQAndAPreviewWidget::ClosePressed:
        return iconPath("TitleCloseButton-down");
    case VTpQAndAPreviewWidget::CloseHovered:
        return iconPath("TitleCloseButton-hover");
    default:
        return iconPath("TitleCloseButton");
    }
}

// The picture comes from the set that matches maximized, so a hover state left from before a
// switch falls through to the plain one: MaxHovered on a maximised window gives
// TitleRestoreButton.
QString maxImage(int state, bool maximized)
{
    if (maximized) {
        switch (state) {
        case VTpQAndAPreviewWidget::RestorePressed:
            return iconPath("TitleRestoreButton-down");
        case VTpQAndAPreviewWidget::RestoreHovered:
            return iconPath("TitleRestoreButton-hover");
        default:
            return iconPath("TitleRestoreButton");
        }
    }
    switch (state) {
    case VTpQAndAPreviewWidget::MaxPressed:
        return iconPath("TitleMaxButton-down");
    case VTpQAndAPreviewWidget::MaxHovered:
        return iconPath("TitleMaxButton-hover");
    default:
        return iconPath("TitleMaxButton");
    }
}

QRect buttonIconRect(const QRect &button)
{
    return QRect(button.topLeft() + QPoint(dp(buttonIconLeft), dp(buttonIconTop)),
                 QSize(dp(buttonIconSide), dp(buttonIconSide)));
}

} // namespace

namespace {

// Only builds the window, which may start loading but stays invisible until showPreview() runs.
// The main window becomes its parent and so deletes it.
QWidget *createPreview(const QString &title, const QString &url, const QString &mode, QWidget *mainWindow)
{
    return new VTpQAndAPreviewWidget(title, url, mode, mainWindow);
}

void showPreview(QWidget *window, const QString &title, const QString &url, const QString &mode)
{
    auto *preview = qobject_cast<VTpQAndAPreviewWidget *>(window);
    if (!preview)
        return;
    preview->setUrl(url);
    preview->setMode(mode);
    preview->setTitle(title);
    preview->showPreview();
}

const VxFeedback::PreviewWindows windows = {&createPreview, &showPreview};

} // namespace

const VxFeedback::PreviewWindows *VTpQAndAPreviewWidget::previewWindows()
{
    return &windows;
}

VTpQAndAPreviewWidget::VTpQAndAPreviewWidget(const QString &title, const QString &url, const QString &mode,
                                             QWidget *mainWindow)
    : QWidget(mainWindow)
    , loadTimer(new QTimer(this))
    , title(title)
    , url(url)
    , mode(mode)
    , compositor(new VxCompositorWatch(this))
{
    // Read before the first normalSize() below, because the size depends on it.
    compositing = compositor->isRunning();
    connect(compositor, &VxCompositorWatch::runningChanged, this, &VTpQAndAPreviewWidget::onCompositingChanged);
    VTpQAndAPreviewAccessible::retainFactory();
    setWindowTitle(title);
    setProperty("qtspyName", QStringLiteral("VTpQAndAPreviewWidget"));
    // Qt::Dialog makes this a window of its own although it has a parent. Without a frame,
    // dragging and the title buttons are handled in this class.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, moves arrive only while a button is held, and the title buttons would not
    // show as hovered.
    setMouseTracking(true);

    mainView = new VTransparentWebView(this);
    mainBridge = new VxFeedbackJsApi(this, mainView, nullptr);
    auxView = new VTransparentWebView(this);
    VxPageTrust::allowEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::loading)));
    auxView->setUrl(QUrl(QLatin1String(VxEmbeddedPages::loading)));
    auxView->setContextMenuPolicy(Qt::NoContextMenu);
    auxBridge = new VxFeedbackJsApi(this, auxView, nullptr);

    stack = new QStackedLayout;
    // The order fixes the page numbers used from here on: 0 is the loading and error view, 1 the
    // linked page.
    stack->addWidget(auxView);
    stack->addWidget(mainView);
    stack->setCurrentIndex(0);
    // The window sizes itself; the views never ask it to.
    stack->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(stack);

    connect(auxBridge, &VxFeedbackJsApi::reloadView, this, &VTpQAndAPreviewWidget::onLoadStart);
    connect(mainBridge, &VxFeedbackJsApi::reloadView, this, &VTpQAndAPreviewWidget::onLoadStart);
    connect(mainView, &QWebView::loadFinished, this, &VTpQAndAPreviewWidget::onLoadFinished);
    connect(loadTimer, &QTimer::timeout, this, &VTpQAndAPreviewWidget::onLoadTimeout);

    mainView->setContextMenuPolicy(Qt::NoContextMenu);
    // Only what the views may show: the pane sends other sites to the
    // browser before they get here.
    if (VxViewRule::mayShow(mainView, QUrl(url)))
        mainView->setUrl(QUrl(url));

    // After the views: the window opens on its page, and Tab leads on from
    // it to the buttons.
    maxButton = new VTpQAndAPreviewTitleButton(VTpQAndAPreviewTitleButton::MaxRestore, this);
    closeTitleButton = new VTpQAndAPreviewTitleButton(VTpQAndAPreviewTitleButton::Close, this);
    // The mouse passes through these buttons to the window, so clicked comes from the keyboard or
    // from assistive technology.
    connect(maxButton, &QAbstractButton::clicked, this, [this] { setPreviewMaximized(!maximized); });
    connect(closeTitleButton, &QAbstractButton::clicked, this, &QWidget::close);
    for (const QKeySequence &keys : maximizeKeys()) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] { setPreviewMaximized(!maximized); });
    }

    resize(normalSize());
    layoutViews();

    // The timer runs even when the address was refused above, so the window then ends on the error
    // page instead of showing the loading page for ever.
    loadTimer->setSingleShot(true);
    loadTimer->start(loadTimeoutMs);
}

VTpQAndAPreviewWidget::~VTpQAndAPreviewWidget()
{
    // The views go with the QWidget base, and a view that stops a load on
    // its way out reports it: no slot of this half-destroyed object may run.
    disconnect(mainView, nullptr, this, nullptr);
    VTpQAndAPreviewAccessible::releaseFactory();
}

QList<QKeySequence> VTpQAndAPreviewWidget::maximizeKeys()
{
    return {QKeySequence(Qt::ALT | Qt::Key_F10), QKeySequence(Qt::Key_F11)};
}

void VTpQAndAPreviewWidget::setLoadTimeouts(int loadMs, int errorDelay)
{
    // Zero or a negative value brings back the default: (0, 50) gives 10000 and 50.
    loadTimeoutMs = loadMs > 0 ? loadMs : 10000;
    errorDelayMs = errorDelay > 0 ? errorDelay : 3000;
}

int VTpQAndAPreviewWidget::currentPage() const
{
    return stack->currentIndex();
}

void VTpQAndAPreviewWidget::setTitle(const QString &text)
{
    title = text;
    // What window lists and screen readers name the window by.
    setWindowTitle(text);
    update();
}

void VTpQAndAPreviewWidget::setUrl(const QString &text)
{
    // An address that is already set returns here, so asking for the same link again keeps the
    // page as it is. One the view may not show is dropped, and the old one stays.
    if (text == url || !VxViewRule::mayShow(mainView, QUrl(text)))
        return;
    url = text;
    mainView->stop();
    mainView->setUrl(QUrl(url));
    onLoadStart();
}

void VTpQAndAPreviewWidget::setMode(const QString &text)
{
    mode = text;
}

void VTpQAndAPreviewWidget::showPreview()
{
    // Brings back a minimised window before its size and place are set.
    showNormal();
    if (mode == QLatin1String("max"))
        maximizePreview();
    else
        restorePreview();
    // The click that asked for the preview went to the pane; without the
    // focus here, Escape would reach the main window instead.
    activateWindow();
}

void VTpQAndAPreviewWidget::setPreviewMaximized(bool maximize)
{
    if (maximize)
        maximizePreview();
    else
        restorePreview();
}

bool VTpQAndAPreviewWidget::hasShadow() const
{
    return !maximized && compositing;
}

QPoint VTpQAndAPreviewWidget::shadowInset() const
{
    // Without a compositor there is no band to paint, so the window shrinks by the margin on each
    // side and moves in by as much. That leaves the content where it would be with a shadow. A
    // stored place has this inset taken off, and it is added again when the window moves there.
    const int inset = !maximized && !compositing ? dp(shadowMargin) : 0;
    return QPoint(inset, inset);
}

QSize VTpQAndAPreviewWidget::normalSize() const
{
    const QPoint inset = shadowInset();
    return QSize(dp(normalWidth) - 2 * inset.x(), dp(normalHeight) - 2 * inset.y());
}

void VTpQAndAPreviewWidget::onCompositingChanged(bool running)
{
    if (running == compositing)
        return;
    // The content stays where it is; the window grows or loses the band
    // around it.
    const QPoint place = pos() - shadowInset();
    // Changed only after the old inset is taken off above. A window at (100, 100) whose compositor
    // stops becomes 720 by 540 at (120, 120); when it starts again, the window returns to 760 by
    // 580 at (100, 100).
    compositing = running;
    // A maximised window has neither band nor inset, so its size and place hold.
    if (!maximized) {
        resize(normalSize());
        move(place + shadowInset());
    }
    layoutViews();
    update();
}

void VTpQAndAPreviewWidget::onLoadTimeout()
{
    // Reached after both waits of the one timer: a load that takes too long and the pause after a
    // failed one. Stopping ends a load still under way, so that it does not go on behind the error
    // page.
    mainView->stop();
    VxPageTrust::showEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::error)));
}

void VTpQAndAPreviewWidget::onErrorTimeOut()
{
    VxPageTrust::showEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::error)));
}

void VTpQAndAPreviewWidget::onLoadStart()
{
    // Starting a running timer restarts it, so an error page still pending from an earlier failure
    // is put off.
    loadTimer->start(loadTimeoutMs);
    VxPageTrust::showEmbeddedPage(auxView, QUrl(QLatin1String(VxEmbeddedPages::loading)));
    mainView->load(QUrl(url));
    stack->setCurrentIndex(0);
}

void VTpQAndAPreviewWidget::onLoadFinished(bool result)
{
    loadTimer->stop();
    if (result) {
        stack->setCurrentIndex(1);
        layoutViews();
    } else {
        // A failure leaves the visible view alone for errorDelayMs before the error page comes. A
        // reload within that time restarts the timer and so forestalls it.
        loadTimer->start(errorDelayMs);
    }
}

// --- geometry -------------------------------------------------------------

QRect VTpQAndAPreviewWidget::contentRect() const
{
    // Covers both the maximised state and a desktop without a compositor: the content is then the
    // whole window.
    if (!hasShadow())
        return rect();
    const int margin = dp(shadowMargin);
    return rect().adjusted(margin, margin, -margin, -margin);
}

QRect VTpQAndAPreviewWidget::titleBarRect() const
{
    const QRect content = contentRect();
    return QRect(content.left(), content.top(), content.width(), dp(titleBarHeight));
}

QRect VTpQAndAPreviewWidget::iconRect() const
{
    // One row above the bar and one below its last: the icon is 34 px high.
    const QRect content = contentRect();
    return QRect(content.left(), content.top() - dp(1), dp(iconSide), dp(iconSide));
}

QRect VTpQAndAPreviewWidget::titleTextRect() const
{
    const QRect content = contentRect();
    // With a shadow at base density the content spans x from 20 to 740, so the text starts at 64
    // and ends at 740 - 66 = 674, 610 wide. The qMax keeps a very narrow window from giving a
    // negative width.
    const int left = content.left() + dp(titleTextLeft);
    const int right = content.left() + content.width() - dp(buttonsWidth);
    return QRect(left, content.top(), qMax(0, right - left), dp(titleBarHeight));
}

QRect VTpQAndAPreviewWidget::closeButtonRect() const
{
    const QRect content = contentRect();
    const int width = dp(closeWidth);
    // Uses left plus width, not right(), which in a QRect is one less than the edge: 20 + 720 - 36
    // = 704.
    return QRect(content.left() + content.width() - width, content.top(), width, dp(titleBarHeight));
}

QRect VTpQAndAPreviewWidget::maxButtonRect() const
{
    const QRect close = closeButtonRect();
    const int width = dp(maxWidth);
    return QRect(close.left() - width, close.top(), width, dp(titleBarHeight));
}

QRect VTpQAndAPreviewWidget::dragRect() const
{
    const QRect content = contentRect();
    return QRect(content.left(), content.top(), qMax(0, content.width() - dp(buttonsWidth)), dp(titleBarHeight));
}

QRect VTpQAndAPreviewWidget::pageRect() const
{
    return contentRect().adjusted(0, dp(titleBarHeight), 0, 0);
}

void VTpQAndAPreviewWidget::maximizePreview()
{
    // A second "max" in a row must not take the maximised corner for the
    // place to restore to; an unplaced window stays unplaced, so restoring
    // centres it.
    if (!maximized && !normalPos.isNull())
        normalPos = pos() - shadowInset();
    // Set only after the place was taken above: once maximised, shadowInset() is zero.
    maximized = true;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.topLeft());
        resize(area.size());
    }
    layoutViews();
    update();
}

void VTpQAndAPreviewWidget::restorePreview()
{
    // Cleared before normalSize() and shadowInset() are called, since both depend on it.
    maximized = false;
    resize(normalSize());
    if (!normalPos.isNull()) {
        move(normalPos + shadowInset());
        layoutViews();
        update();
        return;
    }
    VxApplication *app = VxApplication::instance();
    if (VxMainWindow *window = app ? app->findRelativeMainWindowX(this) : nullptr) {
        // (380, 290) is half of 760 by 580, so the middle of the full window, shadow included,
        // meets that of the main window: a centre at (960, 540) gives (580, 250). A place beyond
        // the left or top edge is pulled in to 0.
        QPoint place = window->geometry().center() - VZefroStyle::dpiScaledPoint(QPoint(380, 290));
        place.setX(qMax(0, place.x()));
        place.setY(qMax(0, place.y()));
        move(place + shadowInset());
        normalPos = place;
    }
    layoutViews();
    update();
}

void VTpQAndAPreviewWidget::layoutViews()
{
    // The margins keep the layout on the page area through every later
    // resize, wherever the resize comes from.
    const QRect page = pageRect();
    // QRect's right() and bottom() are the last pixels inside, hence the - 1: with a shadow at
    // base density, 760 - 739 - 1 = 20 and 580 - 559 - 1 = 20 remain.
    setContentsMargins(page.left(), page.top(), width() - page.right() - 1, height() - page.bottom() - 1);
    stack->setGeometry(page);
    // The stacked layout sizes only its current page, so without this the linked page would load
    // at an old size while hidden.
    mainView->setGeometry(page);
    updateTitleButtons();
}

void VTpQAndAPreviewWidget::updateTitleButtons()
{
    // A page may finish loading while the window is still being built.
    if (!maxButton || !closeTitleButton)
        return;
    maxButton->setGeometry(maxButtonRect());
    closeTitleButton->setGeometry(closeButtonRect());
    maxButton->raise();
    closeTitleButton->raise();
    // namedMaximized is the state last announced, so a layout that does not change it sends no
    // event.
    if (namedMaximized == maximized)
        return;
    namedMaximized = maximized;
    // "Maximize" became "Restore" or back: a reader on the button says so.
    maxButton->update();
    QAccessibleEvent renamed(maxButton, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

// --- painting -------------------------------------------------------------

const QImage &VTpQAndAPreviewWidget::image(const QString &path)
{
    // Each picture is read once. One that fails to load is kept as a null image and not tried
    // again.
    auto it = images.find(path);
    if (it == images.end())
        it = images.insert(path, QImage(path));
    return it.value();
}

void VTpQAndAPreviewWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(titleBarRect(), QColor(227, 227, 229));
    if (!title.isEmpty()) {
        painter.setPen(QColor(102, 102, 102));
        // Not a literal: the font cache keeps the family name after the
        // library is unloaded.
        painter.setFont(QFont(QString::fromLatin1("Microsoft YaHei"), 12));
        painter.drawText(titleTextRect(), Qt::AlignVCenter | Qt::AlignLeft, title);
    }
    painter.restore();

    painter.save();
    painter.setPen(Qt::NoPen);
    switch (hoverState) {
    case MaxPressed:
    case RestorePressed:
        painter.fillRect(maxButtonRect(), QColor(182, 189, 207));
        break;
    case MaxHovered:
    case RestoreHovered:
        painter.fillRect(maxButtonRect(), QColor(200, 207, 223));
        break;
    case ClosePressed:
        painter.fillRect(closeButtonRect(), QColor(179, 89, 69));
        break;
    case CloseHovered:
        painter.fillRect(closeButtonRect(), QColor(211, 105, 82));
        break;
    default:
        break;
    }
    const QImage &appIcon = image(QLatin1String(":/tellbox/qanda/icons/title-")
                                  + QCoreApplication::applicationName() + QLatin1String(".png"));
    if (!appIcon.isNull())
        painter.drawImage(iconRect(), appIcon);
    painter.drawImage(buttonIconRect(closeButtonRect()), image(closeImage(hoverState)));
    painter.drawImage(buttonIconRect(maxButtonRect()), image(maxImage(hoverState, maximized)));
    painter.restore();

    if (!hasShadow())
        return;
    // The corner pieces are twice the margin wide, reaching as far over the content as out of it,
    // so the shadow is painted last. At base density they are 40 square, and the edges between
    // them fill 760 - 80 = 680 across and 580 - 80 = 500 down.
    const int s2 = 2 * dp(shadowMargin);
    const int w = width();
    const int h = height();
    const QString shadow = QStringLiteral(":/tellbox/qanda/shadow/");
    painter.drawImage(QRect(0, 0, s2, s2), image(shadow + QLatin1String("lefttop.png")));
    painter.drawImage(QRect(w - s2, 0, s2, s2), image(shadow + QLatin1String("righttop.png")));
    painter.drawImage(QRect(0, h - s2, s2, s2), image(shadow + QLatin1String("leftbottom.png")));
    painter.drawImage(QRect(w - s2, h - s2, s2, s2), image(shadow + QLatin1String("rightbottom.png")));
    painter.drawImage(QRect(s2, 0, w - 2 * s2, s2), image(shadow + QLatin1String("top.png")));
    painter.drawImage(QRect(s2, h - s2, w - 2 * s2, s2), image(shadow + QLatin1String("bottom.png")));
    painter.drawImage(QRect(0, s2, s2, h - 2 * s2), image(shadow + QLatin1String("left.png")));
    painter.drawImage(QRect(w - s2, s2, s2, h - 2 * s2), image(shadow + QLatin1String("right.png")));
}

// --- mouse and keys -------------------------------------------------------

void VTpQAndAPreviewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        leftPressed = true;
        const QPoint at = mapFromGlobal(event->globalPos());
        if (closeButtonRect().contains(at)) {
            // Pressing only marks the button; the action waits for the release over it.
            hoverState = ClosePressed;
        } else if (maxButtonRect().contains(at)) {
            hoverState = maximized ? RestorePressed : MaxPressed;
        } else if (!maximized && dragRect().contains(at)) {
            hoverState = Dragging;
            dragStartCursorPos = event->globalPos();
            dragStartGeometry = geometry();
        }
    }
    update();
}

void VTpQAndAPreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!maximized && hoverState == Dragging && leftPressed) {
        // Start place plus the cursor's whole way, so skipped moves lose nothing: a window at
        // (200, 150), pressed at (500, 300) and pulled to (530, 310), goes to (230, 160).
        const QPoint place = dragStartGeometry.topLeft() + (event->globalPos() - dragStartCursorPos);
        move(place);
        // A dragged window counts as placed, so restoring brings it back here instead of centring
        // it.
        normalPos = place - shadowInset();
        return;
    }
    if (leftPressed) {
        // A pressed button stays pressed while the cursor is off it.
        update();
        return;
    }
    const QPoint at = mapFromGlobal(event->globalPos());
    hoverState = NoHover;
    if (closeButtonRect().contains(at))
        hoverState = CloseHovered;
    else if (maxButtonRect().contains(at))
        hoverState = maximized ? RestoreHovered : MaxHovered;
    update();
}

void VTpQAndAPreviewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    leftPressed = false;
    const QPoint at = mapFromGlobal(event->globalPos());
    // Kept aside because the state is cleared before the action. The release must land on the
    // button that was pressed; elsewhere it only ends the press.
    const int pressed = hoverState;
    hoverState = NoHover;
    if (pressed == RestorePressed && maxButtonRect().contains(at))
        restorePreview();
    else if (pressed == MaxPressed && maxButtonRect().contains(at))
        maximizePreview();
    else if (pressed == ClosePressed && closeButtonRect().contains(at))
        close();
    update();
}

void VTpQAndAPreviewWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Takes in the whole bar except its buttons and works on a maximised window too, unlike a
    // drag.
    if (event->button() == Qt::LeftButton && dragRect().contains(mapFromGlobal(event->globalPos()))) {
        if (maximized)
            restorePreview();
        else
            maximizePreview();
    }
    // Counts as a further press, as in any widget.
    QWidget::mouseDoubleClickEvent(event);
}

void VTpQAndAPreviewWidget::leaveEvent(QEvent *event)
{
    // A drag or a pressed button outlives the cursor running ahead of the
    // window; the release settles it.
    if (!leftPressed) {
        hoverState = NoHover;
        update();
    }
    QWidget::leaveEvent(event);
}

void VTpQAndAPreviewWidget::keyPressEvent(QKeyEvent *event)
{
    // Keys that the focused child leaves unhandled come up to this window, so Escape closes it
    // from there too.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    event->ignore();
}

void VTpQAndAPreviewWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->ignore();
}
