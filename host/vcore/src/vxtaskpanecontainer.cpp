#include <vcore/vxtaskpanecontainer.h>

#include <vcore/vapplication.h>
#include <vcore/vdpiscale.h>
#include <vcore/vdrawhelpfunc.h>
#include <vcore/vxtaskpanecommand.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

VxTaskPaneContainer::VxTaskPaneContainer(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_closeButton(new QToolButton(this))
    , m_stack(new QStackedWidget(this))
    , m_emptyPage(new QWidget(m_stack))
{
    setObjectName(QStringLiteral("taskpaneContainer"));
    setAutoFillBackground(true);
    setMinimumWidth(dpiScaledLength(300));

    m_title->setObjectName(QStringLiteral("taskpaneTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_closeButton->setObjectName(QStringLiteral("taskpaneClose"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(m_closeButton, &QToolButton::clicked, this, &VxTaskPaneContainer::closePane);
    updateTitle();

    auto *header = new QHBoxLayout;
    const int margin = dpiScaledLength(6);
    header->setContentsMargins(margin, margin / 2, margin / 2, margin / 2);
    header->addWidget(m_title, 1);
    header->addWidget(m_closeButton);

    // The page shown for panes that bring no content of their own.
    m_stack->addWidget(m_emptyPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(m_stack, 1);

    applyTheme();
    if (VApplication *app = VApplication::instance())
        app->addThemeChangeWidget(this);
    hide();
}

VxTaskPaneContainer::~VxTaskPaneContainer()
{
    if (VApplication *app = VApplication::instance())
        app->removeThemeChangeWidget(this);
}

void VxTaskPaneContainer::showPane(VxTaskPaneCommand *command)
{
    if (!command)
        return;
    QWidget *content = m_panes.value(command);
    if (!content) {
        content = command->m_extendedWidget;
        if (!content) {
            content = command->createExtendedWidget(this);
            command->m_extendedWidget = content;
        }
        if (!m_panes.contains(command)) {
            connect(command, &QObject::destroyed, this, [this, command] { forgetCommand(command); });
            connect(command, &VCommand::changed, this, [this, command] {
                if (m_current == command)
                    updateTitle();
            });
        }
        m_panes.insert(command, content);
        if (content) {
            m_stack->addWidget(content);
            content->installEventFilter(this);
        }
    }
    m_stack->setCurrentWidget(content ? content : m_emptyPage);
    m_current = command;
    updateTitle();
    show();
    // The user asked for the pane: it is where they work next, as with
    // any office program's panes.
    focusPane();
    Q_EMIT paneShown(command);
}

void VxTaskPaneContainer::closePane()
{
    const bool hadFocus = hasFocusInside();
    m_current = nullptr;
    hide();
    updateTitle();
    if (hadFocus)
        Q_EMIT focusReturned();
}

bool VxTaskPaneContainer::focusPane()
{
    if (isHidden() || !m_current)
        return false;
    QWidget *page = m_stack->currentWidget();
    if (!page || page == m_emptyPage)
        return false;
    QWidget *target = page->focusWidget();
    if (!target || !target->isVisibleTo(page) || !target->isEnabled()) {
        target = nullptr;
        // The first widget of the page in the tab chain, the page included.
        QWidget *candidate = page;
        do {
            if ((candidate == page || page->isAncestorOf(candidate)) && candidate->isVisibleTo(page)
                && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
                target = candidate;
                break;
            }
            candidate = candidate->nextInFocusChain();
        } while (candidate && candidate != page);
    }
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QString VxTaskPaneContainer::paneTitle() const
{
    if (!m_current)
        return QString();
    const QWidget *content = m_panes.value(m_current);
    if (content && !content->windowTitle().isEmpty())
        return content->windowTitle();
    return m_current->text();
}

void VxTaskPaneContainer::updateTitle()
{
    const QString title = paneTitle();
    m_title->setText(title);
    // A screen reader names the button by its pane: "Close Feedback".
    const QString closeText = title.isEmpty() ? tr("Close") : tr("Close %1").arg(title);
    m_closeButton->setAccessibleName(closeText);
    m_closeButton->setToolTip(closeText);
}

bool VxTaskPaneContainer::hasFocusInside() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

VxTaskPaneCommand *VxTaskPaneContainer::currentCommand() const
{
    return m_current;
}

QWidget *VxTaskPaneContainer::paneWidget(VxTaskPaneCommand *command) const
{
    return m_panes.value(command);
}

bool VxTaskPaneContainer::event(QEvent *event)
{
    if (event->type() == static_cast<QEvent::Type>(VApplication::ThemeChangeEvent))
        applyTheme();
    // Key events come here from the focus widget inside when it leaves them.
    // Close and Escape in a pane are the pane's keys: the window's own
    // shortcuts on them (Ctrl+W closes the document) must not fire.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Close) || (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool VxTaskPaneContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange && m_current && watched == m_panes.value(m_current))
        updateTitle();
    return QWidget::eventFilter(watched, event);
}

void VxTaskPaneContainer::keyPressEvent(QKeyEvent *event)
{
    // Here only when the widget with the focus (a web page, say) did not
    // use the key itself.
    if (event->matches(QKeySequence::Close)) {
        closePane();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Q_EMIT focusReturned();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VxTaskPaneContainer::applyTheme()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     VDrawHelpFunc::getColorFromTheme(QStringLiteral("VxTaskPaneContainer"), QStringLiteral("background"),
                                                      palette.color(QPalette::Window)));
    palette.setColor(QPalette::WindowText,
                     VDrawHelpFunc::getColorFromTheme(QStringLiteral("VxTaskPaneContainer"), QStringLiteral("text"),
                                                      palette.color(QPalette::WindowText)));
    setPalette(palette);
}

void VxTaskPaneContainer::forgetCommand(VxTaskPaneCommand *command)
{
    // Only the pane on show can be visible without a current command.
    if (!m_current && !isHidden()) {
        m_stack->setCurrentWidget(m_emptyPage);
        hide();
    }
    // The content may come from the same library as the command; it goes
    // now, while that code is still loaded.
    delete m_panes.take(command).data();
}
