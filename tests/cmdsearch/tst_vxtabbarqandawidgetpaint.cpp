/*
 * Drives a search box widget through its visual states, grabs it as an image and compares the
 * result with hand-worked geometry, colours and images from the resource bundle. Data functions
 * produce the rows; a test then sets scale and theme, creates the box with showBox, puts it into a
 * state with synthetic input and checks pixels. Scale and theme are process-wide state, set before
 * the box is created and put back by cleanup after each row. The hint's width is checked
 * separately, from font metrics alone in two languages, and two further tests follow one box
 * through a hover and a theme change.
 */
#include "testmain.h"

#include "imagecompare.h"
#include "cmdsearch/vxtabbarqandawidget.h"
#include "platform/platformfonts.h"
#include "resources/bundledata.h"

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vdpiscale.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <QTransform>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

// Where the box draws at one scale, worked out by hand from its lengths at
// base density, each scaled and truncated on its own.
struct Layout
{
    // Size of the whole widget, larger than the box: at scale 1.0 it is 166 x 26 around a box of
    // 160 x 24, and the surplus columns and rows must stay transparent.
    QSize size;
    QRect box;
    // The end points differ by the scaled line length of 16: 3 to 19, 5 to 29 and 6 to 38 for the
    // three scales.
    QPoint separatorTop;
    QPoint separatorBottom;
    // The icons' top is half the height left over in the content, rounded up: (23 - 16) / 2 = 3.5
    // gives 4, (35 - 24) / 2 = 5.5 gives 6, and (46 - 32) / 2 gives 7.
    QRect bulb;
    QRect button;
    // Ends one scaled pixel before the box does and runs underneath the button, so a text drawn
    // while the spinner shows overlaps it: at 1.0 it covers x 22 to 158, the button 138 to 153.
    QRect textArea;
    // Starts like the text area but stops where the button begins: 22 + 116 = 138 at scale 1.0.
    QRect editArea;
};

// Knows the scales 1.0, 1.5 and 2.0; any other value gets the layout for 1.0. Comparing doubles
// with == works here because the callers pass these same literals, which binary floating point
// holds exactly.
Layout layoutAt(double scale)
{
    if (scale == 1.5) {
        // Widget 249 x 39, content 249 x 35 (3 scales to 4.5, truncated to 4).
        return {QSize(249, 39),    QRect(0, 0, 240, 36),  QPoint(0, 5),          QPoint(0, 29),
                QRect(7, 6, 24, 24), QRect(207, 6, 24, 24), QRect(33, 0, 206, 35), QRect(33, 0, 174, 35)};
    }
    if (scale == 2.0) {
        return {QSize(332, 52),     QRect(0, 0, 320, 48),  QPoint(0, 6),          QPoint(0, 38),
                QRect(10, 7, 32, 32), QRect(276, 7, 32, 32), QRect(44, 0, 274, 46), QRect(44, 0, 232, 46)};
    }
    return {QSize(166, 26),    QRect(0, 0, 160, 24),  QPoint(0, 3),          QPoint(0, 19),
            QRect(5, 4, 16, 16), QRect(138, 4, 16, 16), QRect(22, 0, 137, 23), QRect(22, 0, 116, 23)};
}

// An invalid colour stands for "no box" in the test data, so it becomes transparent and the
// expected images keep the alpha that the grabbed widget has there.
QColor backgroundOf(const QColor &fill)
{
    return fill.isValid() ? fill : QColor(Qt::transparent);
}

