#ifndef ZEFROAPP_SLIDEDOCUMENT_H
#define ZEFROAPP_SLIDEDOCUMENT_H

#include "documentview.h"

#include <QColor>
#include <QVector>

class QLineEdit;
class QListWidget;
class QTextEdit;
class SlideCanvas;

// A presentation: a strip of slide thumbnails and the current slide with
// its title and text box.
class SlideDocument : public DocumentView
{
    Q_OBJECT
public:
    explicit SlideDocument(QWidget *parent = nullptr);
    ~SlideDocument() override;

    void loadSample(int sample);

    int slideCount() const;
    int currentSlide() const;
    void setCurrentSlide(int index);

    QString currentWord() const override;
    bool execute(const QString &commandId, const QString &value = QString()) override;
    QString summary() const override;
    QString fileFilters() const override;
    QString defaultSuffix() const override;

protected:
    void applyZoom(int percent) override;
    bool write(QIODevice *device, const QString &path) const override;

private:
    struct Slide
    {
        QString title;
        QString body;
        QColor background = Qt::white;
        bool hidden = false;
    };

    bool executeOnDeck(const QString &commandId, const QString &value);
    void storeCurrent();
    void showSlide(int index);
    void insertSlide(int index, const Slide &slide);
    void refreshThumbnail(int index);

    QListWidget *m_thumbnails;
    SlideCanvas *m_canvas;
    QVector<Slide> m_slides;
    int m_current = -1;
    // Showing a slide fills the canvas: no change of the document.
    bool m_showing = false;
};

#endif
