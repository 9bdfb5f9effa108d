// The Find Commands box is one widget whose states, input events and
// painting share every field: the state decides what is drawn and drawing
// decides where a click lands. Split across classes, each would reach into
// the other's state, so it stays one file, longer than the others.

#include "cmdsearch/vxtabbarqandawidget.h"

#include "cmdsearch/vmenuwidgetex.h"
#include "cmdsearch/vxcommandsearch.h"
#include "cmdsearch/vxtabbarmorehelpcommand.h"
#include "cmdsearch/vxtabbarqandaaccessible.h"
#include "cmdsearch/vxtabbarnomatchwidget.h"
#include "cmdsearch/vxtabbarqandalineedit.h"

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vcommands.h>
#include <vcore/vdpiscale.h>
#include <vcore/vinfocollector.h>
#include <vcore/vlistcommand.h>
#include <vcore/vmdiarea.h>
#include <vcore/vpopupwidgetex.h>
#include <vcore/vtooltip.h>
#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMetaType>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

bool useLargeImages()
{
    return dpiScaled(1.0) > 1.0;
}

QString tabbarImage(const QString &baseName)
{
    return QStringLiteral(":/tellbox/qanda/tabbar/%1_%2.png")
        .arg(baseName, useLargeImages() ? QStringLiteral("32") : QStringLiteral("16"));
}

// The box repaints ten times a second while it searches: decode each
// picture once. The cache is the library's own, so it goes when it unloads.
const QImage &tabbarPicture(const QString &baseName)
{
    static QHash<QString, QImage> pictures;
    const QString path = tabbarImage(baseName);
    auto it = pictures.find(path);
    if (it == pictures.end())
        it = pictures.insert(path, QImage(path));
    return it.value();
}

QFont boxFont()
{
    // Not a literal: the font cache keeps the family name after the library
    // is unloaded.
    return QFont(QString::fromLatin1("Microsoft YaHei"), 9);
}

VxMainWindow *mainWindowOf(QWidget *widget)
{
    VxApplication *app = VxApplication::instance();
    return app ? app->findRelativeMainWindowX(widget) : nullptr;
}

// Where the caret goes in a document: the part of it that had the focus
// last, else its first part that takes the focus.
QWidget *focusTargetIn(QWidget *document)
{
    QWidget *last = document->focusWidget();
    if (last && last != document)
        return last;
    const QList<QWidget *> parts = document->findChildren<QWidget *>();
    for (QWidget *part : parts) {
        if ((part->focusPolicy() & Qt::TabFocus) && part->isVisible() && part->isEnabled())
            return part;
    }
    return document;
}

QString resultCountText(int count)
{
    return count == 1 ? QObject::tr("1 result") : QObject::tr("%1 results").arg(count);
}

} // namespace

