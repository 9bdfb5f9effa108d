/*
 * Carries out editing commands on a QTextEdit, chosen by a text id. execute() looks the id up in a
 * table that is built once and calls the function stored there with the editor and an optional
 * value such as a font name or size. The helpers mostly work on the copy that textCursor()
 * returns: edits made through it reach the document, but the user's own caret and selection are
 * set only where a helper hands a cursor back with setTextCursor(). currentWord() and wordCount()
 * only read the document.
 */
#include "richtextediting.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <functional>

namespace {

using Action = std::function<void(QTextEdit *, const QString &)>;

// Character formats apply to the selection, or to the word under the
// cursor when nothing is selected, as office programs do.
void mergeFormat(QTextEdit *edit, const QTextCharFormat &format)
{
    // The cursor is a copy, so selecting the word here does not show up as a selection in the
    // editor.
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Also sets the format for the text typed next, which matters when there is no word at the
    // caret to change.
    edit->mergeCurrentCharFormat(format);
}

// The toggles decide from this one format, which belongs to the character at the cursor's
// position. A selection of mixed text therefore becomes uniform: when that character is bold, the
// whole selection loses bold.
QTextCharFormat currentFormat(const QTextEdit *edit)
{
    return edit->textCursor().charFormat();
}

void setAlignment(QTextEdit *edit, Qt::Alignment alignment)
{
    // AlignAbsolute keeps left and right literal. Without it Qt swaps the two in right-to-left
    // paragraphs.
    edit->setAlignment(alignment | Qt::AlignAbsolute);
}

// Works as a three-way switch: the same style again takes the paragraph out of its list, another
// style converts the list, and outside a list a new one is started.
void toggleList(QTextEdit *edit, QTextListFormat::Style style)
{
    QTextCursor cursor = edit->textCursor();
    if (QTextList *list = cursor.currentList()) {
        if (list->format().style() == style) {
            // Copied before the removal, so this format still refers to the list. The object index
            // is cleared below because writing the format back with it would put the paragraph
            // into the list again.
            QTextBlockFormat block = cursor.blockFormat();
            list->remove(cursor.block());
            // Back to the margin, whatever indent the list had given the paragraph.
            block.setIndent(0);
            block.setObjectIndex(-1);
            cursor.setBlockFormat(block);
            return;
        }
        // The format belongs to the list, so all of its items change from bullets to numbers
        // together, not just the current one.
        QTextListFormat format = list->format();
        format.setStyle(style);
        list->setFormat(format);
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    // One step deeper than the paragraph: from indent 0 the list gets indent 1, from indent 2 it
    // gets 3.
    format.setIndent(cursor.blockFormat().indent() + 1);
    cursor.createList(format);
}

void changeIndent(QTextEdit *edit, int delta)
{
    QTextCursor cursor = edit->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    // Indents are whole steps and stop at the margin, so decreasing an indent of 0 leaves it at 0.
    format.setIndent(qMax(0, format.indent() + delta));
    cursor.setBlockFormat(format);
}

// Inserts a full-width table with a labelled header row and leaves the caret below it. It needs at
// least two rows and one column because the caret goes to row 1, column 0; the table commands here
// ask for 3 by 3 and 4 by 4.
void insertTable(QTextEdit *edit, int rows, int columns)
{
    QTextCursor cursor = edit->textCursor();
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(0x9a, 0xa4, 0xb0));
    format.setBorderCollapse(true);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Marks the first row as a header, which Qt repeats when the table runs over a page break.
    format.setHeaderRowCount(1);
    QTextTable *table = cursor.insertTable(rows, columns, format);
    for (int c = 0; c < columns; ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        // Starting from the cell's present format keeps its other properties, since setFormat()
        // replaces the format as a whole.
        QTextCharFormat header = cell.format();
        header.setBackground(QColor(0xdd, 0xe8, 0xf6));
        cell.setFormat(header);
        QTextCursor at = cell.firstCursorPosition();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Bold goes in with the text because it is a property of the characters, while the
        // background above belongs to the cell. Labels count from 1, so column 0 reads "Column 1".
        at.insertText(QObject::tr("Column %1").arg(c + 1), bold);
    }
    // The caret goes to the first body cell, so typing starts filling in data and leaves the
    // labels alone.
    edit->setTextCursor(table->cellAt(1, 0).firstCursorPosition());
}

// Null when the caret is outside a table; the callers test for that and then do nothing.
QTextTable *currentTable(QTextEdit *edit)
{
    return edit->textCursor().currentTable();
}

// Shared by the row, column and split commands. The cell is the one at the cursor's position, so
// with a selection the end where the caret stands decides. Outside a table the function is not
// called.
void withCell(QTextEdit *edit, const std::function<void(QTextTable *, const QTextTableCell &)> &run)
{
    if (QTextTable *table = currentTable(edit))
        run(table, table->cellAt(edit->textCursor()));
}

void deleteTable(QTextEdit *edit)
{
    // Removing all the rows makes Qt remove the table itself, so no empty frame stays behind.
    if (QTextTable *table = currentTable(edit))
        table->removeRows(0, table->rows());
}

// Replaces the table with one line per row and tabs between the cells: a table of A, B over 1, 2
// becomes "A", tab, "B", then "1", tab, "2" on the next line. All the text is collected before the
// table is touched.
void convertTableToText(QTextEdit *edit)
{
    QTextTable *table = currentTable(edit);
    if (!table)
        return;
    QStringList lines;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A cell has no text accessor of its own, so a cursor is stretched from its first to
            // its last position and the selected text is read.
            QTextCursor range = cell.firstCursorPosition();
            range.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells << range.selectedText();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // firstPosition() lies inside the first cell, and the position before it is where the table
    // starts. It has to be read now, because the table is gone after the next line.
    const int position = table->firstPosition() - 1;
    table->removeRows(0, table->rows());
    QTextCursor cursor(edit->document());
    cursor.setPosition(qMax(0, position));
    // insertText() starts a new paragraph at each newline, so every table row ends up as its own
    // paragraph.
    cursor.insertText(lines.join(QLatin1Char('\n')));
    edit->setTextCursor(cursor);
}

// The reverse of the conversion above: each paragraph of the selection, or the current paragraph
// when nothing is selected, becomes a row.
void convertTextToTable(QTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::BlockUnderCursor);
    // Selecting a block also takes in the separator before it, unless it is the document's first.
    // Trimming removes that separator and lets an empty paragraph be recognised before anything is
    // deleted.
    const QString text = cursor.selectedText().trimmed();
    if (text.isEmpty())
        return;
    QList<QStringList> rows;
    int columns = 1;
    // selectedText() puts U+2029 between paragraphs, not a newline. Blank paragraphs in between
    // produce no row.
    for (const QString &line : text.split(QChar::ParagraphSeparator, Qt::SkipEmptyParts)) {
        // Cells end at a tab or at a comma with any blanks after it. Empty cells are kept, so
        // "a,,b" gives three cells with the middle one empty.
        const QStringList cells = line.split(QRegularExpression(QStringLiteral("\t|,\\s*")));
        // The widest line sets the column count. With lines of 2 and 4 cells the table has 4
        // columns, and the first row keeps its last two cells empty.
        columns = qMax(columns, cells.size());
        rows << cells;
    }
    cursor.removeSelectedText();
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderCollapse(true);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(rows.size(), columns, format);
    // The loop runs over the cells each line really has, not over the column count, so shorter
    // rows are not read past their end.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(rows.at(r).at(c).trimmed());
}

