/*
 * Keeps the document tabs and whatever follows the current tab in step. Documents are created,
 * titled and added to the area, and from then on an event filter on each one turns its close event
 * into the save prompt. Every change of the current tab ends in onCurrentDocumentChanged(), which
 * moves the signal connections to the new document, brings the zoom box to its zoom and tells the
 * listeners. Prompts and file dialogs run their own event loop, so documents can vanish meanwhile,
 * and code that goes on after one checks its pointers or counts again.
 */
#include "documentmanager.h"

#include "documentview.h"
#include "sheetdocument.h"
#include "slidedocument.h"
#include "textdocument.h"

#include <vcore/vcommands.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxcomboboxcommand.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>

namespace {

// Reads the first run of digits, so "150%" gives 150. Text without digits gives 0, which
// DocumentView::setZoom() raises to its minimum of 10.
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
        // The title must be set by now: addDocument() takes the tab's text from it, and setTitle()
        // emits nothing that would update the tab later.
        addDocument(document);
    }
    if (QTabBar *tabs = m_area->tabBarEx())
        tabs->setCurrentIndex(0);
    // QTabBar emits no change when the index is already 0, so the state is brought up to date
    // directly.
    onCurrentDocumentChanged();
}

DocumentView *DocumentManager::newDocument()
{
    // Counts up only, so closing "Document 1" does not free its number: the next one is still
    // "Document 2".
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
    // Null as well when the current tab holds a widget that is not a DocumentView.
    return m_area ? qobject_cast<DocumentView *>(m_area->currentDocument()) : nullptr;
}

int DocumentManager::documentCount() const
{
    return m_area ? m_area->documentCount() : 0;
}

void DocumentManager::addDocument(DocumentView *document)
{
    m_area->addDocument(document, document->title());
    // Every way of closing it sends it a close event first.
    document->installEventFilter(this);
    connect(document, &DocumentView::modifiedChanged, this, [this, document] { refreshTabText(document); });
}

bool DocumentManager::closeCurrentDocument()
{
    QTabBar *tabs = m_area->tabBarEx();
    if (tabs && tabs->currentIndex() >= 0)
        return closeDocument(tabs->currentIndex());
    return true;
}

bool DocumentManager::closeOtherDocuments()
{
    QTabBar *tabs = m_area->tabBarEx();
    return closeDocuments(tabs ? tabs->currentIndex() : -1);
}

bool DocumentManager::closeAllDocuments()
{
    return closeDocuments(-1);
}

// Closes every document but the one at index keep (-1 closes all); stops
// at the first one the user keeps.
bool DocumentManager::closeDocuments(int keep)
{
    // Remembers the widget rather than its index, since indexes shift as tabs close.
    QPointer<QWidget> kept = keep >= 0 ? m_area->document(keep) : nullptr;
    // Runs from the end, so that closing a tab leaves the indexes still to visit unchanged. With
    // three tabs and keep 1 it closes 2, skips 1 and closes 0.
    for (int i = m_area->documentCount() - 1; i >= 0; --i) {
        QWidget *document = m_area->document(i);
        if (!document || (kept && document == kept))
            continue;
        if (!closeDocument(i))
            return false;
        // The prompt ran an event loop: count again.
        i = qMin(i, m_area->documentCount());
    }
    return true;
}

bool DocumentManager::closeDocument(int index)
{
    if (index < 0 || index >= m_area->documentCount())
        return true;
    const bool closed = m_area->closeDocument(index);
    // Needed even if the tab index stays the same, because another document may now sit at it.
    onCurrentDocumentChanged();
    return closed;
}

bool DocumentManager::confirmCloseAll()
{
    // Only asks and saves; no tab is closed here. The count is read on each round because a prompt
    // may have let documents go.
    for (int i = 0; m_area && i < m_area->documentCount(); ++i) {
        auto *document = qobject_cast<DocumentView *>(m_area->document(i));
        if (!document || !document->isModified())
            continue;
        if (QTabBar *tabs = m_area->tabBarEx())
            tabs->setCurrentIndex(i);
        if (!confirmClose(document))
            return false;
    }
    return true;
}