// An image file of the bundle as it looks drawn into a square of the given
// side over the given background, turned clockwise by quarter turns.
QImage iconOver(const QString &file, int side, const QColor &background, int quarterTurns, bool smooth)
{
    QImage source(file);
    // Turned before it is scaled to the square. A quarter turn only rearranges pixels, so the
    // rotation itself adds no blur to the expected image.
    if (quarterTurns != 0)
        source = source.transformed(QTransform().rotate(90 * quarterTurns));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(backgroundOf(background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // The target rectangle stretches or shrinks the source: at scale 1.5 the files for size 32 end
    // up in a square of 24 pixels.
    painter.drawImage(QRect(0, 0, side, side), source);
    return image;
}

// The widget is expected to use the default of 9 points; the text check also draws with 10 points
// to prove that a wrong size would be noticed.
QFont boxFont(int pointSize = 9)
{
    return QFont(QString::fromLatin1("Microsoft YaHei"), pointSize);
}

// A text as the box should draw it into its text area: left-aligned,
// vertically centred, cut off at the area's edges. Point sizes become
// pixels at the resolution of the widget's screen.
QImage textOver(const QString &text, const QSize &area, const QColor &background, const QColor &color,
                const QFont &font, const QWidget *widget)
{
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    // There are 0.0254 metres to an inch, so 96 dpi becomes 3780 dots per metre. Without this the
    // image would keep its own default resolution, and 9 points could come out at a different
    // pixel height than in the widget.
    image.setDotsPerMeterX(qRound(widget->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget->logicalDpiY() / 0.0254));
    image.fill(backgroundOf(background));
    QPainter painter(&image);
    painter.setPen(color);
    painter.setFont(font);
    // With no word wrap requested, a long text stays on one line and runs off the right edge of
    // the image, which is exactly as large as the area.
    painter.drawText(QRect(QPoint(0, 0), area), Qt::AlignVCenter, text);
    return image;
}

const QString tabbar = QStringLiteral(":/tellbox/qanda/tabbar/");

// Lists the icons one element could show, so that the tests can demand a match with one and a
// mismatch with the others. "search" gives three variants in two sizes, six files; "bulb" and
// "searching" give two variants, four files.
QStringList bundleIcons(const QString &prefix)
{
    QStringList files;
    const QStringList variants = prefix == QLatin1String("search")
                                     ? QStringList{"normal", "hover", "click"}
                                     : QStringList{"white", "black"};
    for (const QString &variant : variants) {
        for (const char *size : {"16", "32"})
            files << tabbar + QStringLiteral("%1_%2_%3.png").arg(prefix, variant, QLatin1String(size));
    }
    return files;
}

// Has to be wider than the text area at all tested scales; paintsLook verifies that with font
// metrics before it trusts the row to show the cut-off.
const QString longKeyword = QStringLiteral("insert a table of contents, page numbers and footnotes on every page");

} // namespace

// Holds one window with the box and a second line edit. showBox builds them anew and cleanup
// destroys them, so no hover, focus or animation state carries over from row to row.
class tst_VxTabbarQAndAWidgetPaint : public QObject
{
    Q_OBJECT

public:
    enum Look {
        IdleLook,
        IdleHovered,
        EditingLook,
        EditingHovered,
        EditingPressed,
        SearchingLook,
        SearchingTurned,
        KeywordLook,
        LongKeywordLook,
    };
    // Also makes the enum known to the meta-type system, which a QTest data column of this type
    // needs.
    Q_ENUM(Look)

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void paintsLook_data();
    void paintsLook();
    void hintFits_data();
    void hintFits();
    void leavingBringsSeparatorBack();
    void themeChangeThroughHost_data();
    void themeChangeThroughHost();

private:
    void showBox();
    void drive(Look look, const Layout &layout);
    // Looks among the box's own descendants, so it cannot return m_other, which is a sibling. Null
    // as long as the box has no line edit, hence the checks in drive.
    QLineEdit *lineEdit() const { return m_box->findChild<QLineEdit *>(); }
    void moveMouse(const QPoint &pos);

    VThemeInfo m_savedTheme;
    // Owns the box and m_other through the parent relation; resetting it deletes both.
    std::unique_ptr<QWidget> m_window;
    // Turns null by itself when the window takes the box with it.
    QPointer<VxTabbarQAndAWidget> m_box;
    // A place for the focus to go when a row has to leave the box's line edit. Dangles after
    // cleanup until showBox sets it again.
    QLineEdit *m_other = nullptr;
};

void tst_VxTabbarQAndAWidgetPaint::initTestCase()
{
    // Must come before a box is painted or an icon is loaded, as the paths under ":/" resolve only
    // while the bundle is registered.
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    // As the library does when it loads.
    PlatformFonts::substituteMissingFamilies();
    // Both the base from which paintsLook derives its themes and the state that cleanup restores.
    m_savedTheme = VApplication::instance()->theme()->themeInfo();
}

void tst_VxTabbarQAndAWidgetPaint::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

void tst_VxTabbarQAndAWidgetPaint::cleanup()
{
    // Gone before the loop turns again: a search queued by a searching row
    // must not run and open its popup.
    m_window.reset();
    // Deletes what was handed to deleteLater, which would otherwise wait for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VApplication::instance()->changeTheme(VAppTheme::Light);
    // Comes after changeTheme so that the saved values are the ones left standing, whatever the
    // switch has set.
    VApplication::instance()->theme()->setThemeInfo(m_savedTheme);
    // leavingBringsSeparatorBack and themeChangeThroughHost set no scale themselves and measure
    // with the layout for 1.0, so they depend on this.
    setDpiScaleFactor(1.0);
}

// Call it after setting scale and starting theme. A failure in here only returns from this helper,
// so paintsLook asks currentTestFailed afterwards.
void tst_VxTabbarQAndAWidgetPaint::showBox()
{
    // Away from the cursor, so that only the test's own mouse events count.
    m_window.reset(new QWidget);
    m_window->setGeometry(400, 300, 400, 120);
    m_box = new VxTabbarQAndAWidget(m_window.get());
    m_other = new QLineEdit(m_window.get());
    // Below the box, whose greatest tested height is 52 pixels, so the two do not overlap.
    m_other->move(0, 80);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // Line edits get the keyboard focus only in an active window, and the editing and keyword rows
    // rely on that focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Takes a position in the box's own coordinates and sends the event directly, so the box has
// handled it on return. The real cursor stays where it is.
void tst_VxTabbarQAndAWidgetPaint::moveMouse(const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, m_box->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_box, &move);
}

// Brings a freshly shown box into the given look by input alone, except for the animation ticks.
// Like showBox it can fail inside, which the caller has to check.
void tst_VxTabbarQAndAWidgetPaint::drive(Look look, const Layout &layout)
{
    const QPoint inText = layout.textArea.center();
    // Turned before the search starts, so the spinner already stands at the wanted angle when it
    // is grabbed and no real timer has to be waited for.
    if (look == SearchingTurned) {
        // Nine ticks turn the icon a quarter, which maps its square onto itself.
        for (int i = 0; i < 9; ++i)
            QVERIFY(QMetaObject::invokeMethod(m_box, "onAnimationTimeout"));
    }
    switch (look) {
    case IdleLook:
        break;
    case IdleHovered:
        moveMouse(layout.bulb.center());
        break;
    case EditingLook:
    case EditingHovered:
    case EditingPressed:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, inText);
        QVERIFY(lineEdit() && lineEdit()->hasFocus());
        // The button is held down without a release, since the pressed look has to last until the
        // grab; paintsLook lets go afterwards.
        if (look == EditingHovered)
            moveMouse(layout.button.center());
        else if (look == EditingPressed)
            QTest::mousePress(m_box, Qt::LeftButton, Qt::NoModifier, layout.button.center());
        break;
    case SearchingLook:
    case SearchingTurned:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, inText);
        QVERIFY(lineEdit());
        QTest::keyClicks(lineEdit(), QStringLiteral("table"));
        QTest::keyClick(lineEdit(), Qt::Key_Return);
        break;
    case KeywordLook:
    case LongKeywordLook:
        QTest::mouseClick(m_box, Qt::LeftButton, Qt::NoModifier, inText);
        QVERIFY(lineEdit());
        QTest::keyClicks(lineEdit(), look == KeywordLook ? QStringLiteral("table") : longKeyword);
        // Taking the focus away without pressing Return leaves the typed keyword standing with no
        // search started, which is the look these two rows want.
        m_other->setFocus();
        QVERIFY(!lineEdit()->hasFocus());
        break;
    }
}