// Picks a colour scheme by a word contained in the style's name. The tests run in order and the
// first match wins, so a name with both "Blue" and "Dark" is blue. A name with none of the words
// gets a pale blue header and no bands.
void styleTable(QTextEdit *edit, const QString &style)
{
    QTextTable *table = currentTable(edit);
    if (!table)
        return;
    QColor header(0xdd, 0xe8, 0xf6);
    QColor band = Qt::transparent;
    QColor headerText = Qt::black;
    if (style.contains(QLatin1String("Blue"))) {
        header = QColor(0x2b, 0x6c, 0xd6);
        band = QColor(0xe8, 0xf0, 0xfb);
        headerText = Qt::white;
    } else if (style.contains(QLatin1String("Green"))) {
        header = QColor(0x2e, 0x9a, 0x4f);
        band = QColor(0xe6, 0xf4, 0xea);
        headerText = Qt::white;
    } else if (style.contains(QLatin1String("Dark"))) {
        header = QColor(0x33, 0x38, 0x40);
        band = QColor(0xee, 0xee, 0xee);
        headerText = Qt::white;
    } else if (style.contains(QLatin1String("Plain"))) {
        header = Qt::transparent;
    }
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextCharFormat format = cell.format();
            // Row 0 is the header and the even rows after it are banded: in a table of five rows,
            // 2 and 4 are coloured, 1 and 3 are not. Uncoloured rows are set to transparent
            // explicitly, which clears the background of an earlier style.
            format.setBackground(r == 0 ? header : (r % 2 == 0 ? band : QColor(Qt::transparent)));
            format.setForeground(r == 0 ? headerText : QColor(Qt::black));
            cell.setFormat(format);
        }
    }
}

