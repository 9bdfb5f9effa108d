/*
 * Draws icons from code with QPainter, each one a named routine. A lookup goes from a name to the
 * painters() table, then through makeIcon(), which has render() run the routine once for every
 * pixel size, and ends in a cache kept apart for light and dark backgrounds. The routines share
 * the drawing helpers and a small palette in which ink plays a special part: for a dark background
 * lightenInk() swaps it for a light grey after drawing. A routine therefore knows just the 32 by
 * 32 grid, neither the final size nor the background.
 */
#include "iconlibrary.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace {

// Every icon is drawn on a 32 by 32 grid and scaled down for 16 pixels.
using Painter = std::function<void(QPainter &)>;

// The colour that lightenInk() looks for. Whatever must stay readable on a dark background as well
// as a light one is drawn in it. A new palette colour has to differ from it by 60 or more, summed
// over red, green and blue, or it is swapped too; green is the nearest here, at 22 + 79 + 6 = 107.
const QColor ink(0x44, 0x4b, 0x55);
const QColor blue(0x2b, 0x6c, 0xd6);
const QColor red(0xd9, 0x3a, 0x2f);
const QColor green(0x2e, 0x9a, 0x4f);
const QColor orange(0xe8, 0x8a, 0x1a);
const QColor yellow(0xf2, 0xc2, 0x2e);
const QColor purple(0x8a, 0x4f, 0xc8);
// Fills the inside of pages, grids and frames. It is far from ink, so pages stay light on a dark
// background while their ink outlines turn light grey.
const QColor paper(0xfc, 0xfc, 0xfc);

// The outline cuts off the top right corner from (20, 3) to (26, 9), and the two lines at the end
// draw the fold inside that cut. The pen and the paper brush stay set afterwards, so a caller that
// adds filled shapes sets its own first.
void drawPage(QPainter &p, const QColor &accent = ink)
{
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(QPen(accent, 1.5));
    p.setBrush(paper);
    p.drawPath(path);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

// Centres the text in rect. pixelSize counts grid units, because the painter is already scaled:
// size 24 comes out 12 pixels high in a 16 pixel icon and 36 in a 48 pixel one. The font and the
// pen stay changed for the caller, while the brush is left alone.
void drawText(QPainter &p, const QRectF &rect, const QString &text, const QColor &color, int pixelSize,
              bool bold = true, bool italic = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
}

// The text is white rather than ink, so a badge looks the same on light and dark backgrounds.
void drawBadge(QPainter &p, const QString &text, const QColor &background, int pixelSize = 15)
{
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
    drawText(p, QRectF(3, 3, 26, 26), text, Qt::white, pixelSize);
}

// The box runs from y 0 to 28, so the letter is centred at y 14, two units above the middle of the
// grid.
void drawLetter(QPainter &p, const QString &text, bool italic = false, const QColor &color = ink)
{
    drawText(p, QRectF(2, 0, 28, 28), text, color, 24, true, italic);
}

// Divides rect evenly, so rows and columns must be at least 1. A height of 22 with 4 rows gives a
// header band of 5.5 units and lines at 5.5, 11 and 16.5 below the top.
void drawGrid(QPainter &p, const QRectF &rect, int rows, int columns, const QColor &color = blue)
{
    p.setPen(QPen(color, 1.5));
    p.setBrush(paper);
    p.drawRect(rect);
    p.setBrush(color.lighter(170));
    // The band is drawn without a pen and covers the inner half of the outline along its edges,
    // which is why the outline is drawn once more at the end.
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(rect.left(), rect.top(), rect.width(), rect.height() / rows));
    p.setPen(QPen(color, 1.5));
    // Starts at 1 and stops before rows, because the outer edges belong to the outline.
    for (int r = 1; r < rows; ++r) {
        const qreal y = rect.top() + rect.height() * r / rows;
        p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    for (int c = 1; c < columns; ++c) {
        const qreal x = rect.left() + rect.width() * c / columns;
        p.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    // Without clearing the brush the second outline would fill the rectangle and wipe out the
    // header and the lines.
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
}

// radius is the reach along each axis, not the length of an arm: centre (16, 16) with radius 9
// spans 7 to 25 both ways. The round caps add another 1.5 units, half the pen width.
void drawCross(QPainter &p, const QPointF &centre, qreal radius, const QColor &color = red)
{
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-radius, -radius), centre + QPointF(radius, radius));
    p.drawLine(centre + QPointF(-radius, radius), centre + QPointF(radius, -radius));
}

void drawPlus(QPainter &p, const QPointF &centre, qreal radius, const QColor &color = green)
{
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-radius, 0), centre + QPointF(radius, 0));
    p.drawLine(centre + QPointF(0, -radius), centre + QPointF(0, radius));
}

// Text lines; alignment picks which end of each shorter line is ragged.
void drawLines(QPainter &p, Qt::Alignment alignment)
{
    // Flat caps keep each line at its exact length, so the straight edge of the lines really is
    // straight.
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
    const qreal widths[] = {24, 16, 24, 12, 20};
    for (int i = 0; i < 5; ++i) {
        const qreal w = alignment == Qt::AlignJustify ? 24 : widths[i];
        qreal x = 4;
        // For the second line, 16 wide, centring gives x 8 to 24 and right alignment x 12 to 28.
        // The widest lines run from 4 to 28 in every case.
        if (alignment == Qt::AlignHCenter)
            x = 16 - w / 2;
        else if (alignment == Qt::AlignRight)
            x = 28 - w;
        const qreal y = 6 + i * 5;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

void drawList(QPainter &p, bool numbered)
{
    for (int i = 0; i < 3; ++i) {
        const qreal y = 8 + i * 8;
        if (numbered) {
            // The box is 12 high and starts 6 above y, so the number is centred on its line just
            // as a bullet would be.
            drawText(p, QRectF(1, y - 6, 9, 12), QString::number(i + 1), blue, 10);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            p.drawEllipse(QPointF(6, y), 2.5, 2.5);
        }
        // Has to be set again in each round, because the number leaves a blue pen behind and the
        // bullet leaves none.
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(12, y), QPointF(28, y));
    }
}

void drawIndent(QPainter &p, bool increase)
{
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 5; ++i) {
        const qreal y = 6 + i * 5;
        // The three middle lines start at x 14 instead of 4, which leaves room for the arrow
        // between x 4 and 10 and y 11 and 21.
        const bool inner = i > 0 && i < 4;
        p.drawLine(QPointF(inner ? 14 : 4, y), QPointF(28, y));
    }
    QPainterPath arrow;
    // The two triangles fill the same box and differ only in the side their tip is on: right to
    // indent, left to outdent.
    if (increase) {
        arrow.moveTo(4, 11);
        arrow.lineTo(10, 16);
        arrow.lineTo(4, 21);
    } else {
        arrow.moveTo(10, 11);
        arrow.lineTo(4, 16);
        arrow.lineTo(10, 21);
    }
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(arrow);
}

