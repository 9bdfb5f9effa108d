/*
 * Checks the fixed-size panel that shows an icon and a two-line message when a search finds
 * nothing: its geometry at several scale factors, what it paints, how legible the text is, and
 * that hiding it frees the popup around it. Painting is checked in two ways: pixels are counted in
 * an image, and RecordingDevice keeps the draw calls, so that font, pen and positions can be
 * compared exactly, the positions with those of ReferenceText. The scale factor and the theme are
 * shared state: a test sets them before it builds its panel, and cleanup() puts them back.
 */
#include "testmain.h"

#include "cmdsearch/vxtabbarnomatchwidget.h"
#include "platform/platformfonts.h"
#include "resources/bundledata.h"

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vdpiscale.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vpopupwidgetex.h>

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QResource>
#include <QTranslator>

#include <climits>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them.
double luminance(const QColor &color)
{
    // Turns an sRGB channel, from 0 to 1, into linear light. For 66 of 255, or about 0.259, that
    // gives about 0.054. The three weights add up to 1, so a grey has the luminance of its single
    // channel.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant and the
    // result at least 1; white and black give 1.05 / 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A paint device that keeps what is drawn on it: the texts with the font
// and pen they were drawn with, and the rectangles images went to.
class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QFont font;
        QColor color;
        Qt::BrushStyle brush;
        QPointF position;
    };

    explicit RecordingDevice(const QSize &size)
        : m_size(size)
        , m_engine(this)
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }

    QList<Text> texts;
    QList<QRectF> images;

protected:
    // The fixed 96 dpi ties point sizes to pixels whatever the screen is: 9 pt is 12 px. The
    // millimetre sizes follow from it, so a width of 150 px gives 40 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / 96);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // With AllFeatures claimed, QPainter passes the calls on as they are instead of emulating
        // parts of them by other calls.
        explicit Engine(RecordingDevice *device)
            : QPaintEngine(AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
        {
            // The engine is given logical coordinates; the painter's transform maps them to those
            // of the device, where they can be compared with the panel's rectangles.
            m_device->images << painter()->transform().mapRect(r);
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_device->texts << Text{item.text(), painter()->font(), painter()->pen().color(),
                                    painter()->brush().style(), painter()->transform().map(p)};
        }
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        RecordingDevice *m_device;
    };

    QSize m_size;
    mutable Engine m_engine;
};

// Draws a text as the panel is meant to, with the given alignment, the
// way a widget paints.
class ReferenceText : public QWidget
{
public:
    ReferenceText(const QRect &area, int flags, const QString &text)
        : m_area(area)
        , m_flags(flags)
        , m_text(text)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
        painter.drawText(m_area, m_flags, m_text);
    }

private:
    QRect m_area;
    int m_flags;
    QString m_text;
};

} // namespace

class tst_VxTabbarNoMatchWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void geometry_data();
    void geometry();
    void painting();
    void textAsDrawn_data();
    void textAsDrawn();
    void textFits_data();
    void textFits();
    void textContrast_data();
    void textContrast();
    void hideFreesPopup_data();
    void hideFreesPopup();
};

void tst_VxTabbarNoMatchWidget::initTestCase()
{
    QVERIFY(QResource::registerResource(BundleData::tellbox()));
    // As the library does when it loads.
    PlatformFonts::substituteMissingFamilies();
}

void tst_VxTabbarNoMatchWidget::cleanupTestCase()
{
    QResource::unregisterResource(BundleData::tellbox());
}

// QtTest calls this after each test function and data row, also after a failed one. Deferred
// deletes wait for an event loop, which these tests do not run, so they are sent by hand.
void tst_VxTabbarNoMatchWidget::cleanup()
{
    setDpiScaleFactor(1.0);
    VApplication::instance()->changeTheme(VAppTheme::Light);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_VxTabbarNoMatchWidget::geometry_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("text");

    QTest::newRow("base density") << 1.0 << QSize(150, 44) << QRect(8, 5, 16, 16) << QRect(29, 0, 121, 44);
    // Each length is scaled and truncated by itself: the text starts at 29 * 1.5 = 43.5, cut to
    // 43, and its width is 121 * 1.5 = 181.5, cut to 181. It therefore ends at 224, one pixel
    // short of the panel's 225; the width is not simply what the panel has left.
    QTest::newRow("1.5") << 1.5 << QSize(225, 66) << QRect(12, 7, 24, 24) << QRect(43, 0, 181, 66);
    QTest::newRow("1.25, each length truncated") << 1.25 << QSize(187, 55) << QRect(10, 6, 20, 20)
                                                 << QRect(36, 0, 151, 55);
}