// Gives a paragraph one of the named styles. The values declared first describe body text, so a
// name that matches none of the tests turns the paragraph back into body text.
void applyStyle(QTextEdit *edit, const QString &style)
{
    QTextCursor cursor = edit->textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    QTextCharFormat chars;
    int level = 0;
    int adjustment = 0;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;
    if (style == QLatin1String("Title")) {
        adjustment = 3;
        bold = true;
        colour = QColor(0x1f, 0x3b, 0x6e);
    } else if (style.startsWith(QLatin1String("Heading "))) {
        // "Heading " is 8 characters long, so mid(8) is the number. A missing or unreadable number
        // gives 0 and is raised to 1; anything above 6 becomes 6.
        level = qBound(1, style.mid(8).toInt(), 6);
        // The adjustment counts size steps relative to normal text: heading 1 gets 2, heading 3
        // gets 0 and heading 6 gets -3. Title, with 3, is one step above heading 1.
        adjustment = 3 - level;
        bold = true;
        colour = QColor(0x2b, 0x6c, 0xd6);
    } else if (style == QLatin1String("Quote")) {
        italic = true;
        colour = QColor(0x55, 0x5c, 0x66);
    }
    block.setHeadingLevel(level);
    // Written for the other styles too, since the block format started as a copy and would
    // otherwise keep the margin of an earlier quote.
    block.setLeftMargin(style == QLatin1String("Quote") ? 30 : 0);
    cursor.setBlockFormat(block);
    // Merging changes only the properties that are set. All four are therefore set even at their
    // plain values, so that bold, italics, colour and size from the previous style do not remain.
    chars.setProperty(QTextFormat::FontSizeAdjustment, adjustment);
    chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(italic);
    chars.setForeground(colour);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.mergeCharFormat(chars);
}