VxTabbarQAndAWidget::VxTabbarQAndAWidget(QWidget *parent)
    : VToolButton(parent)
{
    qRegisterMetaType<QList<VCommand *>>("QList<VCommand*>");

    m_moreHelp = new VxTabbarMoreHelpCommand(this, this);
    m_collector = new VInfoCollector;

    setProperty("qtspyName", QStringLiteral("VxTabbarQAndAWidget"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setMouseTracking(true);
    setFixedWidth(dpiScaledLength(166));
    setFixedHeight(dpiScaledLength(26));

    connect(this, &VxTabbarQAndAWidget::searchDone, this, &VxTabbarQAndAWidget::onSearchDone);
    connect(m_moreHelp.data(), &VxTabbarMoreHelpCommand::triggered, this, &VxTabbarQAndAWidget::onMoreHelpTriggered);

    m_delaySearchTimer.setSingleShot(true);
    m_delaySearchTimer.setInterval(1000);
    connect(&m_delaySearchTimer, &QTimer::timeout, this, &VxTabbarQAndAWidget::onDelaySearchTimeout);
    m_animationTimer.setSingleShot(false);
    m_animationTimer.setInterval(100);
    connect(&m_animationTimer, &QTimer::timeout, this, &VxTabbarQAndAWidget::onAnimationTimeout);

    if (VApplication *app = VApplication::instance()) {
        refreshThemeInfo();
        app->addThemeChangeWidget(this);
    }

    m_moreHelp->setIcon(QIcon(tabbarImage(QStringLiteral("search_normal"))));

    VxTabbarQAndAAccessible::retainFactory();
    hookActivationCommand();
}

VxTabbarQAndAWidget::~VxTabbarQAndAWidget()
{
    delete m_moreHelp.data();
    delete m_collector.data();
    VxTabbarQAndAAccessible::releaseFactory();
}

QString VxTabbarQAndAWidget::activationCommandId()
{
    return QStringLiteral("FindCommands");
}

QKeySequence VxTabbarQAndAWidget::activationShortcut() const
{
    return m_activationCommand ? m_activationCommand->shortcut() : QKeySequence();
}

void VxTabbarQAndAWidget::hookActivationCommand()
{
    VxMainWindow *window = mainWindowOf(this);
    VCommands *registry = window ? window->commands() : nullptr;
    VCommand *command = registry ? registry->command(activationCommandId()) : nullptr;
    if (command == m_activationCommand.data())
        return;
    disconnect(m_activationConnection);
    m_activationCommand = command;
    if (command)
        m_activationConnection = connect(command, &VCommand::triggered, this, &VxTabbarQAndAWidget::activate);
}

void VxTabbarQAndAWidget::activate()
{
    if (!isVisible() || !isEnabled())
        return;
    // Asked for anew: the keyword comes up selected.
    m_typingResumed = false;
    switch (m_state) {
    case Idle:
    case ShowKeyword:
        startEditing(true);
        update();
        break;
    case Editing:
        if (m_lineEdit->hasFocus()) {
            // No focus change for the reader to follow: say where the key
            // led all the same.
            QAccessibleEvent focus(m_lineEdit.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        } else {
            m_lineEdit->setFocus(Qt::ShortcutFocusReason);
        }
        m_lineEdit->selectAll();
        break;
    default:
        // A search is under way; a click does nothing then either.
        break;
    }
}

void VxTabbarQAndAWidget::returnFocus()
{
    QWidget *target = m_focusBefore.data();
    if (target && (!target->isVisible() || !target->isEnabled() || target->window() != window()))
        target = nullptr;
    if (!target) {
        VxMainWindow *mainWindow = mainWindowOf(this);
        VMdiArea *area = mainWindow ? mainWindow->getMdiArea() : nullptr;
        if (QWidget *document = area ? area->currentDocument() : nullptr)
            target = focusTargetIn(document);
    }
    m_typingResumed = false;
    // Either way the entry loses the focus, which ends editing.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else if (m_lineEdit)
        m_lineEdit->clearFocus();
}

void VxTabbarQAndAWidget::applyAccessibleTexts()
{
    if (!m_lineEdit)
        return;
    m_lineEdit->setAccessibleName(QObject::tr("Find Commands"));
    m_lineEdit->setAccessibleDescription(QObject::tr("Enter a feature name to find relative commands."));
}

void VxTabbarQAndAWidget::refreshThemeInfo()
{
    VApplication *app = VApplication::instance();
    if (!app || !app->theme())
        return;
    m_themeInfo.clear();
    app->theme()->getThemeInfo(&m_themeInfo);
}

QRect VxTabbarQAndAWidget::contentRect() const
{
    return rect().adjusted(0, 0, 0, -dpiScaledLength(3));
}

QRect VxTabbarQAndAWidget::textRect() const
{
    return contentRect().adjusted(dpiScaledLength(22), 0, -dpiScaledLength(7), 0);
}

QRect VxTabbarQAndAWidget::editRect() const
{
    return contentRect().adjusted(dpiScaledLength(22), 0, -dpiScaledLength(28), 0);
}

QRect VxTabbarQAndAWidget::searchButtonRect() const
{
    const QRect content = contentRect();
    QRect button(0, 0, dpiScaledLength(16), dpiScaledLength(16));
    button.moveCenter(content.center());
    button.moveRight(static_cast<int>(content.right() - dpiScaled(12)));
    return button;
}

void VxTabbarQAndAWidget::startEditing(bool byClick)
{
    if (byClick) {
        reportUsage(QStringList{QStringLiteral("1")});
        m_typingResumed = false;
    }

    // Where Escape takes the user back to.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == window() && focus != this && !isAncestorOf(focus))
        m_focusBefore = focus;

    const QRect area = editRect();
    if (!m_lineEdit) {
        m_lineEdit = new VxTabbarQAndALineEdit(this);
        m_lineEdit->setFont(boxFont());
        m_lineEdit->setReadOnly(false);
        m_lineEdit->setAcceptDrops(false);
        m_lineEdit->setFrame(false);
        // The box is painted behind the entry and has to show through it.
        QPalette pal = m_lineEdit->palette();
        pal.setBrush(QPalette::Base, QBrush(QColor(255, 0, 0, 0)));
        m_lineEdit->setPalette(pal);

        connect(m_lineEdit.data(), &VxTabbarQAndALineEdit::focusIn, this, &VxTabbarQAndAWidget::onLineEditFocusIn);
        connect(m_lineEdit.data(), &VxTabbarQAndALineEdit::focusOut, this, &VxTabbarQAndAWidget::onLineEditFocusOut);
        connect(m_lineEdit.data(), &QLineEdit::returnPressed, this, &VxTabbarQAndAWidget::onSearchClicked);
        connect(m_lineEdit.data(), &QLineEdit::textChanged, this, &VxTabbarQAndAWidget::onTextChanged);
        m_lineEdit->installEventFilter(this);
        m_lineEdit->setFixedHeight(area.height());
        m_lineEdit->setFixedWidth(area.width());
        applyAccessibleTexts();
    }
    // Editing before the entry takes the focus: its focus-in must not start
    // editing a second time, which would select the text before a screen
    // reader hears that the entry has the focus.
    setState(Editing);
    showLineEdit(area);
}

void VxTabbarQAndAWidget::showLineEdit(const QRect &area)
{
    m_lineEdit->resize(area.size());
    m_lineEdit->move(area.topLeft());
    m_lineEdit->setVisible(true);
    m_lineEdit->setEnabled(true);
    m_lineEdit->setFocus();
    if (m_typingResumed) {
        m_lineEdit->deselect();
        m_lineEdit->end(false);
    } else {
        m_lineEdit->selectAll();
    }
}

void VxTabbarQAndAWidget::parkLineEdit()
{
    // Moved out of the painted box instead of hidden: hiding would take the
    // focus away and end editing while the search still runs.
    m_lineEdit->move(rect().bottomRight());
}

void VxTabbarQAndAWidget::reportUsage(const QStringList &values)
{
    if (!m_collector)
        return;
    QStringList record;
    record << QStringLiteral("dm=%1").arg(QStringLiteral("/zefro/client/app"));
    record << QStringLiteral("action=%1").arg(QStringLiteral("cmdsearch"));
    record << QStringLiteral("pnum=%1").arg(values.size() + 4);
    for (int i = 0; i < values.size(); ++i)
        record << QStringLiteral("p%1=%2").arg(QString::number(i + 4), values.at(i));
    m_collector->sendinfo(record, QStringLiteral("D1S1E1"));
}

void VxTabbarQAndAWidget::onSearchClicked()
{
    if (!m_lineEdit || m_state != Editing)
        return;
    // One search per user action: Enter or the button within the second
    // after the last key would otherwise search a second time.
    startSearch(false);
}

void VxTabbarQAndAWidget::startSearch(bool byPause)
{
    m_delaySearchTimer.stop();
    m_typingResumed = false;
    m_searchByPause = byPause;
    setKeyword(m_lineEdit->text().trimmed());
    parkLineEdit();
    setState(Searching);
    m_animationTimer.start();
    update();
    QMetaObject::invokeMethod(this, "doSearch", Qt::QueuedConnection);
}

QString VxTabbarQAndAWidget::shownKeyword() const
{
    return m_state == Searching || m_state == ShowKeyword ? m_keyword : QString();
}

void VxTabbarQAndAWidget::setState(int state)
{
    if (state == m_state)
        return;
    const QString shownBefore = shownKeyword();
    QAccessible::State changed;
    changed.busy = (m_state == Searching) != (state == Searching);
    changed.pressed = (m_state == Editing) != (state == Editing);
    m_state = state;
    QAccessibleStateChangeEvent stateEvent(this, changed);
    QAccessible::updateAccessibility(&stateEvent);
    if (shownKeyword() != shownBefore) {
        QAccessibleValueChangeEvent valueEvent(this, shownKeyword());
        QAccessible::updateAccessibility(&valueEvent);
    }
}

void VxTabbarQAndAWidget::setKeyword(const QString &keyword)
{
    const QString shownBefore = shownKeyword();
    m_keyword = keyword;
    if (shownKeyword() != shownBefore) {
        QAccessibleValueChangeEvent valueEvent(this, shownKeyword());
        QAccessible::updateAccessibility(&valueEvent);
    }
}

void VxTabbarQAndAWidget::doSearch()
{
    if (m_keyword.isEmpty()) {
        Q_EMIT searchDone();
        return;
    }
    reportUsage(QStringList{QStringLiteral("2"), m_keyword});

    QList<VCommand *> result;
    if (VxCommandSearch *engine = VxCommandSearch::instance())
        engine->search(m_keyword, result, this);

    Q_EMIT searchDone();
    QMetaObject::invokeMethod(this, "showCmds", Q_ARG(QList<VCommand *>, result));
}

void VxTabbarQAndAWidget::onSearchDone()
{
    setState(m_keyword.isEmpty() ? Idle : ShowKeyword);
    m_animationTimer.stop();
    update();
}

void VxTabbarQAndAWidget::onDelaySearchTimeout()
{
    if (!m_lineEdit || !m_lineEdit->hasFocus() || m_lineEdit->text().isEmpty() || m_state != Editing)
        return;
    startSearch(true);
}

void VxTabbarQAndAWidget::onAnimationTimeout()
{
    if (m_angle >= 0 && m_angle < 360)
        m_angle += 10;
    else
        m_angle = 0;
    update();
}

void VxTabbarQAndAWidget::onTextChanged(const QString &text)
{
    Q_UNUSED(text)
    // The trim as the entry gains the focus is no edit: it would search
    // again a second after the popup gave the focus back.
    if (!m_entryTakingFocus)
        m_delaySearchTimer.start();
}

void VxTabbarQAndAWidget::onLineEditFocusIn()
{
    m_entryTakingFocus = false;
    if (m_lineEdit) {
        const QString text = m_lineEdit->text().trimmed();
        if (!text.isEmpty())
            setKeyword(text);
    }
    if (m_state == Idle || m_state == ShowKeyword)
        startEditing(false);
    update();
}

void VxTabbarQAndAWidget::onLineEditFocusOut()
{
    // A press on the search button takes the focus first; the release
    // still has to find the box editing.
    if (!m_lineEdit || m_state != Editing || m_searchIconPressed)
        return;
    const QString text = m_lineEdit->text().trimmed();
    if (!text.isEmpty()) {
        setKeyword(text);
        setState(ShowKeyword);
    } else {
        setState(Idle);
    }
    m_animationTimer.stop();
    parkLineEdit();
    update();
}

void VxTabbarQAndAWidget::onMoreHelpTriggered(const QString &key)
{
    reportUsage(QStringList{QStringLiteral("4"), key});
}

void VxTabbarQAndAWidget::showCmds(const QList<VCommand *> &cmds)
{
    VPopupWidgetEx *popup = new VPopupWidgetEx(this, 4, Qt::Popup);
    VListCommand *list = new VListCommand(this, nullptr);
    for (VCommand *cmd : cmds) {
        if (cmd != m_moreHelp.data())
            list->addSubCommand(cmd);
    }

    // A reader names the window the focus enters, then the row that has
    // the focus; a reader that names the focused list instead gets the
    // same count from the menu.
    QWidget *content = nullptr;
    if (list->count() > 0) {
        VMenuWidgetEx *menu = new VMenuWidgetEx(list, popup);
        menu->setProperty("searchkeyword", m_keyword);
        menu->setAccessibleName(resultCountText(list->count()));
        popup->setAccessibleName(menu->accessibleName());
        content = menu;
    } else {
        popup->setAccessibleName(QObject::tr("Find Commands"));
        content = new VxTabbarNoMatchWidget(popup);
    }
    list->setParent(content);
    popup->setContentWidget(content);
    // The box hears the popup's keys first: the host's key for the box and,
    // when the popup opened by itself as the user paused, typing.
    m_typingPopup = popup;
    m_popupContent = content;
    m_popupTakesTyping = m_searchByPause;
    m_popupHandedBack = false;
    content->installEventFilter(this);
    popup->installEventFilter(this);
    popup->exec(this, VPopupWidget::getWidgetGlobalBottomLeftPos(this));
}

bool VxTabbarQAndAWidget::takeKeyFromPopup(QKeyEvent *key)
{
    if (!m_typingPopup || !m_lineEdit)
        return false;
    const bool open = m_typingPopup->isVisible();
    const Qt::KeyboardModifiers commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QKeySequence activation = activationShortcut();
    const bool activates = !activation.isEmpty()
                           && QKeySequence(static_cast<int>(key->modifiers() & ~Qt::KeypadModifier) | key->key())
                                  == QKeySequence(activation[0]);
    bool typing = false;
    if (m_popupTakesTyping && !(key->modifiers() & commandModifiers)) {
        const QString text = key->text();
        // Space too: in the middle of a keyword it is typing, not a choice.
        typing = key->key() == Qt::Key_Backspace
                 || (!text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); }));
    }
    // A screen reader holds keys back and delivers them later, to where the
    // focus was when they were pressed: after the popup gave the keys back,
    // every one of them (Enter too) was meant for the entry, in order.
    if (!activates && !typing && !(m_popupHandedBack && !open))
        return false;

    m_popupHandedBack = true;
    // Closing lets exec() return; the popup is freed a moment later.
    if (open)
        m_typingPopup->hide();
    if (activates)
        activate();
    else
        resumeTyping(key);
    return true;
}