void tst_VxTabbarNoMatchWidget::geometry()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QRect, icon);
    QFETCH(QRect, text);

    setDpiScaleFactor(scale);
    VxTabbarNoMatchWidget panel;
    QCOMPARE(panel.size(), size);
    QCOMPARE(panel.minimumSize(), size);
    QCOMPARE(panel.maximumSize(), size);
    QCOMPARE(panel.iconRect(), icon);
    QCOMPARE(panel.textRect(), text);
    QCOMPARE(panel.palette().brush(QPalette::Base).color(), QColor(Qt::white));
    QCOMPARE(panel.palette().brush(QPalette::Base).style(), Qt::SolidPattern);
}

void tst_VxTabbarNoMatchWidget::painting()
{
    VxTabbarNoMatchWidget panel;
    QImage image(panel.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The panel's own painting only, as over the popup's background.
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    auto inkIn = [&image](const QRect &area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white);
        return ink;
    };
    // The icon covers columns 8 to 23 and the text area begins at 29, so the columns 25 to 27
    // checked next lie in the gap.
    QVERIFY(inkIn(panel.iconRect()) > 0);
    // Nothing between the icon and the text, nor above the icon.
    QCOMPARE(inkIn(QRect(25, 0, 3, 44)), 0);
    QCOMPARE(inkIn(QRect(0, 0, 150, 4)), 0);
    QVERIFY(inkIn(panel.textRect()) > 0);
}

void tst_VxTabbarNoMatchWidget::textAsDrawn_data()
{
    QTest::addColumn<double>("scale");

    QTest::newRow("base density") << 1.0;
    QTest::newRow("1.5") << 1.5;
}

void tst_VxTabbarNoMatchWidget::textAsDrawn()
{
    QFETCH(double, scale);

    setDpiScaleFactor(scale);
    VxTabbarNoMatchWidget panel;
    RecordingDevice drawn(panel.size());
    panel.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);

    QCOMPARE(drawn.images, QList<QRectF>{QRectF(panel.iconRect())});
    QVERIFY(!drawn.texts.isEmpty());
    const QString text = QStringLiteral("No results.\nTry another keyword.");
    QStringList lines;
    for (const RecordingDevice::Text &item : drawn.texts) {
        lines << item.text;
        QCOMPARE(item.color, QColor(66, 66, 66));
        QCOMPARE(item.brush, Qt::NoBrush);
        // family() gives the family that was asked for, not the one the system matched, so this
        // holds on machines without the font as well.
        QCOMPARE(item.font.family(), QStringLiteral("Microsoft YaHei"));
        // The font stays at 9 points at scale 1.5 too; the scale factor does not enlarge it.
        QCOMPARE(item.font.pointSizeF(), 9.0);
        QCOMPARE(item.font.weight(), int(QFont::Normal));
        QVERIFY(!item.font.italic());
    }
    QCOMPARE(lines.join(QLatin1Char('\n')), text);

    // Where Qt lays the lines out in the text area, left-aligned and centred
    // vertically, and not where any other alignment would.
    auto layoutFor = [&](int flags) {
        ReferenceText reference(panel.textRect(), flags, text);
        reference.setFixedSize(panel.size());
        RecordingDevice device(panel.size());
        reference.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        QList<QPointF> positions;
        for (const RecordingDevice::Text &item : device.texts)
            positions << item.position;
        return positions;
    };
    QList<QPointF> positions;
    for (const RecordingDevice::Text &item : drawn.texts)
        positions << item.position;
    QCOMPARE(positions, layoutFor(Qt::AlignVCenter));
    QCOMPARE(positions.first().x(), qreal(panel.textRect().left()));
    // Shows that the comparison above can tell alignments apart: AlignTop and AlignBottom move the
    // lines vertically, AlignCenter moves them horizontally.
    for (int other : {int(Qt::AlignTop), int(Qt::AlignBottom), int(Qt::AlignCenter)})
        QVERIFY(positions != layoutFor(other));
}

void tst_VxTabbarNoMatchWidget::textFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("scale");

    // The text area grows with the scale while the font stays at 9 points, so 1.0, with 121 pixels
    // of width, is the tightest of the three scales.
    for (const char *language : {"en", "zh_CN"}) {
        for (double scale : {1.0, 1.5, 2.0})
            QTest::addRow("%s, %g", language, scale) << QString::fromLatin1(language) << scale;
    }
}