// Rewrites the selection, or the word at the caret, in another case. The mode is recognised by how
// it begins, with case respected, and a mode that matches none of the three prefixes gives
// sentence case.
void changeCase(QTextEdit *edit, const QString &mode)
{
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    const QString text = cursor.selectedText();
    if (text.isEmpty())
        return;
    QString changed;
    if (mode.startsWith(QLatin1String("UPPER"))) {
        changed = text.toUpper();
    } else if (mode.startsWith(QLatin1String("lower"))) {
        changed = text.toLower();
    } else if (mode.startsWith(QLatin1String("Capitalize"))) {
        changed = text.toLower();
        // True while the next letter would begin a word. Digits count as part of a word, so "3RD
        // floor" becomes "3rd Floor".
        bool start = true;
        for (QChar &ch : changed) {
            if (start && ch.isLetter())
                ch = ch.toUpper();
            start = !ch.isLetterOrNumber();
        }
    } else {
        // Only the first character of the whole text is raised: "hELLO World" becomes "Hello
        // world".
        changed = text.toLower();
        if (!changed.isEmpty())
            changed[0] = changed.at(0).toUpper();
    }
    // Format and start are both read before the insertion, which replaces the selection and leaves
    // the cursor behind the new text. The replacement gets this one format throughout.
    const QTextCharFormat format = cursor.charFormat();
    const int start = cursor.selectionStart();
    cursor.insertText(changed, format);
    cursor.setPosition(start);
    // Selects the new text again so that another command can follow on it. The length is that of
    // the new text, because upper-casing can lengthen it: "straße" has 6 characters, "STRASSE" has
    // 7.
    cursor.setPosition(start + changed.size(), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// Draws a small landscape in memory and inserts it, so no image file is involved. The picture is
// stored as a resource of the document, and the text refers to it by name.
void insertPicture(QTextEdit *edit)
{
    // Counts across all documents for the life of the program, so each inserted picture has its
    // own name and does not replace an earlier one.
    static int counter = 0;
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(0x9c, 0xcf, 0xf5));
    sky.setColorAt(1, QColor(0xe4, 0xf2, 0xfc));
    // A new QImage has undefined pixels, so the sky has to fill the whole of it before the other
    // shapes go on top.
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xc3, 0x3a));
    p.drawEllipse(QPointF(250, 50), 24, 24);
    p.setBrush(QColor(0x4c, 0x9a, 0x5a));
    p.drawPolygon(QPolygonF({QPointF(0, 180), QPointF(110, 70), QPointF(190, 140), QPointF(240, 100), QPointF(320, 180)}));
    // Painting ends here, before the image is handed to the document.
    p.end();
    const QUrl name(QStringLiteral("picture://inserted/%1").arg(++counter));
    // Must use the same name as the image format below, since the document finds the picture by
    // that name when it draws the text.
    edit->document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    edit->textCursor().insertImage(format);
}

// Selected text keeps its wording and becomes the link; without a selection the address itself is
// inserted as the link's text.
void insertLink(QTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    const QString href = QStringLiteral("https://example.com/");
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    // Being an anchor does not change how the text looks, so the colour and the underline are set
    // by hand.
    format.setForeground(QColor(0x2b, 0x6c, 0xd6));
    format.setFontUnderline(true);
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        cursor.insertText(href, format);
}

