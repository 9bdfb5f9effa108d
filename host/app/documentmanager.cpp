#include "documentmanager.h"

#include "documentview.h"
#include "sheetdocument.h"
#include "slidedocument.h"
#include "textdocument.h"

#include <vcore/vcommands.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxcomboboxcommand.h>

#include <QRegularExpression>
#include <QTabBar>

namespace {

int percentIn(const QString &text)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

DocumentManager::DocumentManager(VMdiArea *area, const QString &program, VCommands *commands, QObject *parent)
    : QObject(parent)
    , m_area(area)
    , m_program(program)
    , m_commands(commands)
{
    connect(area, &VMdiArea::currentDocumentChanged, this, &DocumentManager::onCurrentDocumentChanged);
}

DocumentManager::~DocumentManager() = default;

void DocumentManager::openSamples()
{
    for (int sample = 0; sample < 2; ++sample) {
        DocumentView *document = createDocument(sample);
        if (m_program == QLatin1String("prezo"))
            document->setTitle(sample == 0 ? tr("Product Launch") : tr("Team Kickoff"));
        else if (m_program == QLatin1String("tabu"))
            document->setTitle(sample == 0 ? tr("Budget 2024") : tr("Sales by Region"));
        else
            document->setTitle(sample == 0 ? tr("Project Proposal") : tr("Meeting Notes"));
        addDocument(document);
    }
    if (QTabBar *tabs = m_area->tabBarEx())
        tabs->setCurrentIndex(0);
    onCurrentDocumentChanged();
}

DocumentView *DocumentManager::newDocument()
{
    ++m_untitled;
    DocumentView *document = createDocument(-1);
    if (m_program == QLatin1String("prezo"))
        document->setTitle(tr("Presentation %1").arg(m_untitled));
    else if (m_program == QLatin1String("tabu"))
        document->setTitle(tr("Workbook %1").arg(m_untitled));
    else
        document->setTitle(tr("Document %1").arg(m_untitled));
    addDocument(document);
    if (QTabBar *tabs = m_area->tabBarEx())
        tabs->setCurrentIndex(m_area->documentCount() - 1);
    onCurrentDocumentChanged();
    return document;
}

// A document of this program's kind with a built-in sample, or empty for a
// sample number without one.
DocumentView *DocumentManager::createDocument(int sample) const
{
    if (m_program == QLatin1String("prezo")) {
        auto *slides = new SlideDocument;
        slides->loadSample(sample);
        return slides;
    }
    if (m_program == QLatin1String("tabu")) {
        auto *sheet = new SheetDocument;
        sheet->loadSample(sample);
        return sheet;
    }
    auto *text = new TextDocument;
    text->loadSample(sample);
    return text;
}

DocumentView *DocumentManager::currentDocument() const
{
    return m_area ? qobject_cast<DocumentView *>(m_area->currentDocument()) : nullptr;
}

int DocumentManager::documentCount() const
{
    return m_area ? m_area->documentCount() : 0;
}

void DocumentManager::addDocument(DocumentView *document)
{
    m_area->addDocument(document, document->title());
}

void DocumentManager::closeCurrentDocument()
{
    QTabBar *tabs = m_area->tabBarEx();
    if (tabs && tabs->currentIndex() >= 0)
        closeDocument(tabs->currentIndex());
}

void DocumentManager::closeOtherDocuments()
{
    QTabBar *tabs = m_area->tabBarEx();
    closeDocuments(tabs ? tabs->currentIndex() : -1);
}

void DocumentManager::closeAllDocuments()
{
    closeDocuments(-1);
}

// Closes every document but the one at index keep (-1 closes all).
void DocumentManager::closeDocuments(int keep)
{
    for (int i = m_area->documentCount() - 1; i >= 0; --i)
        if (i != keep)
            closeDocument(i);
}

void DocumentManager::closeDocument(int index)
{
    if (index < 0 || index >= m_area->documentCount())
        return;
    m_area->removeDocument(index);
    onCurrentDocumentChanged();
}

void DocumentManager::activateNeighbour(int step)
{
    QTabBar *tabs = m_area->tabBarEx();
    if (tabs && tabs->count() > 0)
        tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
}

void DocumentManager::onCurrentDocumentChanged()
{
    DocumentView *document = currentDocument();
    if (document != m_document) {
        if (m_document)
            disconnect(m_document, nullptr, this, nullptr);
        m_document = document;
        if (document) {
            connect(document, &DocumentView::selectionChanged, this, &DocumentManager::currentSelectionChanged);
            connect(document, &DocumentView::summaryChanged, this, &DocumentManager::currentSummaryChanged);
        }
    }
    setZoom(document ? document->zoom() : 100);
    emit currentDocumentChanged(document);
}

void DocumentManager::setZoom(int percent)
{
    DocumentView *document = currentDocument();
    if (document) {
        document->setZoom(percent);
        percent = document->zoom();
    }
    emit zoomChanged(percent);
    // Keep the zoom box on the new value without running it again.
    auto *zoom = m_commands ? qobject_cast<VxComboBoxCommand *>(m_commands->command(QStringLiteral("Zoom"))) : nullptr;
    if (zoom) {
        const int index = zoom->items().indexOf(QStringLiteral("%1%").arg(percent));
        if (index >= 0 && index != zoom->currentIndex()) {
            m_syncingZoom = true;
            zoom->setCurrentIndex(index);
            m_syncingZoom = false;
        }
    }
}

void DocumentManager::followZoomBox(const QString &value)
{
    if (!m_syncingZoom)
        setZoom(percentIn(value));
}