bool DocumentManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        auto *document = qobject_cast<DocumentView *>(watched);
        if (document && !confirmClose(document)) {
            // Both steps count: ignore() tells the sender that the close was refused, and
            // returning true keeps the widget from accepting the event after all.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DocumentManager::confirmClose(DocumentView *document)
{
    if (!document || !document->isModified())
        return true;
    QPointer<DocumentView> guard(document);
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                    tr("Do you want to save the changes to \"%1\"?").arg(document->title()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, dialogParent());
    box.setObjectName(QStringLiteral("saveChangesBox"));
    box.setInformativeText(tr("Your changes will be lost if you don't save them."));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // The document may have gone while the box was open.
    if (!guard)
        return false;
    if (answer == QMessageBox::Discard)
        return true;
    // A failed or cancelled save returns false too, so the document stays open with its changes.
    if (answer == QMessageBox::Save)
        return saveDocument(guard);
    return false;
}

bool DocumentManager::saveCurrentDocument()
{
    return saveDocument(currentDocument());
}

bool DocumentManager::saveDocument(DocumentView *document, bool askForPath)
{
    if (!document)
        return false;
    QPointer<DocumentView> guard(document);
    QString path = document->filePath();
    if (path.isEmpty() || askForPath) {
        QString suggested = path;
        if (suggested.isEmpty()) {
            QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (folder.isEmpty())
                folder = QDir::homePath();
            suggested = QDir(folder).filePath(document->title() + QLatin1Char('.') + document->defaultSuffix());
        }
        path = QFileDialog::getSaveFileName(dialogParent(), tr("Save As"), suggested, document->fileFilters());
        if (!guard || path.isEmpty())
            return false;
        // The suffix decides the format in write(), so a name typed without one gets the default:
        // "notes" becomes "notes.txt" where that is "txt".
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + guard->defaultSuffix();
    }
    QString error;
    if (guard->saveTo(path, &error))
        return true;
    QMessageBox::warning(dialogParent(), QGuiApplication::applicationDisplayName(),
                         tr("\"%1\" could not be saved to %2: %3")
                             .arg(guard->title(), QDir::toNativeSeparators(path), error));
    return false;
}

void DocumentManager::refreshTabText(DocumentView *document)
{
    QTabBar *tabs = m_area ? m_area->tabBarEx() : nullptr;
    if (!tabs)
        return;
    for (int i = 0; i < m_area->documentCount(); ++i) {
        if (m_area->document(i) == document && i < tabs->count())
            tabs->setTabText(i, document->isModified() ? tr("%1 *").arg(document->title()) : document->title());
    }
}

QWidget *DocumentManager::dialogParent() const
{
    return m_area ? m_area->window() : nullptr;
}

void DocumentManager::activateNeighbour(int step)
{
    QTabBar *tabs = m_area->tabBarEx();
    // Adding the count keeps the sum from going negative: from tab 0 of 3, step -1 gives (0 - 1 +
    // 3) % 3 = 2, and from tab 2, step 1 gives 6 % 3 = 0.
    if (tabs && tabs->count() > 0)
        tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
}

void DocumentManager::onCurrentDocumentChanged()
{
    DocumentView *document = currentDocument();
    // This runs more than once for the same document, so the connections are made only when it
    // differs; otherwise each signal would be passed on several times. A deleted document has
    // already cleared m_document and needs no disconnect.
    if (document != m_document) {
        // Only what follows the current document: every document keeps
        // its tab's modified mark.
        if (m_document) {
            disconnect(m_document, &DocumentView::selectionChanged, this, &DocumentManager::currentSelectionChanged);
            disconnect(m_document, &DocumentView::summaryChanged, this, &DocumentManager::currentSummaryChanged);
        }
        m_document = document;
        if (document) {
            connect(document, &DocumentView::selectionChanged, this, &DocumentManager::currentSelectionChanged);
            connect(document, &DocumentView::summaryChanged, this, &DocumentManager::currentSummaryChanged);
        }
    }
    // Sets the document to the zoom it already has, which leaves it alone but moves the box and
    // emits zoomChanged().
    setZoom(document ? document->zoom() : 100);
    emit currentDocumentChanged(document);
}

void DocumentManager::setZoom(int percent)
{
    DocumentView *document = currentDocument();
    if (document) {
        document->setZoom(percent);
        // Reads the value back because the document limits it: a request for 700 is reported and
        // shown as 500.
        percent = document->zoom();
    }
    emit zoomChanged(percent);
    // Keep the zoom box on the new value without running it again.
    auto *zoom = m_commands ? qobject_cast<VxComboBoxCommand *>(m_commands->command(QStringLiteral("Zoom"))) : nullptr;
    if (zoom) {
        // A zoom that is not among the box's entries, such as 137%, leaves the box on its former
        // entry.
        const int index = zoom->items().indexOf(QStringLiteral("%1%").arg(percent));
        if (index >= 0 && index != zoom->currentIndex()) {
            // Changing the index runs the command, which comes back through followZoomBox(); the
            // flag makes that call do nothing.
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
