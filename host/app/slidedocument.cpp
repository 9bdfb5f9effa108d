/*
 * Shows and edits a deck of slides, with a thumbnail list on the left and one canvas whose title
 * and body editors are reused for whichever slide is current. The thumbnail list drives
 * navigation: selecting a row emits currentRowChanged, and showSlide then saves the editors into
 * the old slide and loads the new one. The deck in m_slides and the rows of the list must stay in
 * step, index for index. Body edits live only in the editor until storeCurrent copies them, so
 * code that reads the current slide has to store first or read the canvas.
 */
#include "slidedocument.h"

#include "richtextediting.h"

#include <QHBoxLayout>
#include <QIODevice>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>

// The slide itself: a 16:9 page centred on a grey desk, with the title and
// the text box laid over it.
class SlideCanvas : public QWidget
{
public:
    explicit SlideCanvas(QWidget *parent)
        : QWidget(parent)
        , title(new QLineEdit(this))
        , body(new QTextEdit(this))
    {
        title->setFrame(false);
        title->setAlignment(Qt::AlignCenter);
        title->setPlaceholderText(SlideDocument::tr("Click to add title"));
        title->setAttribute(Qt::WA_TranslucentBackground);
        title->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #1f2d3d; }"));
        body->setFrameShape(QFrame::NoFrame);
        body->setPlaceholderText(SlideDocument::tr("Click to add text"));
        body->viewport()->setAutoFillBackground(false);
        body->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: #1f2d3d; }"));
        setMinimumSize(320, 200);
        // Sets the editor fonts and, through them, the first layout.
        applyScale(1.0);
    }

    // Fits the largest 16:9 rectangle inside the widget less a 24 pixel border. An 848 by 648
    // canvas leaves 800 by 600, so the slide is 800 by 450 with 75 spare pixels above and below.
    QRect slideRect() const
    {
        const QRect area = rect().adjusted(24, 24, -24, -24);
        QSize size(16, 9);
        size.scale(area.size(), Qt::KeepAspectRatio);
        QRect slide(QPoint(0, 0), size);
        slide.moveCenter(area.center());
        return slide;
    }

    // Sizes start from the canvas's own font, never from the editors' current fonts, so repeated
    // zooms don't compound. With a 10 point font and zoom 1.5 the title gets 33 points and the
    // body 19.5. The slide rectangle depends on the widget size alone; zoom changes just the text.
    void applyScale(qreal zoom)
    {
        scale = zoom;
        QFont titleFont = font();
        titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2 * zoom);
        titleFont.setBold(true);
        title->setFont(titleFont);
        QFont bodyFont = font();
        bodyFont.setPointSizeF(bodyFont.pointSizeF() * 1.3 * zoom);
        body->setFont(bodyFont);
        layoutEditors();
    }

    // Must run after a font change as well as a resize, because the title's height comes from its
    // size hint. A slide 960 wide gets a margin of 68 and editors 824 wide. The body starts a
    // sixteenth of the slide height under the title and stops about as far above the slide's
    // bottom, clear of the accent band.
    void layoutEditors()
    {
        const QRect slide = slideRect();
        const int margin = slide.width() / 14;
        const int titleHeight = title->sizeHint().height() + 8;
        title->setGeometry(slide.left() + margin, slide.top() + slide.height() / 10, slide.width() - 2 * margin,
                           titleHeight);
        body->setGeometry(slide.left() + margin, title->geometry().bottom() + slide.height() / 16,
                          slide.width() - 2 * margin, slide.bottom() - title->geometry().bottom() - slide.height() / 8);
    }

    QLineEdit *title;
    QTextEdit *body;
    // A plain field: whoever changes it must call update() to have it painted.
    QColor background = Qt::white;
    qreal scale = 1.0;

protected:
    void resizeEvent(QResizeEvent *) override { layoutEditors(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Mid));
        const QRect slide = slideRect();
        // The shadow goes down first, so the slide covers all but a 3 pixel edge at the right and
        // bottom.
        p.fillRect(slide.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(slide, background);
        // A thin accent band, the mark of the built-in design.
        p.fillRect(QRect(slide.left(), slide.bottom() - slide.height() / 24, slide.width(), slide.height() / 24),
                   QColor(0xe8, 0x8a, 0x1a));
    }
};