void drawMagnifier(QPainter &p, const QColor &color = ink)
{
    p.setPen(QPen(color, 3));
    p.setBrush(paper);
    // Icons that put a sign into the lens centre it on (13, 13) too. With radius 8 and a pen of 3
    // the free inside has a radius of 6.5, so the sign has to stay smaller than that.
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(color, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at (19, 19), close to the rim, which crosses the diagonal at 13 + 8 /
    // 1.414, about 18.7.
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
}

// The text bars end at x 20, which leaves the lower right corner free for the plus or cross that
// other slide icons draw around (25, 25).
void drawSlide(QPainter &p, const QColor &accent = orange)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(paper);
    p.drawRect(QRectF(3, 7, 26, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(QRectF(6, 10, 20, 4));
    p.setBrush(ink.lighter(160));
    p.drawRect(QRectF(6, 17, 14, 2));
    p.drawRect(QRectF(6, 21, 10, 2));
}

void drawArrow(QPainter &p, bool forward)
{
    // Undo is redo seen in a mirror.
    p.save();
    if (!forward) {
        // Together the two steps map x to 32 - x, so the start of the arc at 8 lands on 24. With
        // the scale alone all x would be negative and the arrow would fall outside the image.
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(8, 24);
    arc.cubicTo(4, 12, 14, 6, 24, 12);
    p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(27, 6);
    head.lineTo(27, 16);
    head.lineTo(18, 14);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(head);
    // Also brings back the pen and brush from before, so unlike most helpers this one leaves the
    // painter as it found it.
    p.restore();
}

void drawCircleGlyph(QPainter &p, const QString &text, const QColor &background)
{
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    drawText(p, QRectF(3, 3, 26, 26), text, Qt::white, 18);
}

void drawPerson(QPainter &p, const QColor &color = blue)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(16, 10), 6, 6);
    QPainterPath body;
    body.moveTo(5, 29);
    // The shoulders are one curve whose highest point is at y (29 + 3 * 17 + 3 * 17 + 29) / 8 =
    // 20. The head ends at 10 + 6 = 16, so a gap of 4 units separates the two.
    body.cubicTo(5, 17, 27, 17, 27, 29);
    body.closeSubpath();
    p.drawPath(body);
}

void drawBubble(QPainter &p, const QColor &color)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(3, 4, 26, 18), 5, 5);
    QPainterPath tail;
    tail.moveTo(9, 21);
    tail.lineTo(8, 29);
    tail.lineTo(16, 21);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The tail starts at y 21 and the body ends at 22, so they overlap. Uniting them gives a
    // single outline; with both in one path the default odd-even fill would leave a hole there.
    p.drawPath(bubble.united(tail));
}

