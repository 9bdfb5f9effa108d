#ifndef ZEFROAPP_DOCUMENTVIEW_H
#define ZEFROAPP_DOCUMENTVIEW_H

#include <QWidget>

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

Q_SIGNALS:
    void selectionChanged();
    void summaryChanged();

protected:
    virtual void applyZoom(int percent) = 0;

    // Pages stay white in the dark theme too, as printed paper would.
    static QPalette paperPalette(const QPalette &base);

private:
    QString m_title;
    int m_zoom = 100;
};

#endif
