/*
 * Wraps a QTextEdit as a document view: the edit's signals are passed on as selection, summary and
 * modified changes, and the document is written out in a format picked from the file name.
 * Commands go to RichTextEditing, except for the page break, which is built here. Loading a sample
 * itself counts as an edit, so the undo history and the modified flag are reset at the end of it.
 * Zooming changes only the widget's font, measured from the size noted at construction.
 */
#include "textdocument.h"

#include "richtextediting.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Indexed by loadSample(), which takes its upper bound from the array's size, so a new entry needs
// no other change. Neighbouring literals join into one string; only the comma after the last one
// ends a sample.
const char *const samples[] = {
    "<h1>Project Proposal: Riverside Library Renovation</h1>"
    "<p>This proposal describes the renovation of the <b>Riverside Library</b> reading rooms, the budget we ask "
    "for and the timeline. The work keeps the library open during the whole project.</p>"
    "<h2>Goals</h2>"
    "<ul><li>Double the number of study places on the first floor.</li>"
    "<li>Replace the lighting with low-energy fittings.</li>"
    "<li>Make every room reachable without stairs.</li></ul>"
    "<h2>Budget</h2>"
    "<table border='1' cellspacing='0' cellpadding='4' width='100%' style='border-collapse:collapse'>"
    "<tr style='background:#dde8f6'><th>Item</th><th>Cost</th><th>Phase</th></tr>"
    "<tr><td>Furniture</td><td>$42,000</td><td>1</td></tr>"
    "<tr><td>Lighting</td><td>$18,500</td><td>1</td></tr>"
    "<tr><td>Lift and ramps</td><td>$66,000</td><td>2</td></tr></table>"
    "<h2>Timeline</h2>"
    "<p>Phase 1 starts in March and ends in June. Phase 2 follows in the summer holidays, when the library has "
    "the fewest visitors.</p>",

    "<h1>Meeting Notes</h1>"
    "<p><i>Team meeting, Tuesday 10:00, room 4.12</i></p>"
    "<h2>Attendees</h2><p>Anna, Ben, Chloe, David, Eva</p>"
    "<h2>Decisions</h2>"
    "<ol><li>The release moves to the second week of May.</li>"
    "<li>Ben prepares the table of test results for Friday.</li>"
    "<li>Support gets a preview build next Monday.</li></ol>"
    "<h2>Open questions</h2>"
    "<p>Who reviews the <u>installation guide</u>? Chloe will ask the documentation team.</p>",

    "<h1>Quarterly Report</h1>"
    "<p>Revenue grew by <b>12%</b> over the previous quarter, driven by the new subscription plans. Costs "
    "stayed within the budget.</p>"
    "<h2>Highlights</h2>"
    "<ul><li>Three new enterprise customers.</li><li>Support response time halved.</li></ul>",
};

} // namespace

TextDocument::TextDocument(QWidget *parent)
    : DocumentView(parent)
    , m_edit(new QTextEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setPalette(paperPalette(m_edit->palette()));
    m_edit->document()->setDocumentMargin(36);
    // Noted before any zoom, as applyZoom() works from this size and not from the current one.
    m_basePointSize = m_edit->font().pointSizeF();
    connect(m_edit, &QTextEdit::selectionChanged, this, &DocumentView::selectionChanged);
    // A cursor that moves without selecting anything still changes the current word, so both
    // signals are passed on.
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &DocumentView::selectionChanged);
    connect(m_edit, &QTextEdit::textChanged, this, &DocumentView::summaryChanged);
    // Text and formatting changes alike; the zoom is the view's, not the document's.
    connect(m_edit->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // A signal that reports nothing removed and nothing added leaves the modified flag as it
        // is.
        if (removed > 0 || added > 0)
            setModified(true);
    });
}

TextDocument::~TextDocument() = default;

void TextDocument::loadSample(int sample)
{
    if (sample >= 0 && sample < int(sizeof(samples) / sizeof(samples[0])))
        m_edit->setHtml(QString::fromUtf8(samples[sample]));
    else
        m_edit->clear();
    // Start on the first word so that the help entry has a keyword.
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::Start);
    m_edit->setTextCursor(cursor);
    m_edit->document()->clearUndoRedoStacks();
    // Must come last: filling the page above raises contentsChange, which sets the flag.
    setModified(false);
}

QTextEdit *TextDocument::editor() const
{
    return m_edit;
}

QString TextDocument::currentWord() const
{
    return RichTextEditing::currentWord(m_edit);
}

bool TextDocument::execute(const QString &commandId, const QString &value)
{
    if (commandId == QLatin1String("InsertPageBreak")) {
        QTextCursor cursor = m_edit->textCursor();
        QTextBlockFormat format;
        // The break is a property of the new block, not a character. The format is otherwise
        // empty, so the block does not take over the alignment or indent of the one it is split
        // from.
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(format);
        return true;
    }
    return RichTextEditing::execute(m_edit, commandId, value);
}

QString TextDocument::summary() const
{
    return tr("Words: %1").arg(RichTextEditing::wordCount(m_edit));
}

QString TextDocument::fileFilters() const
{
    return tr("OpenDocument Text (*.odt);;Web Page (*.html *.htm);;Plain Text (*.txt)");
}

QString TextDocument::defaultSuffix() const
{
    return QStringLiteral("odt");
}

bool TextDocument::write(QIODevice *device, const QString &path) const
{
    // Lower-cased first, so that "Report.HTM" is written as HTML. A suffix not listed here, or
    // none, gives OpenDocument.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format = "odf";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        format = "html";
    else if (suffix == QLatin1String("txt"))
        format = "plaintext";
    QTextDocumentWriter writer(device, format);
    return writer.write(m_edit->document());
}

void TextDocument::applyZoom(int percent)
{
    QFont font = m_edit->font();
    // Scaling from the base size keeps repeated zooms from adding up: with a base of 10, 150
    // percent gives 15 points and a later 100 percent gives 10 again.
    font.setPointSizeF(m_basePointSize * percent / 100.0);
    m_edit->setFont(font);
}