void drawCloud(QPainter &p, const QColor &color = blue)
{
    QPainterPath cloud;
    // The outer two ellipses and the rectangle all end at y 25 (19 + 6, 20 + 5 and 19 + 6), which
    // gives the cloud its flat base.
    cloud.addEllipse(QPointF(11, 19), 7, 6);
    cloud.addEllipse(QPointF(18, 14), 8, 8);
    cloud.addEllipse(QPointF(24, 20), 6, 5);
    cloud.addRect(QRectF(11, 19, 13, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(cloud.simplified());
}

void drawGear(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int i = 0; i < 8; ++i) {
        // Each tooth starts again from the unrotated state, so its angle is i * 45 by itself.
        // Without save and restore the translations and rotations would add up from tooth to
        // tooth.
        p.save();
        p.translate(16, 16);
        p.rotate(i * 45);
        // A tooth reaches from 7 to 13 units from the centre. The disc drawn over it has radius 9,
        // so the inner 2 units are hidden and no gap can show between tooth and disc.
        p.drawRect(QRectF(-2.5, -13, 5, 6));
        p.restore();
    }
    p.drawEllipse(QPointF(16, 16), 9, 9);
    // The hole is painted in the paper colour, not cut out, so it stays light on a dark
    // background.
    p.setBrush(paper);
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

void drawRowsColumns(QPainter &p, bool row, bool insert)
{
    drawGrid(p, QRectF(4, 4, 24, 24), 3, 3, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(insert ? green : red).lighter(130));
    // The grid is 24 units wide with three cells of 8, so the middle row or column runs from 4 + 8
    // = 12 to 20. Along its length the band starts at 4.75, since half of the 1.5 unit outline
    // lies inside the grid, and so it covers the inner lines but not the outline.
    if (row)
        p.drawRect(QRectF(4.75, 12, 22.5, 8));
    else
        p.drawRect(QRectF(12, 4.75, 8, 22.5));
}

const QHash<QString, Painter> &painters()
{
    // Built on the first call and never changed afterwards, so references and iterators into it
    // stay valid. Each routine gets a fresh painter with a thin black pen and no brush, and has to
    // set both for what it draws; the default black is not ink, though near enough to it to matter
    // in lightenInk() only when summed differences fall below 60. Order within a routine matters,
    // as later shapes cover earlier ones.
    static const QHash<QString, Painter> table = {
        {QStringLiteral("new"), [](QPainter &p) { drawPage(p); }},
        {QStringLiteral("template"), [](QPainter &p) { drawPage(p); p.setPen(Qt::NoPen); p.setBrush(purple); p.drawRect(QRectF(10, 13, 13, 4)); p.drawRect(QRectF(10, 20, 8, 4)); }},
        {QStringLiteral("open"), [](QPainter &p) {
             p.setPen(QPen(orange.darker(130), 1.5));
             p.setBrush(yellow);
             QPainterPath folder;
             // The tab is the raised left part: the top edge runs at y 8 up to x 12, slopes down
             // to 11 at x 15 and goes on at that height.
             folder.moveTo(3, 8); folder.lineTo(12, 8); folder.lineTo(15, 11); folder.lineTo(29, 11);
             folder.lineTo(29, 26); folder.lineTo(3, 26); folder.closeSubpath();
             p.drawPath(folder);
         }},
        {QStringLiteral("save"), [](QPainter &p) {
             p.setPen(Qt::NoPen); p.setBrush(blue); p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
             // The shutter at the top and the label at the bottom are paper rectangles over the
             // blue body. The blue slot that follows must come after the shutter, since it lies on
             // it.
             p.setBrush(paper); p.drawRect(QRectF(9, 4, 14, 9)); p.drawRect(QRectF(8, 18, 16, 10));
             p.setBrush(blue); p.drawRect(QRectF(18, 6, 3, 5));
         }},
        {QStringLiteral("save-as"), [](QPainter &p) {
             // The disk is 22 units wide here instead of 24 and moved to the top left, which makes
             // room for the orange stroke across the lower right corner.
             p.setPen(Qt::NoPen); p.setBrush(blue); p.drawRoundedRect(QRectF(2, 2, 22, 22), 3, 3);
             p.setBrush(paper); p.drawRect(QRectF(6, 2, 13, 8)); p.drawRect(QRectF(6, 15, 14, 9));
             p.setPen(QPen(orange, 4, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(18, 29), QPointF(29, 18));
         }},
        {QStringLiteral("print"), [](QPainter &p) {
             p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(9, 3, 14, 9));
             // The body is drawn over the lower end of the upper sheet, and the lower sheet over
             // the body, so paper seems to go in behind and come out in front. This grey differs
             // from ink by about 113, so it stays as it is on a dark background while the outlines
             // turn light.
             p.setBrush(ink.lighter(150)); p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
             p.setBrush(paper); p.drawRect(QRectF(9, 18, 14, 10));
         }},
        {QStringLiteral("pdf"), [](QPainter &p) { drawPage(p, red); p.setPen(Qt::NoPen); p.setBrush(red); p.drawRect(QRectF(3, 15, 22, 10)); drawText(p, QRectF(3, 15, 22, 10), QStringLiteral("PDF"), Qt::white, 8); }},
        {QStringLiteral("close"), [](QPainter &p) { drawCross(p, QPointF(16, 16), 9); }},
        {QStringLiteral("undo"), [](QPainter &p) { drawArrow(p, false); }},
        {QStringLiteral("redo"), [](QPainter &p) { drawArrow(p, true); }},
        {QStringLiteral("cut"), [](QPainter &p) {
             p.setPen(QPen(ink, 2.5)); p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(9, 24), 4, 4); p.drawEllipse(QPointF(23, 24), 4, 4);
             // The blades mirror each other around x 16 and cross there at about y 13. Both start
             // at y 21, near the top of the rings that serve as handles.
             p.drawLine(QPointF(11, 21), QPointF(22, 4)); p.drawLine(QPointF(21, 21), QPointF(10, 4));
         }},
        {QStringLiteral("copy"), [](QPainter &p) {
             p.setPen(QPen(ink, 1.5)); p.setBrush(paper);
             // The second sheet is filled and drawn last, so it hides the corner of the first one;
             // with no brush both outlines would show through each other.
             p.drawRect(QRectF(4, 4, 15, 19)); p.drawRect(QRectF(12, 10, 15, 19));
         }},
        {QStringLiteral("paste"), [](QPainter &p) {
             p.setPen(QPen(orange.darker(140), 1.5)); p.setBrush(orange.lighter(120)); p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
             p.setBrush(ink); p.drawRect(QRectF(11, 3, 8, 5));
             // Drawn last so that the sheet covers the board. It reaches to x 28, beyond the
             // board's right edge at 25.
             p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(14, 13, 14, 16));
         }},
        {QStringLiteral("find"), [](QPainter &p) { drawMagnifier(p); }},
        {QStringLiteral("replace"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 16), QStringLiteral("ab"), ink, 13); drawText(p, QRectF(0, 15, 32, 16), QStringLiteral("ac"), blue, 13); }},
        {QStringLiteral("goto"), [](QPainter &p) { drawPage(p); p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(10, 19), QPointF(22, 19)); p.drawLine(QPointF(17, 14), QPointF(22, 19)); p.drawLine(QPointF(17, 24), QPointF(22, 19)); }},
        {QStringLiteral("bold"), [](QPainter &p) { drawLetter(p, QStringLiteral("B")); }},
        {QStringLiteral("italic"), [](QPainter &p) { drawText(p, QRectF(2, 0, 28, 28), QStringLiteral("I"), ink, 24, false, true); }},
        {QStringLiteral("underline"), [](QPainter &p) { drawText(p, QRectF(2, -2, 28, 26), QStringLiteral("U"), ink, 21, false); p.setPen(QPen(ink, 2)); p.drawLine(QPointF(8, 27), QPointF(24, 27)); }},
        {QStringLiteral("strike"), [](QPainter &p) { drawText(p, QRectF(2, 0, 28, 28), QStringLiteral("S"), ink, 22, false); p.setPen(QPen(red, 2)); p.drawLine(QPointF(5, 15), QPointF(27, 15)); }},
        {QStringLiteral("superscript"), [](QPainter &p) { drawText(p, QRectF(0, 6, 20, 24), QStringLiteral("x"), ink, 20, false); drawText(p, QRectF(16, 0, 14, 14), QStringLiteral("2"), blue, 12); }},
        {QStringLiteral("subscript"), [](QPainter &p) { drawText(p, QRectF(0, 0, 20, 24), QStringLiteral("x"), ink, 20, false); drawText(p, QRectF(16, 16, 14, 14), QStringLiteral("2"), blue, 12); }},
        {QStringLiteral("font"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 30), QStringLiteral("Aa"), ink, 17); }},
        {QStringLiteral("font-color"), [](QPainter &p) { drawText(p, QRectF(2, -3, 28, 26), QStringLiteral("A"), ink, 20); p.setPen(Qt::NoPen); p.setBrush(red); p.drawRect(QRectF(5, 24, 22, 5)); }},
        {QStringLiteral("highlight"), [](QPainter &p) { drawText(p, QRectF(2, -3, 28, 26), QStringLiteral("ab"), ink, 15); p.setPen(Qt::NoPen); p.setBrush(yellow); p.drawRect(QRectF(5, 24, 22, 5)); }},
        {QStringLiteral("clear-format"), [](QPainter &p) { drawText(p, QRectF(0, 0, 24, 24), QStringLiteral("A"), ink, 18); p.save(); p.translate(22, 22); p.rotate(-45); p.setPen(Qt::NoPen); p.setBrush(QColor(0xf0, 0x80, 0xa0)); p.drawRoundedRect(QRectF(-7, -4, 14, 8), 2, 2); p.restore(); }},
        {QStringLiteral("change-case"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 30), QStringLiteral("Aa"), blue, 16); }},
        {QStringLiteral("align-left"), [](QPainter &p) { drawLines(p, Qt::AlignLeft); }},
        {QStringLiteral("align-center"), [](QPainter &p) { drawLines(p, Qt::AlignHCenter); }},
        {QStringLiteral("align-right"), [](QPainter &p) { drawLines(p, Qt::AlignRight); }},
        {QStringLiteral("align-justify"), [](QPainter &p) { drawLines(p, Qt::AlignJustify); }},
        {QStringLiteral("bullets"), [](QPainter &p) { drawList(p, false); }},
        {QStringLiteral("numbering"), [](QPainter &p) { drawList(p, true); }},
        {QStringLiteral("indent"), [](QPainter &p) { drawIndent(p, true); }},
        {QStringLiteral("outdent"), [](QPainter &p) { drawIndent(p, false); }},
        {QStringLiteral("line-spacing"), [](QPainter &p) {
             p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
             // Lines at y 6, 13, 20 and 27 start at x 13, which leaves the left side to the double
             // arrow.
             for (int i = 0; i < 4; ++i) p.drawLine(QPointF(13, 6 + i * 7), QPointF(29, 6 + i * 7));
             p.setPen(QPen(blue, 2)); p.drawLine(QPointF(6, 5), QPointF(6, 27));
             // Each arrow head is two strokes that meet at an end of the shaft, at y 5 for the
             // upper one and y 27 for the lower one.
             p.drawLine(QPointF(3, 9), QPointF(6, 5)); p.drawLine(QPointF(9, 9), QPointF(6, 5));
             p.drawLine(QPointF(3, 23), QPointF(6, 27)); p.drawLine(QPointF(9, 23), QPointF(6, 27));
         }},
        {QStringLiteral("paragraph"), [](QPainter &p) { drawLetter(p, QString(QChar(0x00b6)), false, blue); }},
        {QStringLiteral("style"), [](QPainter &p) { p.setPen(QPen(ink, 1)); p.setBrush(paper); p.drawRect(QRectF(3, 5, 26, 22)); drawText(p, QRectF(3, 5, 26, 22), QStringLiteral("Aa"), purple, 14); }},
        {QStringLiteral("paint-format"), [](QPainter &p) {
             p.setPen(Qt::NoPen); p.setBrush(yellow); p.drawRoundedRect(QRectF(4, 4, 22, 9), 2, 2);
             // The handle and the grip use ink and are swapped on a dark background; the yellow
             // roller keeps its colour.
             p.setBrush(ink); p.drawRect(QRectF(14, 13, 4, 6)); p.drawRoundedRect(QRectF(12, 19, 8, 10), 2, 2);
         }},
        {QStringLiteral("columns"), [](QPainter &p) {
             p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
             // The columns cover x 3 to 14 and 18 to 29, both 11 wide with a gap of 4 between
             // them. Flat caps keep that gap from shrinking.
             for (int i = 0; i < 5; ++i) { p.drawLine(QPointF(3, 6 + i * 5), QPointF(14, 6 + i * 5)); p.drawLine(QPointF(18, 6 + i * 5), QPointF(29, 6 + i * 5)); }
         }},
        {QStringLiteral("borders"), [](QPainter &p) { p.setPen(QPen(ink.lighter(170), 1, Qt::DotLine)); p.drawLine(QPointF(16, 4), QPointF(16, 28)); p.drawLine(QPointF(4, 16), QPointF(28, 16)); p.setPen(QPen(ink, 2.5)); p.setBrush(Qt::NoBrush); p.drawRect(QRectF(4, 4, 24, 24)); }},
        {QStringLiteral("shading"), [](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(yellow.lighter(120)); p.drawRect(QRectF(4, 4, 24, 24)); drawText(p, QRectF(4, 4, 24, 24), QStringLiteral("A"), ink, 16); }},
        {QStringLiteral("table"), [](QPainter &p) { drawGrid(p, QRectF(3, 5, 26, 22), 4, 3); }},
        {QStringLiteral("table-delete"), [](QPainter &p) { drawGrid(p, QRectF(2, 2, 22, 20), 4, 3); drawCross(p, QPointF(24, 24), 5); }},
        {QStringLiteral("table-properties"), [](QPainter &p) { drawGrid(p, QRectF(2, 2, 22, 20), 4, 3); p.setPen(Qt::NoPen); p.setBrush(ink); p.drawEllipse(QPointF(24, 24), 6, 6); p.setBrush(paper); p.drawEllipse(QPointF(24, 24), 2.5, 2.5); }},
        {QStringLiteral("table-draw"), [](QPainter &p) { drawGrid(p, QRectF(2, 2, 22, 20), 3, 3); p.setPen(QPen(orange, 4, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(18, 29), QPointF(29, 18)); }},
        {QStringLiteral("table-style"), [](QPainter &p) { drawGrid(p, QRectF(3, 5, 26, 22), 4, 3, green); p.setPen(Qt::NoPen); p.setBrush(green.lighter(180)); p.drawRect(QRectF(4, 16, 24, 5)); }},
        {QStringLiteral("table-convert"), [](QPainter &p) { drawGrid(p, QRectF(2, 2, 16, 14), 2, 2); p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap)); p.drawLine(QPointF(12, 22), QPointF(30, 22)); p.drawLine(QPointF(12, 27), QPointF(26, 27)); }},
        {QStringLiteral("picture"), [](QPainter &p) {
             p.setPen(QPen(ink, 1.5)); p.setBrush(QColor(0xd8, 0xec, 0xfa)); p.drawRect(QRectF(3, 5, 26, 22));
             p.setPen(Qt::NoPen); p.setBrush(yellow); p.drawEllipse(QPointF(22, 11), 3, 3);
             // The hills are one closed polygon with peaks at (12, 14) and (22, 17). It stays a
             // unit inside the frame on each side so as not to cover the outline.
             p.setBrush(green); QPainterPath hill; hill.moveTo(4, 26); hill.lineTo(12, 14); hill.lineTo(18, 21); hill.lineTo(22, 17); hill.lineTo(28, 26); hill.closeSubpath(); p.drawPath(hill);
         }},
        {QStringLiteral("chart"), [](QPainter &p) {
             // The bars differ in top and height but share their foot at y 28: 16 + 12, 8 + 20 and
             // 12 + 16. When changing a bar, change both numbers together.
             p.setPen(Qt::NoPen); p.setBrush(blue); p.drawRect(QRectF(5, 16, 5, 12));
             p.setBrush(orange); p.drawRect(QRectF(13, 8, 5, 20)); p.setBrush(green); p.drawRect(QRectF(21, 12, 5, 16));
             // The axis is drawn last, over the feet of the bars: at y 28.5 with a width of 1.5 it
             // covers 27.75 to 29.25.
             p.setPen(QPen(ink, 1.5)); p.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
         }},
        {QStringLiteral("chart-element"), [](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(blue.lighter(140)); p.drawRect(QRectF(4, 14, 5, 14)); p.drawRect(QRectF(12, 9, 5, 19)); drawPlus(p, QPointF(23, 10), 5); }},
        {QStringLiteral("shape"), [](QPainter &p) { p.setPen(QPen(blue.darker(120), 1.5)); p.setBrush(blue.lighter(150)); p.drawRect(QRectF(3, 3, 16, 16)); p.setBrush(orange.lighter(130)); p.drawEllipse(QRectF(12, 12, 17, 17)); }},
        {QStringLiteral("textbox"), [](QPainter &p) { p.setPen(QPen(ink, 1.5, Qt::DashLine)); p.setBrush(paper); p.drawRect(QRectF(3, 5, 26, 22)); drawText(p, QRectF(3, 5, 26, 22), QStringLiteral("A"), blue, 16); }},
        {QStringLiteral("wordart"), [](QPainter &p) { QLinearGradient g(0, 0, 32, 32); g.setColorAt(0, orange); g.setColorAt(1, purple); p.setPen(Qt::NoPen); p.setBrush(g); QFont f(QStringLiteral("Serif")); f.setPixelSize(28); f.setBold(true); QPainterPath path; path.addText(6, 27, f, QStringLiteral("A")); p.drawPath(path); }},
        {QStringLiteral("symbol"), [](QPainter &p) { drawLetter(p, QString(QChar(0x03a9)), false, purple); }},
        {QStringLiteral("equation"), [](QPainter &p) { drawLetter(p, QString(QChar(0x03c0)), false, blue); }},
        {QStringLiteral("link"), [](QPainter &p) { p.setPen(QPen(blue, 3)); p.setBrush(Qt::NoBrush); p.save(); p.translate(16, 16); p.rotate(-45); p.drawRoundedRect(QRectF(-13, -4.5, 14, 9), 4.5, 4.5); p.drawRoundedRect(QRectF(-1, -4.5, 14, 9), 4.5, 4.5); p.restore(); }},
        {QStringLiteral("comment"), [](QPainter &p) { drawBubble(p, yellow); p.setPen(QPen(ink, 1.5)); p.drawLine(QPointF(8, 10), QPointF(24, 10)); p.drawLine(QPointF(8, 15), QPointF(19, 15)); }},
        {QStringLiteral("header-footer"), [](QPainter &p) { drawPage(p); p.setPen(Qt::NoPen); p.setBrush(blue.lighter(140)); p.drawRect(QRectF(9, 6, 10, 3)); p.drawRect(QRectF(9, 24, 15, 3)); }},
        {QStringLiteral("page-number"), [](QPainter &p) { drawPage(p); drawText(p, QRectF(7, 11, 19, 16), QStringLiteral("#"), blue, 13); }},
        {QStringLiteral("page-break"), [](QPainter &p) {
             // The sheets end at y 13 and begin again at 19, so the dashed line at 16 runs through
             // the middle of the gap.
             p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(7, 2, 18, 11)); p.drawRect(QRectF(7, 19, 18, 11));
             p.setPen(QPen(blue, 2, Qt::DashLine)); p.drawLine(QPointF(2, 16), QPointF(30, 16));
         }},
        {QStringLiteral("date"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(4, 6, 24, 22)); p.setPen(Qt::NoPen); p.setBrush(red); p.drawRect(QRectF(4, 6, 24, 6)); drawText(p, QRectF(4, 12, 24, 16), QStringLiteral("12"), ink, 11); }},
        {QStringLiteral("hline"), [](QPainter &p) { p.setPen(QPen(ink, 3)); p.drawLine(QPointF(3, 16), QPointF(29, 16)); }},
        {QStringLiteral("bookmark"), [](QPainter &p) { QPainterPath b; b.moveTo(9, 3); b.lineTo(23, 3); b.lineTo(23, 29); b.lineTo(16, 22); b.lineTo(9, 29); b.closeSubpath(); p.setPen(Qt::NoPen); p.setBrush(blue); p.drawPath(b); }},
        {QStringLiteral("watermark"), [](QPainter &p) { drawPage(p); p.save(); p.translate(16, 18); p.rotate(-45); drawText(p, QRectF(-12, -5, 24, 10), QStringLiteral("DRAFT"), ink.lighter(220), 6); p.restore(); }},
        {QStringLiteral("video"), [](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(ink); p.drawRoundedRect(QRectF(3, 7, 26, 18), 3, 3); p.setBrush(Qt::white); QPolygonF t; t << QPointF(13, 11) << QPointF(21, 16) << QPointF(13, 21); p.drawPolygon(t); }},
        {QStringLiteral("audio"), [](QPainter &p) { p.setPen(QPen(purple, 2.5)); p.drawLine(QPointF(13, 24), QPointF(13, 6)); p.drawLine(QPointF(13, 6), QPointF(25, 4)); p.drawLine(QPointF(25, 4), QPointF(25, 21)); p.setPen(Qt::NoPen); p.setBrush(purple); p.drawEllipse(QPointF(10, 24), 4, 3); p.drawEllipse(QPointF(22, 21), 4, 3); }},
        {QStringLiteral("object"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(4, 4, 24, 24)); p.setBrush(blue.lighter(150)); p.drawRect(QRectF(9, 9, 14, 14)); }},
        {QStringLiteral("attachment"), [](QPainter &p) { p.setPen(QPen(ink, 2.2)); p.setBrush(Qt::NoBrush); p.drawRoundedRect(QRectF(10, 3, 10, 24), 5, 5); p.drawLine(QPointF(15, 9), QPointF(15, 21)); }},
        {QStringLiteral("qrcode"), [](QPainter &p) {
             p.setPen(Qt::NoPen); p.setBrush(ink);
             // Each corner mark is a 9 unit ink square with a 5 unit paper square set in by 2,
             // which leaves a ring 2 units thick. The brush goes back to ink at the end of each
             // round, for the next mark and for the loose squares that follow.
             for (const QPointF &c : {QPointF(4, 4), QPointF(19, 4), QPointF(4, 19)}) { p.drawRect(QRectF(c, QSizeF(9, 9))); p.setBrush(paper); p.drawRect(QRectF(c + QPointF(2, 2), QSizeF(5, 5))); p.setBrush(ink); }
             // The fourth corner gets three small squares instead of a mark, all within the same 9
             // units from 19 to 28.
             p.drawRect(QRectF(19, 19, 4, 4)); p.drawRect(QRectF(24, 24, 4, 4)); p.drawRect(QRectF(24, 19, 4, 2));
         }},
        {QStringLiteral("zoom-in"), [](QPainter &p) { drawMagnifier(p); drawPlus(p, QPointF(13, 13), 4, ink); }},
        {QStringLiteral("zoom-out"), [](QPainter &p) { drawMagnifier(p); p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(9, 13), QPointF(17, 13)); }},
        {QStringLiteral("theme"), [](QPainter &p) { p.setPen(QPen(ink, 2)); p.setBrush(paper); p.drawEllipse(QPointF(16, 16), 12, 12); p.setPen(Qt::NoPen); p.setBrush(ink); p.drawPie(QRectF(4, 4, 24, 24), 90 * 16, 180 * 16); }},
        {QStringLiteral("task-pane"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(3, 5, 26, 22)); p.setPen(Qt::NoPen); p.setBrush(blue.lighter(140)); p.drawRect(QRectF(19, 6, 9, 20)); }},
        {QStringLiteral("fullscreen"), [](QPainter &p) {
             // Square caps run half the pen width past each end, so the two strokes that meet in a
             // corner fill it completely. Flat caps would leave a notch there.
             p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::SquareCap));
             p.drawLine(QPointF(4, 4), QPointF(11, 4)); p.drawLine(QPointF(4, 4), QPointF(4, 11));
             p.drawLine(QPointF(28, 4), QPointF(21, 4)); p.drawLine(QPointF(28, 4), QPointF(28, 11));
             p.drawLine(QPointF(4, 28), QPointF(11, 28)); p.drawLine(QPointF(4, 28), QPointF(4, 21));
             p.drawLine(QPointF(28, 28), QPointF(21, 28)); p.drawLine(QPointF(28, 28), QPointF(28, 21));
         }},
        {QStringLiteral("ruler"), [](QPainter &p) { p.setPen(QPen(orange.darker(140), 1.5)); p.setBrush(yellow.lighter(130)); p.drawRect(QRectF(2, 10, 28, 12)); for (int x = 5; x < 30; x += 4) p.drawLine(QPointF(x, 10), QPointF(x, x % 8 == 5 ? 17 : 14)); }},
        {QStringLiteral("gridlines"), [](QPainter &p) { drawGrid(p, QRectF(3, 3, 26, 26), 4, 4, ink.lighter(180)); }},
        {QStringLiteral("spell"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 18), QStringLiteral("ABC"), ink, 11); p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(9, 23), QPointF(14, 28)); p.drawLine(QPointF(14, 28), QPointF(25, 17)); }},
        {QStringLiteral("word-count"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 32), QStringLiteral("123"), blue, 12); }},
        {QStringLiteral("translate"), [](QPainter &p) { drawBadge(p, QStringLiteral("Tr"), blue, 14); }},
        {QStringLiteral("track-changes"), [](QPainter &p) { drawPage(p); p.setPen(QPen(red, 4, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(12, 25), QPointF(25, 12)); }},
        {QStringLiteral("accept"), [](QPainter &p) { p.setPen(QPen(green, 4, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(6, 17), QPointF(13, 24)); p.drawLine(QPointF(13, 24), QPointF(26, 9)); }},
        {QStringLiteral("reject"), [](QPainter &p) { drawCross(p, QPointF(16, 16), 8); }},
        {QStringLiteral("protect"), [](QPainter &p) { p.setPen(QPen(ink, 3)); p.setBrush(Qt::NoBrush); p.drawRoundedRect(QRectF(10, 4, 12, 14), 6, 6); p.setPen(Qt::NoPen); p.setBrush(orange); p.drawRoundedRect(QRectF(6, 13, 20, 16), 2, 2); }},
        {QStringLiteral("macro"), [](QPainter &p) { drawBadge(p, QStringLiteral("M"), purple); }},
        {QStringLiteral("options"), [](QPainter &p) { drawGear(p); }},
        {QStringLiteral("camera"), [](QPainter &p) {
             // The raised part on top starts at y 6 and ends at 10, one unit inside the body, so
             // no gap shows between the two shapes.
             p.setPen(Qt::NoPen); p.setBrush(ink); p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3); p.drawRect(QRectF(11, 6, 10, 4));
             // The lens is a blue disc on a paper disc with the same centre, which leaves a light
             // ring of 6 - 3.5 = 2.5 units.
             p.setBrush(paper); p.drawEllipse(QPointF(16, 18), 6, 6); p.setBrush(blue); p.drawEllipse(QPointF(16, 18), 3.5, 3.5);
         }},
        {QStringLiteral("user"), [](QPainter &p) { drawPerson(p); }},
        {QStringLiteral("sign-in"), [](QPainter &p) { drawPerson(p, green); }},
        {QStringLiteral("sign-out"), [](QPainter &p) { drawPerson(p, ink.lighter(150)); }},
        {QStringLiteral("cloud"), [](QPainter &p) { drawCloud(p); }},
        {QStringLiteral("cloud-backup"), [](QPainter &p) { drawCloud(p); p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(17, 25), QPointF(17, 14)); p.drawLine(QPointF(13, 18), QPointF(17, 14)); p.drawLine(QPointF(21, 18), QPointF(17, 14)); }},
        {QStringLiteral("sync"), [](QPainter &p) { p.setPen(QPen(green, 3)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16); p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16); }},
        {QStringLiteral("share"), [](QPainter &p) { p.setPen(QPen(blue, 2.5)); p.drawLine(QPointF(9, 16), QPointF(23, 8)); p.drawLine(QPointF(9, 16), QPointF(23, 24)); p.setPen(Qt::NoPen); p.setBrush(blue); p.drawEllipse(QPointF(9, 16), 5, 5); p.drawEllipse(QPointF(23, 8), 5, 5); p.drawEllipse(QPointF(23, 24), 5, 5); }},
        {QStringLiteral("mail"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(3, 7, 26, 18)); p.drawLine(QPointF(3, 7), QPointF(16, 17)); p.drawLine(QPointF(29, 7), QPointF(16, 17)); }},
        {QStringLiteral("help"), [](QPainter &p) { drawCircleGlyph(p, QStringLiteral("?"), blue); }},
        {QStringLiteral("info"), [](QPainter &p) { drawCircleGlyph(p, QStringLiteral("i"), ink.lighter(130)); }},
        {QStringLiteral("feedback"), [](QPainter &p) { drawBubble(p, green); drawText(p, QRectF(3, 4, 26, 18), QStringLiteral("!"), Qt::white, 14); }},
        {QStringLiteral("update"), [](QPainter &p) { p.setPen(QPen(blue, 3)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16); p.setPen(Qt::NoPen); p.setBrush(blue); QPolygonF t; t << QPointF(18, 2) << QPointF(25, 7) << QPointF(17, 11); p.drawPolygon(t); }},
        {QStringLiteral("keyboard"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRoundedRect(QRectF(2, 9, 28, 15), 2, 2); p.setPen(Qt::NoPen); p.setBrush(ink); for (int x = 5; x < 27; x += 5) p.drawRect(QRectF(x, 12, 3, 3)); p.drawRect(QRectF(9, 18, 14, 3)); }},
        {QStringLiteral("slide"), [](QPainter &p) { drawSlide(p); }},
        {QStringLiteral("slide-new"), [](QPainter &p) { drawSlide(p); drawPlus(p, QPointF(25, 25), 5); }},
        {QStringLiteral("slide-delete"), [](QPainter &p) { drawSlide(p); drawCross(p, QPointF(25, 25), 4); }},
        {QStringLiteral("slide-layout"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(3, 7, 26, 18)); p.setPen(QPen(orange, 1.5, Qt::DashLine)); p.drawRect(QRectF(6, 10, 20, 4)); p.drawRect(QRectF(6, 16, 9, 6)); p.drawRect(QRectF(17, 16, 9, 6)); }},
        {QStringLiteral("slideshow"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(3, 5, 26, 18)); p.drawLine(QPointF(16, 23), QPointF(16, 29)); p.setPen(Qt::NoPen); p.setBrush(orange); QPolygonF t; t << QPointF(13, 9) << QPointF(21, 14) << QPointF(13, 19); p.drawPolygon(t); }},
        {QStringLiteral("transition"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(orange.lighter(150)); p.drawRect(QRectF(3, 4, 18, 13)); p.setBrush(paper); p.drawRect(QRectF(11, 15, 18, 13)); }},
        {QStringLiteral("animation"), [](QPainter &p) {
             QPolygonF star;
             // Ten points, 36 degrees apart, take turns between the outer radius 13 and the inner
             // 5.5, which makes five tips. Taking off 90 degrees puts the first tip at the top: i
             // = 0 gives (16, 17 - 13) = (16, 4), and i = 5 the notch opposite it at (16, 22.5).
             for (int i = 0; i < 10; ++i) { const qreal r = i % 2 ? 5.5 : 13; const qreal a = (i * 36 - 90) * 3.14159265 / 180; star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a)); }
             p.setPen(Qt::NoPen); p.setBrush(yellow); p.drawPolygon(star);
         }},
        {QStringLiteral("sum"), [](QPainter &p) { drawLetter(p, QString(QChar(0x03a3)), false, ink); }},
        {QStringLiteral("sort-ascending"), [](QPainter &p) { drawText(p, QRectF(0, 0, 18, 16), QStringLiteral("A"), blue, 12); drawText(p, QRectF(0, 16, 18, 16), QStringLiteral("Z"), ink, 12); p.setPen(QPen(ink, 2)); p.drawLine(QPointF(24, 4), QPointF(24, 27)); p.drawLine(QPointF(20, 23), QPointF(24, 27)); p.drawLine(QPointF(28, 23), QPointF(24, 27)); }},
        {QStringLiteral("sort-descending"), [](QPainter &p) { drawText(p, QRectF(0, 0, 18, 16), QStringLiteral("Z"), ink, 12); drawText(p, QRectF(0, 16, 18, 16), QStringLiteral("A"), blue, 12); p.setPen(QPen(ink, 2)); p.drawLine(QPointF(24, 4), QPointF(24, 27)); p.drawLine(QPointF(20, 23), QPointF(24, 27)); p.drawLine(QPointF(28, 23), QPointF(24, 27)); }},
        {QStringLiteral("filter"), [](QPainter &p) { QPolygonF f; f << QPointF(3, 5) << QPointF(29, 5) << QPointF(19, 17) << QPointF(19, 28) << QPointF(13, 25) << QPointF(13, 17); p.setPen(Qt::NoPen); p.setBrush(blue); p.drawPolygon(f); }},
        {QStringLiteral("function"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 30), QStringLiteral("fx"), ink, 18, false, true); }},
        {QStringLiteral("pivot"), [](QPainter &p) { drawGrid(p, QRectF(3, 3, 26, 26), 3, 3, green); p.setPen(QPen(orange, 2.5)); p.drawLine(QPointF(12, 20), QPointF(22, 20)); p.drawLine(QPointF(22, 20), QPointF(22, 12)); }},
        {QStringLiteral("row-insert"), [](QPainter &p) { drawRowsColumns(p, true, true); }},
        {QStringLiteral("row-delete"), [](QPainter &p) { drawRowsColumns(p, true, false); }},
        {QStringLiteral("column-insert"), [](QPainter &p) { drawRowsColumns(p, false, true); }},
        {QStringLiteral("column-delete"), [](QPainter &p) { drawRowsColumns(p, false, false); }},
        {QStringLiteral("merge"), [](QPainter &p) { drawGrid(p, QRectF(3, 6, 26, 20), 2, 3, ink); p.setPen(Qt::NoPen); p.setBrush(blue.lighter(150)); p.drawRect(QRectF(4, 7, 24, 8.5)); }},
        {QStringLiteral("currency"), [](QPainter &p) { drawLetter(p, QStringLiteral("$"), false, green); }},
        {QStringLiteral("percent"), [](QPainter &p) { drawLetter(p, QStringLiteral("%"), false, ink); }},
        {QStringLiteral("decimal-more"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 32), QStringLiteral(".00"), ink, 13); }},
        {QStringLiteral("decimal-less"), [](QPainter &p) { drawText(p, QRectF(0, 0, 32, 32), QStringLiteral(".0"), ink, 13); }},
        {QStringLiteral("freeze"), [](QPainter &p) { drawGrid(p, QRectF(3, 3, 26, 26), 4, 4, ink.lighter(160)); p.setPen(QPen(blue, 2.5)); p.drawLine(QPointF(3, 9.5), QPointF(29, 9.5)); p.drawLine(QPointF(9.5, 3), QPointF(9.5, 29)); }},
        {QStringLiteral("validation"), [](QPainter &p) { drawGrid(p, QRectF(3, 3, 26, 26), 2, 2, ink.lighter(150)); p.setPen(QPen(green, 3.5, Qt::SolidLine, Qt::RoundCap)); p.drawLine(QPointF(8, 17), QPointF(14, 23)); p.drawLine(QPointF(14, 23), QPointF(25, 9)); }},
        {QStringLiteral("delete"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(ink.lighter(200)); p.drawRect(QRectF(8, 9, 16, 19)); p.drawLine(QPointF(5, 7), QPointF(27, 7)); p.drawRect(QRectF(13, 3, 6, 4)); }},
        {QStringLiteral("select"), [](QPainter &p) { QPolygonF a; a << QPointF(8, 3) << QPointF(24, 19) << QPointF(17, 19) << QPointF(21, 28) << QPointF(18, 29) << QPointF(14, 20) << QPointF(8, 25); p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawPolygon(a); }},
        {QStringLiteral("group"), [](QPainter &p) { p.setPen(QPen(ink, 1, Qt::DashLine)); p.setBrush(Qt::NoBrush); p.drawRect(QRectF(2, 2, 28, 28)); p.setPen(Qt::NoPen); p.setBrush(blue.lighter(140)); p.drawRect(QRectF(6, 6, 11, 11)); p.setBrush(orange.lighter(130)); p.drawEllipse(QRectF(14, 14, 13, 13)); }},
        {QStringLiteral("bring-front"), [](QPainter &p) { p.setPen(QPen(ink, 1)); p.setBrush(ink.lighter(200)); p.drawRect(QRectF(3, 3, 16, 16)); p.setBrush(blue); p.drawRect(QRectF(12, 12, 17, 17)); }},
        {QStringLiteral("send-back"), [](QPainter &p) { p.setPen(QPen(ink, 1)); p.setBrush(blue); p.drawRect(QRectF(12, 12, 17, 17)); p.setBrush(ink.lighter(200)); p.drawRect(QRectF(3, 3, 16, 16)); }},
        {QStringLiteral("rotate"), [](QPainter &p) { p.setPen(QPen(blue, 3)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(5, 5, 22, 22), 90 * 16, 270 * 16); p.setPen(Qt::NoPen); p.setBrush(blue); QPolygonF t; t << QPointF(16, 1) << QPointF(22, 6) << QPointF(16, 10); p.drawPolygon(t); }},
        {QStringLiteral("crop"), [](QPainter &p) { p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::SquareCap)); p.drawLine(QPointF(9, 3), QPointF(9, 23)); p.drawLine(QPointF(9, 23), QPointF(29, 23)); p.drawLine(QPointF(3, 9), QPointF(23, 9)); p.drawLine(QPointF(23, 9), QPointF(23, 29)); }},
        {QStringLiteral("fill"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.save(); p.translate(14, 16); p.rotate(45); p.drawRect(QRectF(-7, -7, 14, 14)); p.restore(); p.setPen(Qt::NoPen); p.setBrush(orange); p.drawRect(QRectF(3, 26, 26, 4)); p.drawEllipse(QPointF(26, 18), 3, 4); }},
        {QStringLiteral("outline"), [](QPainter &p) { p.setPen(QPen(blue, 3)); p.setBrush(Qt::NoBrush); p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4); }},
        {QStringLiteral("effects"), [](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(ink.lighter(200)); p.drawRoundedRect(QRectF(8, 8, 21, 21), 3, 3); p.setBrush(blue); p.drawRoundedRect(QRectF(4, 4, 21, 21), 3, 3); }},
        {QStringLiteral("text-direction"), [](QPainter &p) { drawText(p, QRectF(0, 0, 22, 32), QStringLiteral("A"), ink, 16); p.setPen(QPen(blue, 2.5)); p.drawLine(QPointF(25, 5), QPointF(25, 27)); p.drawLine(QPointF(21, 23), QPointF(25, 27)); p.drawLine(QPointF(29, 23), QPointF(25, 27)); }},
        {QStringLiteral("dropcap"), [](QPainter &p) { drawText(p, QRectF(1, 2, 15, 18), QStringLiteral("A"), blue, 18); p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap)); p.drawLine(QPointF(18, 6), QPointF(29, 6)); p.drawLine(QPointF(18, 13), QPointF(29, 13)); p.drawLine(QPointF(3, 21), QPointF(29, 21)); p.drawLine(QPointF(3, 27), QPointF(29, 27)); }},
        {QStringLiteral("footnote"), [](QPainter &p) { drawText(p, QRectF(0, 0, 22, 22), QStringLiteral("ab"), ink, 14); drawText(p, QRectF(18, 0, 12, 12), QStringLiteral("1"), blue, 10); p.setPen(QPen(ink, 1.5)); p.drawLine(QPointF(4, 24), QPointF(16, 24)); p.drawLine(QPointF(4, 28), QPointF(28, 28)); }},
        {QStringLiteral("toc"), [](QPainter &p) { drawPage(p); p.setPen(QPen(blue, 1.5, Qt::DotLine)); for (int i = 0; i < 4; ++i) p.drawLine(QPointF(10, 12 + i * 4), QPointF(23, 12 + i * 4)); }},
        {QStringLiteral("window"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRect(QRectF(3, 5, 26, 22)); p.setPen(Qt::NoPen); p.setBrush(blue); p.drawRect(QRectF(3, 5, 26, 5)); }},
        {QStringLiteral("next"), [](QPainter &p) { QPolygonF t; t << QPointF(10, 5) << QPointF(23, 16) << QPointF(10, 27); p.setPen(Qt::NoPen); p.setBrush(blue); p.drawPolygon(t); }},
        {QStringLiteral("previous"), [](QPainter &p) { QPolygonF t; t << QPointF(22, 5) << QPointF(9, 16) << QPointF(22, 27); p.setPen(Qt::NoPen); p.setBrush(blue); p.drawPolygon(t); }},
        {QStringLiteral("control"), [](QPainter &p) { p.setPen(QPen(ink, 1.5)); p.setBrush(paper); p.drawRoundedRect(QRectF(3, 9, 26, 14), 3, 3); p.setBrush(blue); p.drawRect(QRectF(21, 9, 8, 14)); }},
        {QStringLiteral("ocr"), [](QPainter &p) { p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::SquareCap)); p.drawLine(QPointF(3, 3), QPointF(9, 3)); p.drawLine(QPointF(3, 3), QPointF(3, 9)); p.drawLine(QPointF(29, 29), QPointF(23, 29)); p.drawLine(QPointF(29, 29), QPointF(29, 23)); drawText(p, QRectF(3, 3, 26, 26), QStringLiteral("T"), blue, 18); }},
        {QStringLiteral("speech"), [](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(ink); QPolygonF s; s << QPointF(3, 12) << QPointF(9, 12) << QPointF(16, 5) << QPointF(16, 27) << QPointF(9, 20) << QPointF(3, 20); p.drawPolygon(s); p.setPen(QPen(blue, 2)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16); p.drawArc(QRectF(14, 5, 14, 22), -60 * 16, 120 * 16); }},
        {QStringLiteral("calculator"), [](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(ink); p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2); p.setBrush(QColor(0xc8, 0xe6, 0xc9)); p.drawRect(QRectF(9, 6, 14, 6)); p.setBrush(paper); for (int r = 0; r < 3; ++r) for (int c = 0; c < 3; ++c) p.drawRect(QRectF(9 + c * 5, 15 + r * 4.5, 3.5, 3)); }},
    };
    return table;
}