// Maps command ids to actions. The ids are matched exactly, including spellings such as
// "ConvertTabletoText", and adding an entry is all a new command needs here. Actions that take no
// value ignore the second argument; those for font name, font size and line spacing do nothing
// when the value is empty or, for the last two, not a positive number.
const QHash<QString, Action> &actions()
{
    // Built on the first call and shared afterwards. The size commands work in steps of 2 points
    // with a floor of 6: growing turns 12 into 14 and 4 into 8, shrinking turns 12 into 10 and 7
    // into 6. Line spacing is stored as a percentage, so a value of 1.5 becomes 150.
    static const QHash<QString, Action> table = {
        {QStringLiteral("Bold"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setFontWeight(currentFormat(e).fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold); mergeFormat(e, f); }},
        {QStringLiteral("Italic"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setFontItalic(!currentFormat(e).fontItalic()); mergeFormat(e, f); }},
        {QStringLiteral("Underline"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setFontUnderline(!currentFormat(e).fontUnderline()); mergeFormat(e, f); }},
        {QStringLiteral("Strikethrough"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setFontStrikeOut(!currentFormat(e).fontStrikeOut()); mergeFormat(e, f); }},
        {QStringLiteral("Superscript"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setVerticalAlignment(currentFormat(e).verticalAlignment() == QTextCharFormat::AlignSuperScript ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSuperScript); mergeFormat(e, f); }},
        {QStringLiteral("Subscript"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setVerticalAlignment(currentFormat(e).verticalAlignment() == QTextCharFormat::AlignSubScript ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSubScript); mergeFormat(e, f); }},
        {QStringLiteral("FontColor"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setForeground(QColor(0xd9, 0x3a, 0x2f)); mergeFormat(e, f); }},
        {QStringLiteral("Highlight"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setBackground(currentFormat(e).background().color() == QColor(Qt::yellow) ? QColor(Qt::transparent) : QColor(Qt::yellow)); mergeFormat(e, f); }},
        {QStringLiteral("ClearFormatting"), [](QTextEdit *e, const QString &) { QTextCursor c = e->textCursor(); if (!c.hasSelection()) c.select(QTextCursor::BlockUnderCursor); c.setCharFormat(QTextCharFormat()); }},
        {QStringLiteral("FontName"), [](QTextEdit *e, const QString &v) { if (v.isEmpty()) return; QTextCharFormat f; f.setFontFamily(v); mergeFormat(e, f); }},
        {QStringLiteral("FontSize"), [](QTextEdit *e, const QString &v) { const double size = v.toDouble(); if (size <= 0) return; QTextCharFormat f; f.setFontPointSize(size); mergeFormat(e, f); }},
        {QStringLiteral("GrowFont"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setFontPointSize(qMax(6.0, currentFormat(e).font().pointSizeF()) + 2); mergeFormat(e, f); }},
        {QStringLiteral("ShrinkFont"), [](QTextEdit *e, const QString &) { QTextCharFormat f; f.setFontPointSize(qMax(6.0, currentFormat(e).font().pointSizeF() - 2)); mergeFormat(e, f); }},
        {QStringLiteral("ChangeCase"), [](QTextEdit *e, const QString &v) { changeCase(e, v); }},
        {QStringLiteral("AlignLeft"), [](QTextEdit *e, const QString &) { setAlignment(e, Qt::AlignLeft); }},
        {QStringLiteral("AlignCenter"), [](QTextEdit *e, const QString &) { setAlignment(e, Qt::AlignHCenter); }},
        {QStringLiteral("AlignRight"), [](QTextEdit *e, const QString &) { setAlignment(e, Qt::AlignRight); }},
        {QStringLiteral("AlignJustify"), [](QTextEdit *e, const QString &) { setAlignment(e, Qt::AlignJustify); }},
        {QStringLiteral("BulletList"), [](QTextEdit *e, const QString &) { toggleList(e, QTextListFormat::ListDisc); }},
        {QStringLiteral("NumberedList"), [](QTextEdit *e, const QString &) { toggleList(e, QTextListFormat::ListDecimal); }},
        {QStringLiteral("IncreaseIndent"), [](QTextEdit *e, const QString &) { changeIndent(e, 1); }},
        {QStringLiteral("DecreaseIndent"), [](QTextEdit *e, const QString &) { changeIndent(e, -1); }},
        {QStringLiteral("LineSpacing"), [](QTextEdit *e, const QString &v) { const double factor = v.toDouble(); if (factor <= 0) return; QTextCursor c = e->textCursor(); QTextBlockFormat f = c.blockFormat(); f.setLineHeight(factor * 100, QTextBlockFormat::ProportionalHeight); c.setBlockFormat(f); }},
        {QStringLiteral("StyleGallery"), [](QTextEdit *e, const QString &v) { applyStyle(e, v); }},
        {QStringLiteral("Undo"), [](QTextEdit *e, const QString &) { e->undo(); }},
        {QStringLiteral("Redo"), [](QTextEdit *e, const QString &) { e->redo(); }},
        {QStringLiteral("Cut"), [](QTextEdit *e, const QString &) { e->cut(); }},
        {QStringLiteral("Copy"), [](QTextEdit *e, const QString &) { e->copy(); }},
        {QStringLiteral("Paste"), [](QTextEdit *e, const QString &) { e->paste(); }},
        {QStringLiteral("SelectAll"), [](QTextEdit *e, const QString &) { e->selectAll(); }},
        {QStringLiteral("InsertDateTime"), [](QTextEdit *e, const QString &) { e->textCursor().insertText(QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat)); }},
        {QStringLiteral("InsertSymbol"), [](QTextEdit *e, const QString &v) { e->textCursor().insertText(v.isEmpty() ? QString(QChar(0x00a7)) : v); }},
        {QStringLiteral("InsertHorizontalLine"), [](QTextEdit *e, const QString &) { e->textCursor().insertHtml(QStringLiteral("<hr/>")); }},
        {QStringLiteral("InsertHyperlink"), [](QTextEdit *e, const QString &) { insertLink(e); }},
        {QStringLiteral("InsertPicture"), [](QTextEdit *e, const QString &) { insertPicture(e); }},
        {QStringLiteral("InsertTable"), [](QTextEdit *e, const QString &) { insertTable(e, 3, 3); }},
        {QStringLiteral("QuickTables"), [](QTextEdit *e, const QString &) { insertTable(e, 4, 4); }},
        {QStringLiteral("DeleteTable"), [](QTextEdit *e, const QString &) { deleteTable(e); }},
        {QStringLiteral("ConvertTabletoText"), [](QTextEdit *e, const QString &) { convertTableToText(e); }},
        {QStringLiteral("ConvertTexttoTable"), [](QTextEdit *e, const QString &) { convertTextToTable(e); }},
        {QStringLiteral("TableStyles"), [](QTextEdit *e, const QString &v) { styleTable(e, v); }},
        {QStringLiteral("InsertRowAbove"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->insertRows(c.row(), 1); }); }},
        {QStringLiteral("InsertRowBelow"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->insertRows(c.row() + 1, 1); }); }},
        {QStringLiteral("InsertColumnLeft"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->insertColumns(c.column(), 1); }); }},
        {QStringLiteral("InsertColumnRight"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->insertColumns(c.column() + 1, 1); }); }},
        {QStringLiteral("DeleteTableRows"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->removeRows(c.row(), 1); }); }},
        {QStringLiteral("DeleteTableColumns"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->removeColumns(c.column(), 1); }); }},
        {QStringLiteral("MergeCells"), [](QTextEdit *e, const QString &) { if (QTextTable *t = currentTable(e)) t->mergeCells(e->textCursor()); }},
        {QStringLiteral("SplitCells"), [](QTextEdit *e, const QString &) { withCell(e, [](QTextTable *t, const QTextTableCell &c) { t->splitCell(c.row(), c.column(), 1, 1); }); }},
    };
    return table;
}

} // namespace