// The full themes give 2 x 3 scales x 9 looks = 54 rows; the three odd ones run at scale 1.0 with
// the five looks marked everyTheme and add 15, 69 in all.
void tst_VxTabbarQAndAWidgetPaint::paintsLook_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("revision");
    QTest::addColumn<int>("colorMode");
    QTest::addColumn<Look>("look");
    QTest::addColumn<QColor>("fill");      // invalid: no box
    QTest::addColumn<QColor>("separator"); // invalid: no line
    QTest::addColumn<QString>("text");     // empty: none
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QString>("bulb");
    QTest::addColumn<QString>("icon"); // at the search button; empty: none
    QTest::addColumn<int>("quarterTurns");

    struct Theme
    {
        const char *name;
        int generation;
        int revision;
        int colorMode;
        bool dark;
        bool everyRow; // the odd themes only need to show their colours and icons
    };
    // Dark colours are expected only for generation 2016 with colour mode 1, whatever the
    // revision: mode 2 and the 2013 generation both get the light set.
    const Theme themes[] = {
        {"light", 2016, 1, 0, false, true},
        {"dark", 2016, 1, 1, true, true},
        {"2016, colour mode 2", 2016, 1, 2, false, false},
        {"2016 dark, other revision", 2016, 7, 1, true, false},
        {"older theme, dark mode", 2013, 1, 1, false, false},
    };
    const QString hint = QStringLiteral("Click to find commands");
    const QString keyword = QStringLiteral("table");

    for (const Theme &theme : themes) {
        for (double scale : {1.0, 1.5, 2.0}) {
            if (!theme.everyRow && scale != 1.0)
                continue;
            const QString size = scale > 1.0 ? QStringLiteral("32") : QStringLiteral("16");
            const QString shade = theme.dark ? QStringLiteral("black") : QStringLiteral("white");
            const QColor editFill = theme.dark ? QColor(64, 65, 66) : QColor(219, 219, 219);
            const QColor fill = theme.dark ? QColor(77, 78, 79) : QColor(237, 237, 237);
            const QColor separator = theme.dark ? QColor(58, 58, 62) : QColor(204, 204, 204);
            const QColor textColor = theme.dark ? QColor(230, 230, 230) : QColor(65, 65, 65);
            const QString bulb = tabbar + QStringLiteral("bulb_%1_%2.png").arg(shade, size);
            const QString spinner = tabbar + QStringLiteral("searching_%1_%2.png").arg(shade, size);
            // The size is appended rather than passed to arg, so %1 stays open for the variant:
            // with "hover" at scale 1.0 the name ends in search_hover_16.png.
            const QString button = tabbar + QStringLiteral("search_%1_") + size + QStringLiteral(".png");

            struct Row
            {
                const char *name;
                Look look;
                QColor fill;
                QColor separator;
                QString text;
                QString icon;
                int quarterTurns;
                bool everyTheme;
            };
            // The separator appears in the idle row alone. The editing rows have no text, because
            // the line edit covers that area and its contents are not compared.
            const Row rows[] = {
                {"idle", IdleLook, QColor(), separator, hint, QString(), 0, true},
                {"idle, hovered", IdleHovered, fill, QColor(), hint, QString(), 0, true},
                {"editing", EditingLook, editFill, QColor(), QString(), button.arg(QStringLiteral("normal")), 0, true},
                {"editing, button hovered", EditingHovered, editFill, QColor(), QString(),
                 button.arg(QStringLiteral("hover")), 0, false},
                {"editing, button pressed", EditingPressed, editFill, QColor(), QString(),
                 button.arg(QStringLiteral("click")), 0, false},
                {"searching", SearchingLook, fill, QColor(), keyword, spinner, 0, true},
                {"searching, 90 degrees", SearchingTurned, fill, QColor(), keyword, spinner, 1, false},
                {"keyword", KeywordLook, fill, QColor(), keyword, QString(), 0, true},
                {"long keyword", LongKeywordLook, fill, QColor(), longKeyword, QString(), 0, false},
            };
            for (const Row &row : rows) {
                if (!theme.everyRow && !row.everyTheme)
                    continue;
                QTest::addRow("%s, %.1f, %s", theme.name, scale, row.name)
                    << scale << theme.generation << theme.revision << theme.colorMode << row.look << row.fill
                    << row.separator << row.text << textColor << bulb << row.icon << row.quarterTurns;
            }
        }
    }
}