// Swaps the ink colour for a light one, keeping each pixel's coverage, so
// that one set of drawings serves both themes.
void lightenInk(QImage &image)
{
    // The replacement keeps only the colour fixed; the alpha of each pixel is carried over below,
    // so smooth edges stay smooth.
    const QColor light(0xd8, 0xdc, 0xe2);
    for (int y = 0; y < image.height(); ++y) {
        // Treats each pixel as one QRgb with plain, not premultiplied, colour values. The image
        // must therefore be in Format_ARGB32, which render() sees to before the call.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(line[x]);
            // A fully transparent pixel has no colour of its own, so there is nothing to compare.
            if (colour.alpha() == 0)
                continue;
            // Sums the differences of the three channels and leaves alpha out, so a faint edge
            // pixel of an ink line counts as ink just as its solid middle does.
            const int distance = qAbs(colour.red() - ink.red()) + qAbs(colour.green() - ink.green())
                + qAbs(colour.blue() - ink.blue());
            // Close shades are swapped, clearly different ones are not. ink.lighter(130), the disc
            // of the "info" icon, differs by about 68 and just stays. Where ink blends into paper,
            // which is 528 away, a pixel with more than about a ninth of paper in it keeps its
            // colour as well.
            if (distance < 60)
                line[x] = qRgba(light.red(), light.green(), light.blue(), colour.alpha());
        }
    }
}