void tst_VxTabbarNoMatchWidget::textFits()
{
    QFETCH(QString, language);
    QFETCH(double, scale);

    const QString english = QStringLiteral("No results.\nTry another keyword.");
    QTranslator chinese;
    if (language == QLatin1String("zh_CN")) {
        QVERIFY(chinese.load(QStringLiteral(TELLBOX_TEST_QM_FILE)));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
    }
    const QString text = QObject::tr("No results.\nTry another keyword.");
    // Fails if the translation lacks the string: tr() would then return the English text, and the
    // Chinese rows would measure that without notice.
    QCOMPARE(text == english, language == QLatin1String("en"));

    setDpiScaleFactor(scale);
    VxTabbarNoMatchWidget panel;
    const QRect area = panel.textRect();
    const QFontMetrics metrics(QFont(QStringLiteral("Microsoft YaHei"), 9));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= area.width(),
                 qPrintable(QStringLiteral("\"%1\": %2 px in %3 px")
                                .arg(line)
                                .arg(metrics.horizontalAdvance(line))
                                .arg(area.width())));
    }
    QVERIFY(metrics.boundingRect(area, Qt::AlignVCenter, text).height() <= area.height());
}

void tst_VxTabbarNoMatchWidget::textContrast_data()
{
    QTest::addColumn<int>("preset");

    QTest::newRow("light") << int(VAppTheme::Light);
    QTest::newRow("dark") << int(VAppTheme::Dark);
}

void tst_VxTabbarNoMatchWidget::textContrast()
{
    QFETCH(int, preset);

    // In the popup the box opens, so that what lies behind the text is what
    // the user sees.
    VApplication::instance()->changeTheme(preset);
    QScopedPointer<VPopupWidgetEx> popup(new VPopupWidgetEx(nullptr, 4, Qt::Popup));
    auto *panel = new VxTabbarNoMatchWidget(popup.data());
    popup->setContentWidget(panel);
    popup->popup(nullptr, QPoint(10, 10));
    const QImage image = popup->grab().toImage();
    // textRect() is in the panel's coordinates and the image in the popup's, so the area is moved
    // by the panel's position.
    const QRect area = panel->textRect().translated(panel->pos());

    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The most frequent colour is taken as the background. The start value stands for transparent
    // black; while that colour is not in the hash, value() counts it as 0, so the first colour
    // visited replaces it.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }

    // The text's own colour, not the antialiased edges, must stand out.
    const QColor text(66, 66, 66);
    int textPixels = 0;
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = qMax(best, contrast(QColor(it.key()), QColor(background)));
        if (QColor(it.key()) == text)
            textPixels += it.value();
    }
    QVERIFY2(textPixels > 20, qPrintable(QStringLiteral("%1 pixels of the text colour").arg(textPixels)));
    const double ratio = contrast(text, QColor(background));
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("text on %1: %2 : 1").arg(QColor(background).name()).arg(ratio)));
    // best is the strongest contrast found in the area. When it equals that of the text colour, no
    // pixel stands out more from the background, and the antialiased edges lie in between.
    QCOMPARE(best, ratio);
}

void tst_VxTabbarNoMatchWidget::hideFreesPopup_data()
{
    QTest::addColumn<bool>("inPopup");

    QTest::newRow("in a popup") << true;
    QTest::newRow("in a plain widget") << false;
}

void tst_VxTabbarNoMatchWidget::hideFreesPopup()
{
    QFETCH(bool, inPopup);

    QPointer<QWidget> holder;
    if (inPopup)
        holder = new VPopupWidget(nullptr, 4, Qt::Popup);
    else
        holder = new QWidget;
    QPointer<VxTabbarNoMatchWidget> panel = new VxTabbarNoMatchWidget(holder);
    if (VPopupWidget *popup = qobject_cast<VPopupWidget *>(holder.data()))
        popup->setContentWidget(panel);
    holder->show();
    QVERIFY(panel->isVisible());

    holder->hide();
    // hide() itself must not delete the popup: the deletion is deferred and takes place when the
    // deferred deletes are sent below.
    QVERIFY(holder);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(holder.isNull(), inPopup);
    QCOMPARE(panel.isNull(), inPopup);
    // Frees the plain widget together with its child panel. In the popup row the pointer is null
    // by now, and deleting null does nothing.
    delete holder.data();
}

TELLBOX_TEST_MAIN(tst_VxTabbarNoMatchWidget)

#include "tst_vxtabbarnomatchwidget.moc"
