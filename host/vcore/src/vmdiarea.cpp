#include <vcore/vmdiarea.h>

#include <vcore/vdoctabbarex.h>

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

VMdiArea::VMdiArea(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 1);
    connect(m_stack, &QStackedWidget::currentChanged, this, &VMdiArea::currentDocumentChanged);
    setTabBarEx(new VDocTabbarEx(this));
}

VMdiArea::~VMdiArea() = default;

QTabBar *VMdiArea::tabBarEx() const
{
    return m_tabBar;
}

void VMdiArea::setTabBarEx(QTabBar *tabBar)
{
    if (tabBar == m_tabBar)
        return;
    // Titles may have been renamed on the old bar; carry them over.
    QStringList titles;
    for (int i = 0; i < m_stack->count(); ++i) {
        QWidget *document = m_stack->widget(i);
        titles.append(m_tabBar && i < m_tabBar->count() ? m_tabBar->tabText(i) : document->windowTitle());
    }
    delete m_tabBar;
    m_tabBar = tabBar;
    if (!tabBar)
        return;

    tabBar->setParent(this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, tabBar);
    while (tabBar->count() > 0)
        tabBar->removeTab(0);
    for (const QString &title : qAsConst(titles))
        tabBar->addTab(title);
    tabBar->setCurrentIndex(m_stack->currentIndex());
    tabBar->show();

    connect(tabBar, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    connect(tabBar, &QTabBar::tabCloseRequested, this, &VMdiArea::closeDocument);
    connect(tabBar, &QTabBar::tabMoved, this, [this](int from, int to) {
        QWidget *document = m_stack->widget(from);
        const bool wasCurrent = m_stack->currentWidget() == document;
        m_stack->removeWidget(document);
        m_stack->insertWidget(to, document);
        if (wasCurrent)
            m_stack->setCurrentWidget(document);
    });
}

int VMdiArea::addDocument(QWidget *document, const QString &title)
{
    if (!document)
        return -1;
    const int existing = m_stack->indexOf(document);
    if (existing >= 0)
        return existing;
    // The title also lives on the document, for a tab bar set later.
    document->setWindowTitle(title);
    const int index = m_stack->addWidget(document);
    if (m_tabBar) {
        m_tabBar->insertTab(index, title);
        m_tabBar->setCurrentIndex(index);
        // A bar that gets its first tabs while hidden lays them out without
        // telling the layout, which would keep it zero pixels high.
        m_tabBar->updateGeometry();
    }
    m_stack->setCurrentIndex(index);
    return index;
}

bool VMdiArea::closeDocument(int index)
{
    QPointer<QWidget> document = m_stack->widget(index);
    if (!document)
        return false;
    // The document may ask the user first, in an event loop of its own:
    // its index may have changed by the time it answers.
    if (!document->close() || !document)
        return false;
    const int now = m_stack->indexOf(document);
    if (now >= 0)
        removeDocument(now);
    return true;
}

void VMdiArea::removeDocument(int index)
{
    QWidget *document = m_stack->widget(index);
    if (!document)
        return;
    // The stack first: the bar then reports the new current tab by an
    // index that already matches the stack.
    m_stack->removeWidget(document);
    if (m_tabBar && index < m_tabBar->count())
        m_tabBar->removeTab(index);
    // Later: the request may come from inside the document itself.
    document->hide();
    document->deleteLater();
}

QWidget *VMdiArea::currentDocument() const
{
    return m_stack->currentWidget();
}

int VMdiArea::documentCount() const
{
    return m_stack->count();
}

QWidget *VMdiArea::document(int index) const
{
    return m_stack->widget(index);
}