void VxTabbarQAndAWidget::releasePopupOf(QWidget *content)
{
    VPopupWidget *popup = content ? qobject_cast<VPopupWidget *>(content->parentWidget()) : nullptr;
    if (!popup)
        return;
    auto *box = qobject_cast<VxTabbarQAndAWidget *>(popup->parentWidget());
    if (box && popup == box->m_typingPopup.data() && box->m_popupHandedBack)
        QTimer::singleShot(2000, popup, &QObject::deleteLater);
    else
        popup->deleteLater();
}

void VxTabbarQAndAWidget::resumeTyping(QKeyEvent *key)
{
    m_typingResumed = true;
    // The closed popup gives the focus back to the entry, which resumes
    // editing; where the window system does that later, resume now.
    if (m_state != Editing)
        startEditing(false);
    if (m_state != Editing || !m_lineEdit)
        return;
    // Typing goes on after the keyword instead of replacing it.
    m_lineEdit->deselect();
    m_lineEdit->end(false);
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                    static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(m_lineEdit.data(), &typed);
}

bool VxTabbarQAndAWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        hookActivationCommand();
        VToolTip::showText(QCursor::pos(), QObject::tr("Find Commands"),
                           QObject::tr("Enter a feature name to find relative commands."),
                           activationShortcut().toString(QKeySequence::NativeText), QString(), 0, QString(), this,
                           QRect());
        return true;
    case QEvent::ParentChange:
    case QEvent::Show:
        // The host's command is found through the main window the box is in.
        hookActivationCommand();
        break;
    case QEvent::LanguageChange:
        applyAccessibleTexts();
        break;
    default:
        break;
    }
    if (event->type() == static_cast<QEvent::Type>(VApplication::ThemeChangeEvent))
        refreshThemeInfo();
    return VToolButton::event(event);
}