void tst_VxTabbarQAndAWidgetPaint::paintsLook()
{
    QFETCH(double, scale);
    QFETCH(int, generation);
    QFETCH(int, revision);
    QFETCH(int, colorMode);
    QFETCH(Look, look);
    QFETCH(QColor, fill);
    QFETCH(QColor, separator);
    QFETCH(QString, text);
    QFETCH(QColor, textColor);
    QFETCH(QString, bulb);
    QFETCH(QString, icon);
    QFETCH(int, quarterTurns);

    // Differences that rasterising the same thing twice leaves; anything
    // else must differ by more than twice as much.
    const int iconTolerance = 3;
    const int textTolerance = 6;

    // Scale and theme are in place before the box exists, so it is built and first painted with
    // them.
    setDpiScaleFactor(scale);
    VThemeInfo theme = m_savedTheme;
    theme.generation = generation;
    theme.revision = revision;
    theme.colorMode = colorMode;
    VApplication::instance()->theme()->setThemeInfo(theme);

    showBox();
    if (QTest::currentTestFailed())
        return;

    const Layout layout = layoutAt(scale);
    drive(look, layout);
    if (QTest::currentTestFailed())
        return;
    // grab renders the widget by itself, without its parent behind it, so places the box does not
    // paint come out transparent.
    const QImage image = premultiplied(m_box->grab().toImage());
    // Only now, since the grab needed the pressed look, and over the bulb rather than over the
    // button.
    if (look == EditingPressed)
        QTest::mouseRelease(m_box, Qt::LeftButton, Qt::NoModifier, layout.bulb.center());
    QCOMPARE(image.size(), layout.size);

    const bool editing = look == EditingLook || look == EditingHovered || look == EditingPressed;
    const QColor background = backgroundOf(fill);

    // Every pixel the elements below leave alone: the box, the line, or the
    // tab bar showing through.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p(x, y);
            // The icons and the text get their own comparisons below; the edit area is left out
            // because the line edit draws there.
            if (layout.bulb.contains(p) || (!icon.isEmpty() && layout.button.contains(p))
                || (!text.isEmpty() && layout.textArea.contains(p)) || (editing && layout.editArea.contains(p)))
                continue;
            const bool onLine = separator.isValid() && x == layout.separatorTop.x()
                                && y >= layout.separatorTop.y() && y <= layout.separatorBottom.y();
            QRgb expected = qRgba(0, 0, 0, 0);
            if (onLine)
                expected = separator.rgba();
            else if (fill.isValid() && layout.box.contains(p))
                expected = fill.rgba();
            // Expected colours are either opaque or fully transparent, so premultiplication does
            // not alter them and an exact comparison works.
            const QRgb actual = image.pixel(p);
            // Whether a line covers its end point is the paint engine's affair.
            const bool openEnd = onLine && y == layout.separatorBottom.y() && qAlpha(actual) == 0;
            if (actual != expected && !openEnd) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor::fromRgba(actual).name(QColor::HexArgb),
                                          QColor::fromRgba(expected).name(QColor::HexArgb))));
            }
        }
    }

    // The bulb of this theme and scale, and none of its other forms.
    for (const QString &file : bundleIcons(QStringLiteral("bulb"))) {
        // Requiring the other three files to miss by more than 6 shows that the match is no
        // accident of icons that look alike at this size.
        const int difference =
            maxDifference(image.copy(layout.bulb), iconOver(file, layout.bulb.width(), background, 0, false));
        if (file == bulb) {
            QVERIFY2(difference <= iconTolerance,
                     qPrintable(QStringLiteral("%1 differs by %2").arg(file).arg(difference)));
        } else {
            QVERIFY2(difference > 2 * iconTolerance, qPrintable(QStringLiteral("%1 matches as well").arg(file)));
        }
    }

    // The search button, or the searching icon turned by the animation's angle.
    if (!icon.isEmpty()) {
        const QStringList files = bundleIcons(QStringLiteral("search")) + bundleIcons(QStringLiteral("searching"));
        for (const QString &file : files) {
            const bool spinner = file.contains(QLatin1String("searching"));
            // The spinner is tried at all four quarter turns, the button files only upright: 6 + 4
            // x 4 = 22 comparisons, of which one must match. This pins down the angle as well as
            // the file.
            for (int turns = 0; turns < (spinner ? 4 : 1); ++turns) {
                const int difference = maxDifference(image.copy(layout.button),
                                                     iconOver(file, layout.button.width(), background, turns, spinner));
                if (file == icon && turns == quarterTurns) {
                    QVERIFY2(difference <= iconTolerance,
                             qPrintable(QStringLiteral("%1 differs by %2").arg(file).arg(difference)));
                } else {
                    QVERIFY2(difference > 2 * iconTolerance,
                             qPrintable(QStringLiteral("%1 turned %2 times matches as well").arg(file).arg(turns)));
                }
            }
        }
    }

    // The text, left-aligned and vertically centred in its area, cut off at
    // the area's edges without an ellipsis.
    if (!text.isEmpty()) {
        const QSize area = layout.textArea.size();
        // The button's square in text area coordinates, (116, 4) at scale 1.0. While searching,
        // the spinner lies over this part of the text area, so the comparison has to leave it out.
        const QRect iconInArea = icon.isEmpty() ? QRect() : layout.button.translated(-layout.textArea.topLeft());
        const QImage expected = textOver(text, area, background, textColor, boxFont(), m_box);
        // Only worth comparing where a font draws and its size shows.
        QVERIFY(maxDifference(expected, textOver(QString(), area, background, textColor, boxFont(), m_box))
                > 2 * textTolerance);
        QVERIFY(maxDifference(expected, textOver(text, area, background, textColor, boxFont(10), m_box), iconInArea)
                > 2 * textTolerance);
        // Otherwise the keyword would fit and the row would say nothing about the cut-off.
        if (look == LongKeywordLook)
            QVERIFY(QFontMetrics(boxFont(), m_box).horizontalAdvance(text) > area.width());

        const int difference = maxDifference(image.copy(layout.textArea), expected, iconInArea);
        QVERIFY2(difference <= textTolerance, qPrintable(QStringLiteral("the text differs by %1").arg(difference)));
    }
}

