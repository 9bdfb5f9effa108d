#ifndef ZEFROAPP_TEXTDOCUMENT_H
#define ZEFROAPP_TEXTDOCUMENT_H

#include "documentview.h"

class QTextEdit;

// A word-processor document: one rich-text page.
class TextDocument : public DocumentView
{
    Q_OBJECT
public:
    explicit TextDocument(QWidget *parent = nullptr);
    ~TextDocument() override;

    // Fills the page with one of the built-in samples; other numbers give
    // an empty page.
    void loadSample(int sample);

    QTextEdit *editor() const;

    QString currentWord() const override;
    bool execute(const QString &commandId, const QString &value = QString()) override;
    QString summary() const override;
    QString fileFilters() const override;
    QString defaultSuffix() const override;

protected:
    void applyZoom(int percent) override;
    bool write(QIODevice *device, const QString &path) const override;

private:
    QTextEdit *m_edit;
    qreal m_basePointSize;
};

#endif
