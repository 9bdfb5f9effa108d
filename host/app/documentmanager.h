#ifndef ZEFROAPP_DOCUMENTMANAGER_H
#define ZEFROAPP_DOCUMENTMANAGER_H

#include <QObject>
#include <QPointer>

class DocumentView;
class VCommands;
class VMdiArea;

// The documents in the tabs of a main window's document area: opening,
// saving and closing them, following the current one and its zoom, which
// the "Zoom" box of the window's commands shows.
//
// Closing a modified document, however it is asked for (Close, the tab's
// close button, closing the window), first asks whether to save it: Save
// saves it (asking for a file name the first time), Discard closes it as
// it is, Cancel keeps it open.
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

    // Each returns false when the user kept a document open.
    bool closeCurrentDocument();
    bool closeOtherDocuments();
    bool closeAllDocuments();
    // Before the window closes: asks about every modified document, each
    // made current in turn. False when the user cancelled.
    bool confirmCloseAll();

    // Saves to the document's file, asking for one when it has none (or
    // always, with askForPath). False when it was not saved.
    bool saveDocument(DocumentView *document, bool askForPath = false);
    bool saveCurrentDocument();
    // Moves to the next tab (step 1) or the previous one (-1), round.
    void activateNeighbour(int step);

    // Zooms the current document; the box and zoomChanged() follow.
    void setZoom(int percent);
    // The zoom box was set to value ("150%"): zooms unless the box is
    // only following the document.
    void followZoomBox(const QString &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void currentDocumentChanged(DocumentView *document);
    // The current document's own signals.
    void currentSelectionChanged();
    void currentSummaryChanged();
    void zoomChanged(int percent);

private:
    DocumentView *createDocument(int sample) const;
    void addDocument(DocumentView *document);
    bool closeDocuments(int keep);
    bool closeDocument(int index);
    // The save prompt for a document that is about to close: true when it
    // may close (saved or discarded).
    bool confirmClose(DocumentView *document);
    void refreshTabText(DocumentView *document);
    QWidget *dialogParent() const;
    void onCurrentDocumentChanged();

    QPointer<VMdiArea> m_area;
    QString m_program;
    QPointer<VCommands> m_commands;
    QPointer<DocumentView> m_document;
    int m_untitled = 0;
    bool m_syncingZoom = false;
};

#endif