void tst_VxTabbarQAndAWidgetPaint::hintFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("scale");

    for (const char *language : {"en", "zh_CN"}) {
        for (double scale : {1.0, 1.5, 2.0})
            QTest::addRow("%s, %g", language, scale) << QString::fromLatin1(language) << scale;
    }
}

// The box cuts its text off without an ellipsis, so a hint that is too wide would lose its end
// unnoticed. Needs no window, only metrics and the layout.
void tst_VxTabbarQAndAWidgetPaint::hintFits()
{
    QFETCH(QString, language);
    QFETCH(double, scale);

    const QString english = QStringLiteral("Click to find commands");
    // Local on purpose: a QTranslator removes itself from the application when destroyed, so the
    // next row starts in English again.
    QTranslator chinese;
    if (language == QLatin1String("zh_CN")) {
        QVERIFY(chinese.load(QStringLiteral(TELLBOX_TEST_QM_FILE)));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
    }
    const QString hint = QObject::tr("Click to find commands");
    // Makes sure the translation took effect; without it the Chinese rows could pass by measuring
    // the English text.
    QCOMPARE(hint == english, language == QLatin1String("en"));

    setDpiScaleFactor(scale);
    const QRect area = layoutAt(scale).textArea;
    const QFontMetrics metrics(boxFont());
    QVERIFY2(metrics.horizontalAdvance(hint) <= area.width(),
             qPrintable(QStringLiteral("%1 px in %2 px").arg(metrics.horizontalAdvance(hint)).arg(area.width())));
    QVERIFY(metrics.height() <= area.height());
}