namespace {

struct SampleSlide
{
    // Both strings are decoded as UTF-8 by loadSample; the body is an HTML fragment, not a whole
    // page.
    const char *title;
    const char *body;
};

const SampleSlide launchDeck[] = {
    {"Aurora 2.0 Launch", "<p align='center'>Product team<br/>Spring release</p>"},
    {"Why Aurora 2.0", "<ul><li>Faster start-up on every device</li><li>Offline mode for field teams</li>"
                       "<li>A simpler table editor</li></ul>"},
    {"Timeline", "<ul><li>Beta: April</li><li>Release candidate: May</li><li>Launch: June</li></ul>"},
    {"Next Steps", "<ol><li>Confirm the launch date</li><li>Brief the sales team</li><li>Prepare the press kit</li></ol>"},
};

const SampleSlide kickoffDeck[] = {
    {"Team Kickoff", "<p align='center'>Welcome to the new project</p>"},
    {"Goals for the Quarter", "<ul><li>Ship the mobile preview</li><li>Cut support tickets by a third</li></ul>"},
    {"Questions?", ""},
};

// Draws a 128 by 72 preview from the title, background and hidden flag. The body isn't rendered;
// two grey bars stand for it, so body edits need no new thumbnail.
QPixmap thumbnail(const QString &title, const QColor &background, bool hidden)
{
    QPixmap pixmap(128, 72);
    pixmap.fill(background);
    QPainter p(&pixmap);
    p.setPen(QColor(0xc0, 0xc4, 0xcc));
    // A one pixel outline extends a pixel past the rectangle's width and height, hence the shrink
    // by one.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    p.fillRect(QRect(0, 69, 128, 3), QColor(0xe8, 0x8a, 0x1a));
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1f, 0x2d, 0x3d));
    p.drawText(QRect(6, 8, 116, 24), Qt::AlignCenter | Qt::TextWordWrap, title);
    p.fillRect(QRect(20, 38, 88, 3), QColor(0xd0, 0xd4, 0xda));
    p.fillRect(QRect(20, 46, 64, 3), QColor(0xd0, 0xd4, 0xda));
    if (hidden)
        p.fillRect(pixmap.rect(), QColor(255, 255, 255, 150));
    return pixmap;
}

// Names are matched exactly, including case; any other value, an empty one too, gives white.
QColor backgroundFor(const QString &style)
{
    if (style == QLatin1String("Ocean"))
        return QColor(0xd9, 0xec, 0xf7);
    if (style == QLatin1String("Sunset"))
        return QColor(0xfd, 0xe6, 0xd2);
    if (style == QLatin1String("Graphite"))
        return QColor(0xdc, 0xde, 0xe2);
    if (style == QLatin1String("Mint"))
        return QColor(0xdd, 0xf3, 0xe4);
    return Qt::white;
}

} // namespace

SlideDocument::SlideDocument(QWidget *parent)
    : DocumentView(parent)
    , m_thumbnails(new QListWidget(this))
    , m_canvas(new SlideCanvas(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_thumbnails);
    layout->addWidget(m_canvas, 1);
    m_thumbnails->setIconSize(QSize(128, 72));
    m_thumbnails->setFixedWidth(176);
    m_thumbnails->setSpacing(4);
    m_thumbnails->setFrameShape(QFrame::NoFrame);
    // The one route to showSlide: code that wants another slide changes the list's row.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, &SlideDocument::showSlide);
    // textEdited fires for typing but not for setText, so loading a slide doesn't come through
    // here.
    connect(m_canvas->title, &QLineEdit::textEdited, this, [this] {
        storeCurrent();
        refreshThumbnail(m_current);
        setModified(true);
    });
    // Unlike the title's signal, this one also fires when setHtml fills the body, so m_showing
    // keeps navigation from marking the document modified.
    connect(m_canvas->body->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_showing && (removed > 0 || added > 0))
            setModified(true);
    });
    connect(m_canvas->title, &QLineEdit::selectionChanged, this, &DocumentView::selectionChanged);
    connect(m_canvas->body, &QTextEdit::selectionChanged, this, &DocumentView::selectionChanged);
    connect(m_canvas->body, &QTextEdit::cursorPositionChanged, this, &DocumentView::selectionChanged);
}