QPixmap render(const Painter &paint, int size, bool darkBackground)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this the untouched parts of the icon would
    // show random pixels.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted or replaced; a painter must not
        // be active on an image that goes away.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // From here on coordinates are grid units: 16 pixels give a factor of 0.5, 48 pixels 1.5.
        // Pens scale too, so a 1.5 unit line is 0.75 pixels wide in the smallest icon.
        p.scale(size / 32.0, size / 32.0);
        paint(p);
    }
    if (darkBackground) {
        // In the premultiplied format a half covered ink pixel holds about (34, 37, 42) instead of
        // (68, 75, 85). That is some 113 away from ink, and lightenInk() would leave a dark fringe
        // around each line. The conversion divides the alpha out again.
        image = image.convertToFormat(QImage::Format_ARGB32);
        lightenInk(image);
    }
    return QPixmap::fromImage(image);
}

QIcon makeIcon(const Painter &paint, bool darkBackground = false)
{
    QIcon icon;
    // Every size is drawn anew from the shapes, which keeps lines sharper than scaling one pixmap.
    // QIcon then picks the pixmap that suits the size asked for.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(render(paint, size, darkBackground));
    return icon;
}

} // namespace

QIcon IconLibrary::icon(const QString &name, bool darkBackground)
{
    // One table for light backgrounds at index 0 and one for dark at index 1, since the same name
    // gives different pixels. They are filled without a lock, so calls belong on the GUI thread,
    // as does the work with QPixmap.
    static QHash<QString, QIcon> cache[2];
    if (name.isEmpty())
        return QIcon();
    QHash<QString, QIcon> &icons = cache[darkBackground ? 1 : 0];
    // constFind() does not add an entry for a missing name, as operator[] on this hash would.
    const auto cached = icons.constFind(name);
    if (cached != icons.constEnd())
        return cached.value();
    const auto painter = painters().constFind(name);
    // An unknown name gives a null icon and is not remembered, so it is looked up again on each
    // call and the cache holds only icons that were drawn.
    if (painter == painters().constEnd())
        return QIcon();
    const QIcon made = makeIcon(painter.value(), darkBackground);
    // QIcon shares its data, so the cache and the callers hold the same pixmaps and a second
    // request draws nothing.
    icons.insert(name, made);
    return made;
}

bool IconLibrary::contains(const QString &name)
{
    // Asks the table, not the cache, so the answer does not depend on what was drawn before, and
    // nothing is drawn.
    return painters().contains(name);
}

QStringList IconLibrary::names()
{
    QStringList all = painters().keys();
    // QHash returns its keys in no fixed order; sorting gives callers the same list every time.
    all.sort();
    return all;
}

QIcon IconLibrary::applicationIcon(const QString &appName)
{
    // The blue "Z" is the fallback: any name other than the two compared below gets it, the empty
    // one included.
    QColor colour = blue;
    QString letter = QStringLiteral("Z");
    if (appName == QLatin1String("prezo")) {
        colour = orange.darker(110);
        letter = QStringLiteral("P");
    } else if (appName == QLatin1String("tabu")) {
        colour = green;
        letter = QStringLiteral("T");
    }
    // The lambda holds its own copies of the colour and the letter. This path goes past the cache,
    // so each call draws all four sizes again. It needs no dark variant, because the badge is made
    // of a coloured square and white text, without ink.
    return makeIcon([colour, letter](QPainter &p) { drawBadge(p, letter, colour, 20); });
}
