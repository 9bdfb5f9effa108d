#ifndef ZEFROAPP_DOCUMENTMANAGER_H
#define ZEFROAPP_DOCUMENTMANAGER_H

#include <QObject>
#include <QPointer>

class DocumentView;
class VCommands;
class VMdiArea;

// The documents in the tabs of a main window's document area: opening
// and closing them, following the current one and its zoom, which the
// "Zoom" box of the window's commands shows.
class DocumentManager : public QObject
{
    Q_OBJECT
public:
    // program picks the kind of document ("zefro", "prezo" or "tabu").
    DocumentManager(VMdiArea *area, const QString &program, VCommands *commands, QObject *parent = nullptr);
    ~DocumentManager() override;

    // The program's two built-in samples, the first one current.
    void openSamples();
    // A new empty document, made current.
    DocumentView *newDocument();

    DocumentView *currentDocument() const;
    int documentCount() const;

    void closeCurrentDocument();
    void closeOtherDocuments();
    void closeAllDocuments();
    // Moves to the next tab (step 1) or the previous one (-1), round.
    void activateNeighbour(int step);

    // Zooms the current document; the box and zoomChanged() follow.
    void setZoom(int percent);
    // The zoom box was set to value ("150%"): zooms unless the box is
    // only following the document.
    void followZoomBox(const QString &value);

Q_SIGNALS:
    void currentDocumentChanged(DocumentView *document);
    // The current document's own signals.
    void currentSelectionChanged();
    void currentSummaryChanged();
    void zoomChanged(int percent);

private:
    DocumentView *createDocument(int sample) const;
    void addDocument(DocumentView *document);
    void closeDocuments(int keep);
    void closeDocument(int index);
    void onCurrentDocumentChanged();

    QPointer<VMdiArea> m_area;
    QString m_program;
    QPointer<VCommands> m_commands;
    QPointer<DocumentView> m_document;
    int m_untitled = 0;
    bool m_syncingZoom = false;
};

#endif