SlideDocument::~SlideDocument() = default;

void SlideDocument::loadSample(int sample)
{
    m_thumbnails->clear();
    m_slides.clear();
    // With no current slide, storeCurrent does nothing, so text left in the editors can't leak
    // into the new deck.
    m_current = -1;
    auto add = [this](const SampleSlide *deck, int count) {
        for (int i = 0; i < count; ++i)
            insertSlide(i, {QString::fromUtf8(deck[i].title), QString::fromUtf8(deck[i].body)});
    };
    if (sample == 0)
        add(launchDeck, int(sizeof(launchDeck) / sizeof(launchDeck[0])));
    else if (sample == 1)
        add(kickoffDeck, int(sizeof(kickoffDeck) / sizeof(kickoffDeck[0])));
    else
        insertSlide(0, Slide());
    // The first sample opens on its second slide, the others on their first.
    setCurrentSlide(sample == 0 ? 1 : 0);
    setModified(false);
}

int SlideDocument::slideCount() const
{
    return m_slides.size();
}

int SlideDocument::currentSlide() const
{
    return m_current;
}

// Moves only the list's row; showSlide follows from its signal, so nothing is reloaded if the row
// is already current.
void SlideDocument::setCurrentSlide(int index)
{
    m_thumbnails->setCurrentRow(index);
}

// Selected title text wins, then the word from the body, then the whole title.
QString SlideDocument::currentWord() const
{
    if (m_canvas->title->hasSelectedText())
        return m_canvas->title->selectedText().simplified();
    const QString word = RichTextEditing::currentWord(m_canvas->body);
    return word.isEmpty() ? m_canvas->title->text().simplified() : word;
}

bool SlideDocument::execute(const QString &commandId, const QString &value)
{
    // The slide commands change the deck; text commands reach the body,
    // whose own changes mark the document.
    static const QStringList deckCommands = {QStringLiteral("NewSlide"), QStringLiteral("DuplicateSlide"),
                                             QStringLiteral("DeleteSlide"), QStringLiteral("HideSlide"),
                                             QStringLiteral("SlideBackground")};
    if (deckCommands.contains(commandId)) {
        const bool changed = executeOnDeck(commandId, value);
        if (changed)
            setModified(true);
        return changed;
    }
    return RichTextEditing::execute(m_canvas->body, commandId, value);
}

// Returns whether the deck changed, which execute uses to mark the document. Hiding and background
// changes index m_slides directly, so they need a current slide.
bool SlideDocument::executeOnDeck(const QString &commandId, const QString &value)
{
    if (commandId == QLatin1String("NewSlide")) {
        storeCurrent();
        insertSlide(m_current + 1, Slide());
        setCurrentSlide(m_current + 1);
        return true;
    }
    if (commandId == QLatin1String("DuplicateSlide")) {
        // Body typing hasn't reached m_slides yet, and without this the copy would miss it.
        storeCurrent();
        insertSlide(m_current + 1, m_slides.value(m_current));
        setCurrentSlide(m_current + 1);
        return true;
    }
    if (commandId == QLatin1String("DeleteSlide")) {
        // The last slide can't be deleted, so this command never empties the deck.
        if (m_slides.size() < 2)
            return false;
        const int removed = m_current;
        // Makes storeCurrent a no-op in the next showSlide, which would otherwise write the
        // removed slide's text over a neighbour.
        m_current = -1;
        m_slides.removeAt(removed);
        // takeItem hands ownership to the caller, so the item must be deleted here.
        delete m_thumbnails->takeItem(removed);
        setCurrentSlide(qMin(removed, m_slides.size() - 1));
        emit summaryChanged();
        return true;
    }
    if (commandId == QLatin1String("HideSlide")) {
        m_slides[m_current].hidden = !m_slides.at(m_current).hidden;
        refreshThumbnail(m_current);
        return true;
    }
    if (commandId == QLatin1String("SlideBackground")) {
        m_slides[m_current].background = backgroundFor(value);
        // The canvas paints from its own copy of the colour, so both have to be set.
        m_canvas->background = m_slides.at(m_current).background;
        m_canvas->update();
        refreshThumbnail(m_current);
        return true;
    }
    return false;
}