void tst_VxTabbarQAndAWidgetPaint::leavingBringsSeparatorBack()
{
    showBox();
    const Layout layout = layoutAt(1.0);
    const QColor separator(204, 204, 204);
    const QColor fill(237, 237, 237);
    // At scale 1.0 this is (0, 11), well away from the line's end, whose last pixel may or may not
    // be painted.
    const QPoint lineMiddle(layout.separatorTop.x(), (layout.separatorTop.y() + layout.separatorBottom.y()) / 2);
    // (157, 1) at scale 1.0: right of the button and above the vertically centred hint, so it
    // shows the bare fill or nothing.
    const QPoint inBox(layout.box.right() - 2, layout.box.top() + 1);
    auto pixel = [this](const QPoint &p) { return QColor::fromRgba(m_box->grab().toImage().pixel(p)); };

    QCOMPARE(pixel(lineMiddle), separator);
    QCOMPARE(pixel(inBox), QColor(Qt::transparent));
    moveMouse(layout.bulb.center());
    QCOMPARE(pixel(lineMiddle), fill);
    QCOMPARE(pixel(inBox), fill);

    QEvent leave(QEvent::Leave);
    // A synthetic Leave has to end the hover, because the real cursor never entered the box.
    QCoreApplication::sendEvent(m_box, &leave);
    QCOMPARE(pixel(lineMiddle), separator);
    QCOMPARE(pixel(inBox), QColor(Qt::transparent));
}

