#include <vcore/vmainwindow.h>

#include <vcore/vcommands.h>
#include <vcore/vmdiarea.h>

#include <QLayout>
#include <QSplitter>

VMainWindow::VMainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_commands(new VCommands(this))
{
}

VMainWindow::~VMainWindow() = default;

VCommands *VMainWindow::commands() const
{
    return m_commands;
}

void VMainWindow::setCommands(VCommands *commands)
{
    if (!commands || commands == m_commands)
        return;
    VCommands *old = m_commands;
    commands->setParent(this);
    m_commands = commands;
    delete old;
}

VMdiArea *VMainWindow::getMdiArea() const
{
    return m_mdiArea;
}

void VMainWindow::setMdiArea(VMdiArea *area)
{
    if (area == m_mdiArea)
        return;
    VMdiArea *old = m_mdiArea;
    m_mdiArea = area;

    // An area that is not yet placed inside the window takes the old one's
    // place: in its splitter, in its layout, or as the central widget.
    const bool placed = area && area->parentWidget() && area->parentWidget() != this;
    if (area && !placed) {
        QWidget *oldParent = old ? old->parentWidget() : nullptr;
        auto *splitter = qobject_cast<QSplitter *>(oldParent);
        QLayout *layout = oldParent && oldParent != this ? oldParent->layout() : nullptr;
        if (splitter)
            splitter->replaceWidget(splitter->indexOf(old), area);
        else if (layout && layout->indexOf(old) >= 0)
            delete layout->replaceWidget(old, area);
        else
            setCentralWidget(area);
        if (!area->testAttribute(Qt::WA_WState_ExplicitShowHide))
            area->show();
    }
    // The window owned the old area; it is out of every layout by now.
    delete old;
}

bool VMainWindow::isEmbedding() const
{
    return m_embedding;
}

void VMainWindow::setEmbedding(bool embedding)
{
    m_embedding = embedding;
}