// True means that the id is known and its action was called, not that the document changed: a row
// command outside a table also answers true. A null editor or an unknown id gives false with
// nothing done.
bool RichTextEditing::execute(QTextEdit *edit, const QString &commandId, const QString &value)
{
    // constFind() tells a missing id apart without adding an entry or making an empty function
    // that could not be called.
    const auto action = actions().constFind(commandId);
    if (!edit || action == actions().constEnd())
        return false;
    action.value()(edit, value);
    return true;
}

// The selected text or else the word at the caret, as a single line. It is empty when there is
// neither, and the editor's own selection stays as it is.
QString RichTextEditing::currentWord(const QTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    QString word = cursor.selectedText();
    // A selection over several paragraphs or lines holds Unicode separators. They become blanks,
    // and simplified() then reduces runs of blanks to one and trims the ends.
    word.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    word.replace(QChar::LineSeparator, QLatin1Char(' '));
    return word.simplified();
}

int RichTextEditing::wordCount(const QTextEdit *edit)
{
    // Counted on every keystroke: build the pattern once.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Whatever stands between blanks counts as a word, so "a - b" has three. Skipping empty parts
    // keeps blanks at either end from adding to the count and makes an empty document give 0.
    return edit->toPlainText().split(blanks, Qt::SkipEmptyParts).size();
}