void tst_VxTabbarQAndAWidgetPaint::themeChangeThroughHost_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QColor>("separator");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("light to dark") << int(VAppTheme::Light) << int(VAppTheme::Dark) << QColor(58, 58, 62)
                                   << QColor(77, 78, 79);
    QTest::newRow("dark to light") << int(VAppTheme::Dark) << int(VAppTheme::Light) << QColor(204, 204, 204)
                                   << QColor(237, 237, 237);
}

void tst_VxTabbarQAndAWidgetPaint::themeChangeThroughHost()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QColor, separator);
    QFETCH(QColor, fill);

    VApplication *app = VApplication::instance();
    // Before showBox, so that the box starts out in the old theme and has to react to the second
    // change while it exists.
    app->changeTheme(from);
    showBox();
    const Layout layout = layoutAt(1.0);
    const QPoint lineMiddle(layout.separatorTop.x(), (layout.separatorTop.y() + layout.separatorBottom.y()) / 2);
    auto pixel = [this](const QPoint &p) { return QColor::fromRgba(m_box->grab().toImage().pixel(p)); };
    // Without this, a box that already showed the target colour would pass without having followed
    // the change.
    QVERIFY(pixel(lineMiddle) != separator);

    // The host tells the widgets that registered for it; nothing is sent to
    // the box by hand.
    app->changeTheme(to);
    QCOMPARE(pixel(lineMiddle), separator);
    // The fill shows only under the mouse here, so a hover is needed to see that it changed along
    // with the separator.
    moveMouse(layout.bulb.center());
    QCOMPARE(pixel(QPoint(layout.box.right() - 2, layout.box.top() + 1)), fill);
}

TELLBOX_TEST_MAIN(tst_VxTabbarQAndAWidgetPaint)

#include "tst_vxtabbarqandawidgetpaint.moc"
