#ifndef ZEFROAPP_DOCUMENTVIEW_H
#define ZEFROAPP_DOCUMENTVIEW_H

#include <QWidget>

class QIODevice;

// One open document in a tab of the main window. Host commands that
// change documents reach it through execute(); each kind of document
// applies the ones that make sense for it.
class DocumentView : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentView(QWidget *parent = nullptr);
    ~DocumentView() override;

    QString title() const;
    void setTitle(const QString &title);

    // The selected text, else the word under the cursor; empty when there
    // is none.
    virtual QString currentWord() const = 0;

    // Applies the command with that id; value is the entry chosen in a
    // list or combo (a font name, a style). False when the command does
    // nothing to this kind of document.
    virtual bool execute(const QString &commandId, const QString &value = QString()) = 0;

    // A short description for the status bar (words, slide, cell sum).
    virtual QString summary() const = 0;

    int zoom() const;
    void setZoom(int percent);

    // Changed since it was opened or saved last.
    bool isModified() const;
    void setModified(bool modified);

    // Where it was saved last; empty for a document never saved.
    QString filePath() const;
    // The file-dialog filters of the formats it saves to, the first one
    // the default, and that one's suffix.
    virtual QString fileFilters() const = 0;
    virtual QString defaultSuffix() const = 0;
    // Writes the document to path (atomically: a failed save leaves an
    // existing file as it was); on success the document is saved there.
    bool saveTo(const QString &path, QString *errorString = nullptr);

Q_SIGNALS:
    void selectionChanged();
    void summaryChanged();
    void modifiedChanged(bool modified);

protected:
    virtual void applyZoom(int percent) = 0;
    // The document in the format that path's suffix names.
    virtual bool write(QIODevice *device, const QString &path) const = 0;

    // Pages stay white in the dark theme too, as printed paper would.
    static QPalette paperPalette(const QPalette &base);

private:
    QString m_title;
    QString m_filePath;
    int m_zoom = 100;
    bool m_modified = false;
};

#endif