bool VxTabbarQAndAWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Text composed through an input method counts as typing, though it
    // changes no text until it is committed.
    if (watched == m_lineEdit.data() && event->type() == QEvent::InputMethod)
        m_delaySearchTimer.start();
    if (watched == m_lineEdit.data() && event->type() == QEvent::FocusIn)
        m_entryTakingFocus = true;
    if (watched && (watched == m_popupContent.data() || watched == m_typingPopup.data())
        && event->type() == QEvent::KeyPress && takeKeyFromPopup(static_cast<QKeyEvent *>(event)))
        return true;
    // Escape while editing goes back to the document; the override keeps a
    // host shortcut on Escape from taking the key first.
    if (watched == m_lineEdit.data() && m_state == Editing
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else
                returnFocus();
            return true;
        }
    }
    return VToolButton::eventFilter(watched, event);
}

void VxTabbarQAndAWidget::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    const QPoint pos = event->pos();
    switch (m_state) {
    case Idle:
        if (left)
            m_pressed = textRect().contains(pos);
        break;
    case Editing:
        if (left)
            m_searchIconPressed = searchButtonRect().contains(pos);
        break;
    case ShowKeyword:
        if (left) {
            m_pressed = textRect().contains(pos);
            if (m_pressed) {
                startEditing(true);
                repaint();
            }
        }
        break;
    default:
        break;
    }
    VToolButton::mousePressEvent(event);
}

void VxTabbarQAndAWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    const QPoint pos = event->pos();
    switch (m_state) {
    case Idle:
        if (m_pressed && left && textRect().contains(pos))
            startEditing(true);
        break;
    case Editing:
        if (m_searchIconPressed && left && searchButtonRect().contains(pos))
            onSearchClicked();
        break;
    default:
        break;
    }
    VToolButton::mouseReleaseEvent(event);
    m_pressed = false;
    m_searchIconPressed = false;
    update();
}

void VxTabbarQAndAWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void VxTabbarQAndAWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    switch (m_state) {
    case Idle:
        m_hovered = contentRect().contains(pos);
        update();
        break;
    case Editing:
        m_searchIconHovered = searchButtonRect().contains(pos);
        update();
        break;
    default:
        break;
    }
    // The tool button's own hover handling would fight the box's.
    QWidget::mouseMoveEvent(event);
}

void VxTabbarQAndAWidget::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    m_hovered = false;
    update();
}

void VxTabbarQAndAWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Left to the tab bar, which has the menu for the documents.
    event->ignore();
}

bool VxTabbarQAndAWidget::isDarkTheme() const
{
    return m_themeInfo.field(0) == 2016 && m_themeInfo.field(2) == 1;
}

void VxTabbarQAndAWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRect content = contentRect();
    switch (m_state) {
    case Idle:
        if (m_hovered)
            drawBox(&painter, content);
        else
            drawSeparator(&painter, content);
        drawBulb(&painter, content);
        drawText(&painter, QObject::tr("Click to find commands"));
        break;
    case Editing:
        drawBox(&painter, content);
        drawBulb(&painter, content);
        drawSearchButton(&painter);
        break;
    case Searching:
        drawBox(&painter, content);
        drawBulb(&painter, content);
        drawSearchingIcon(&painter);
        drawText(&painter, m_keyword);
        break;
    case ShowKeyword:
        drawBox(&painter, content);
        drawBulb(&painter, content);
        drawText(&painter, m_keyword);
        break;
    default:
        break;
    }
}

