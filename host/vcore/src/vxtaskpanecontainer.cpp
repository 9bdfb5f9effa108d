#include <vcore/vxtaskpanecontainer.h>

#include <vcore/vapplication.h>
#include <vcore/vdpiscale.h>
#include <vcore/vdrawhelpfunc.h>
#include <vcore/vxtaskpanecommand.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

VxTaskPaneContainer::VxTaskPaneContainer(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_stack(new QStackedWidget(this))
    , m_emptyPage(new QWidget(m_stack))
{
    setObjectName(QStringLiteral("taskpaneContainer"));
    setAutoFillBackground(true);
    setMinimumWidth(dpiScaledLength(300));

    m_title->setObjectName(QStringLiteral("taskpaneTitle"));
    m_title->setTextFormat(Qt::PlainText);
    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("taskpaneClose"));
    closeButton->setAutoRaise(true);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setToolTip(tr("Close"));
    connect(closeButton, &QToolButton::clicked, this, &VxTaskPaneContainer::closePane);

    auto *header = new QHBoxLayout;
    const int margin = dpiScaledLength(6);
    header->setContentsMargins(margin, margin / 2, margin / 2, margin / 2);
    header->addWidget(m_title, 1);
    header->addWidget(closeButton);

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
                    m_title->setText(command->text());
            });
        }
        m_panes.insert(command, content);
        if (content)
            m_stack->addWidget(content);
    }
    m_stack->setCurrentWidget(content ? content : m_emptyPage);
    m_current = command;
    m_title->setText(command->text());
    show();
    Q_EMIT paneShown(command);
}

void VxTaskPaneContainer::closePane()
{
    m_current = nullptr;
    hide();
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
    return QWidget::event(event);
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