QString SlideDocument::summary() const
{
    return tr("Slide %1 of %2").arg(m_current + 1).arg(m_slides.size());
}

QString SlideDocument::fileFilters() const
{
    return tr("Web Page (*.html *.htm)");
}

QString SlideDocument::defaultSuffix() const
{
    return QStringLiteral("html");
}

// The deck as one page: each slide's title as a heading over its body.
bool SlideDocument::write(QIODevice *device, const QString &path) const
{
    Q_UNUSED(path)
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                       .arg(title().toHtmlEscaped());
    // Being const, this can't call storeCurrent, so it reads the editors for the current slide.
    for (int i = 0; i < m_slides.size(); ++i) {
        const Slide &slide = m_slides.at(i);
        // The slide on show may have edits not stored yet.
        const QString slideTitle = i == m_current ? m_canvas->title->text() : slide.title;
        QString body = i == m_current ? m_canvas->body->toHtml() : slide.body;
        // toHtml gives a complete page, so only what lies between its body tags is kept. Sample
        // slides never shown still hold bare fragments; no body tag is found and they go out
        // whole.
        const int start = body.indexOf(QLatin1String("<body"));
        const int open = start >= 0 ? body.indexOf(QLatin1Char('>'), start) : -1;
        const int end = body.lastIndexOf(QLatin1String("</body>"));
        if (open >= 0 && end > open)
            body = body.mid(open + 1, end - open - 1);
        // Passing all three values in one arg call matters: chained calls would also replace a
        // "%2" typed in a title.
        html += QStringLiteral("<section%1><h1>%2</h1>\n%3</section>\n")
                    .arg(slide.hidden ? QStringLiteral(" hidden") : QString(), slideTitle.toHtmlEscaped(), body);
    }
    html += QStringLiteral("</body></html>\n");
    const QByteArray out = html.toUtf8();
    // A short write counts as failure.
    return device->write(out) == out.size();
}

void SlideDocument::applyZoom(int percent)
{
    m_canvas->applyScale(percent / 100.0);
}

// Copies just the title and body; background and hidden flag are written to the slide directly.
// The range check covers the -1 used while there is no current slide.
void SlideDocument::storeCurrent()
{
    if (m_current < 0 || m_current >= m_slides.size())
        return;
    m_slides[m_current].title = m_canvas->title->text();
    m_slides[m_current].body = m_canvas->body->toHtml();
}

void SlideDocument::showSlide(int index)
{
    if (index < 0 || index >= m_slides.size() || index == m_current)
        return;
    // Has to run before m_current moves, or the old slide's text would be saved into the new one.
    storeCurrent();
    m_current = index;
    const Slide &slide = m_slides.at(index);
    m_showing = true;
    m_canvas->title->setText(slide.title);
    m_canvas->body->setHtml(slide.body);
    m_showing = false;
    m_canvas->background = slide.background;
    m_canvas->update();
    emit summaryChanged();
    emit selectionChanged();
}

// Adds to the deck and the list at the same index, then redraws from there on because later
// numbers shift: inserting at 2 in a deck of four relabels rows 2 to 4 as 3, 4 and 5. m_current
// isn't adjusted, so callers insert after it or while it is -1.
void SlideDocument::insertSlide(int index, const Slide &slide)
{
    m_slides.insert(index, slide);
    auto *item = new QListWidgetItem;
    m_thumbnails->insertItem(index, item);
    for (int i = index; i < m_slides.size(); ++i)
        refreshThumbnail(i);
    emit summaryChanged();
}

void SlideDocument::refreshThumbnail(int index)
{
    QListWidgetItem *item = m_thumbnails->item(index);
    // Also covers index -1, as when the title is edited with no current slide.
    if (!item)
        return;
    const Slide &slide = m_slides.at(index);
    item->setIcon(QIcon(thumbnail(slide.title, slide.background, slide.hidden)));
    item->setText(QString::number(index + 1));
}