void VxTabbarQAndAWidget::drawBox(QPainter *painter, const QRect &content)
{
    painter->save();
    QRect box = content;
    box.setLeft(static_cast<int>(content.left() + dpiScaled(0)));
    box.setWidth(dpiScaledLength(160));
    box.setHeight(dpiScaledLength(24));
    const bool dark = isDarkTheme();
    QColor fill;
    if (m_state == Editing)
        fill = dark ? QColor(64, 65, 66) : QColor(219, 219, 219);
    else
        fill = dark ? QColor(77, 78, 79) : QColor(237, 237, 237);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRect(box);
    painter->restore();
}

void VxTabbarQAndAWidget::drawSeparator(QPainter *painter, const QRect &content)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(isDarkTheme() ? QColor(58, 58, 62) : QColor(204, 204, 204));
    const QPoint top(static_cast<int>(content.left() + dpiScaled(0)),
                     static_cast<int>(content.center().y() - dpiScaled(8)));
    painter->drawLine(top, top + QPoint(0, dpiScaledLength(16)));
    painter->restore();
}

void VxTabbarQAndAWidget::drawBulb(QPainter *painter, const QRect &content)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    QRect bulb(0, 0, dpiScaledLength(16), dpiScaledLength(16));
    bulb.moveCenter(content.center());
    bulb.moveLeft(dpiScaledLength(5));
    painter->drawImage(bulb, tabbarPicture(isDarkTheme() ? QStringLiteral("bulb_black")
                                                           : QStringLiteral("bulb_white")));
    painter->restore();
}

void VxTabbarQAndAWidget::drawSearchButton(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    QString image;
    if (m_searchIconPressed)
        image = QStringLiteral("search_click");
    else if (m_searchIconHovered)
        image = QStringLiteral("search_hover");
    else
        image = QStringLiteral("search_normal");
    painter->drawImage(searchButtonRect(), tabbarPicture(image));
    painter->restore();
}

void VxTabbarQAndAWidget::drawSearchingIcon(QPainter *painter)
{
    painter->save();
    const QRectF icon(searchButtonRect());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->translate(icon.center());
    painter->rotate(m_angle);
    painter->translate(-icon.center());
    painter->drawImage(icon, tabbarPicture(isDarkTheme() ? QStringLiteral("searching_black")
                                                           : QStringLiteral("searching_white")));
    painter->restore();
}

void VxTabbarQAndAWidget::drawText(QPainter *painter, const QString &text)
{
    painter->save();
    painter->setPen(isDarkTheme() ? QColor(230, 230, 230) : QColor(65, 65, 65));
    painter->setBrush(Qt::NoBrush);
    painter->setFont(boxFont());
    painter->drawText(textRect(), Qt::AlignVCenter, text);
    painter->restore();
}
