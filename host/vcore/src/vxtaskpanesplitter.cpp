#include "vxtaskpanesplitter.h"

#include <vcore/vdpiscale.h>

#include <QEvent>
#include <QList>

namespace {

// A pane wider than this share leaves too little of the document.
constexpr double maximumPaneShare = 0.4;

} // namespace

VxTaskPaneSplitter::VxTaskPaneSplitter(QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    connect(this, &QSplitter::splitterMoved, this, &VxTaskPaneSplitter::onSplitterMoved);
}

VxTaskPaneSplitter::~VxTaskPaneSplitter() = default;

void VxTaskPaneSplitter::setPane(QWidget *pane)
{
    if (m_pane)
        m_pane->removeEventFilter(this);
    m_pane = pane;
    if (!pane)
        return;
    addWidget(pane);
    pane->installEventFilter(this);
    fitPane();
}

int VxTaskPaneSplitter::defaultPaneWidth()
{
    return dpiScaledLength(360);
}

int VxTaskPaneSplitter::paneWidth() const
{
    return m_paneWidth > 0 ? m_paneWidth : defaultPaneWidth();
}

void VxTaskPaneSplitter::setPaneWidth(int width)
{
    m_paneWidth = qMax(0, width);
    fitPane();
}

int VxTaskPaneSplitter::maximumPaneWidth() const
{
    const int cap = static_cast<int>((width() - handleWidth()) * maximumPaneShare);
    return m_pane ? qMax(cap, m_pane->minimumWidth()) : cap;
}

bool VxTaskPaneSplitter::eventFilter(QObject *watched, QEvent *event)
{
    // Without this the splitter would give a pane that opens its size
    // hint, which a web page makes as wide as it likes.
    if (watched == m_pane && event->type() == QEvent::Show)
        fitPane();
    return QSplitter::eventFilter(watched, event);
}

void VxTaskPaneSplitter::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    fitPane();
}

void VxTaskPaneSplitter::fitPane()
{
    const int index = m_pane ? indexOf(m_pane) : -1;
    if (index < 0 || m_pane->isHidden() || width() <= 0)
        return;
    const int cap = maximumPaneWidth();
    // The cap also stops the handle when the user drags it.
    m_pane->setMaximumWidth(cap);
    const int pane = qMin(paneWidth(), cap);

    // What the pane does not take goes to the first other widget shown,
    // the document area; the rest keep their widths.
    QList<int> sizes = this->sizes();
    int shown = 0;
    int fill = -1;
    int kept = 0;
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->isHidden())
            continue;
        ++shown;
        if (i == index)
            continue;
        if (fill < 0)
            fill = i;
        else
            kept += sizes.at(i);
    }
    sizes[index] = pane;
    if (fill >= 0)
        sizes[fill] = qMax(0, width() - handleWidth() * (shown - 1) - pane - kept);
    if (sizes != this->sizes())
        setSizes(sizes);
}

void VxTaskPaneSplitter::onSplitterMoved()
{
    if (!m_pane || m_pane->isHidden())
        return;
    m_paneWidth = m_pane->width();
    Q_EMIT paneWidthChosen(m_paneWidth);
}
