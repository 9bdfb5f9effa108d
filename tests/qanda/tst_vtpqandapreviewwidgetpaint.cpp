// Screenshots of the preview window's frame: title bar, controls and
// shadow, at two scales and in every control state.

#include "testmain.h"

#include "imagecompare.h"
#include "qanda/vtpqandapreviewwidget.h"
#include "qanda/vxcompositorwatch.h"
#include "resources/bundledata.h"

#include <vcore/vdpiscale.h>
#include <vcore/vxmainwindow.h>

#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

// Resource paths, which can be read only after initTestCase() has registered the bundle.
const QString icons = QStringLiteral(":/tellbox/qanda/icons/");
const QString shadows = QStringLiteral(":/tellbox/qanda/shadow/");

// Cuts the fraction off each length by itself, so lengths have to be scaled before they are added.
// At 1.25, 7 and 1 give 8 + 1 = 9, but their sum 8 gives 10.
int scaled(double length, double scale)
{
    return static_cast<int>(length * scale);
}

// The frame's parts, worked out from the lengths at base density.
struct Frame
{
    // The values below are those of the shadowed window at scale 1, which is 760 by 580.
    QSize size;
    QRect content;
    QRect titleBar;
    QRect icon;
    QRect text;
    QRect close;
    QRect max;
    QRect page;
    // Twice the margin, as the shadow images reach under the content's edge. 0 means that no
    // shadow is drawn.
    int shadowBand = 0;

    // Without the shadow (maximised, or no compositing manager to show it)
    // the content fills the window.
    Frame(const QSize &windowSize, bool shadowed, double scale)
        : size(windowSize)
    {
        const int margin = shadowed ? scaled(20, scale) : 0;
        // The margin comes off on both sides: 760 - 40 = 720 and 580 - 40 = 540, starting at (20,
        // 20).
        content = QRect(QPoint(margin, margin), size - QSize(2 * margin, 2 * margin));
        const int bar = scaled(32, scale);
        titleBar = QRect(content.topLeft(), QSize(content.width(), bar));
        // One unit above the title bar and 34 high, so it reaches one unit past a bar of 32 at
        // both ends.
        icon = QRect(content.left(), content.top() - scaled(1, scale), scaled(34, scale), scaled(34, scale));
        // The first column after the content, 740, and not QRect::right(), which would be 739.
        const int right = content.left() + content.width();
        // Starts at 20 + 44 = 64 and is 740 - 66 - 20 - 44 = 610 wide. It ends at column 673, just
        // before the maximise button at 674.
        text = QRect(content.left() + scaled(44, scale), content.top(),
                     right - scaled(66, scale) - content.left() - scaled(44, scale), bar);
        close = QRect(right - scaled(36, scale), content.top(), scaled(36, scale), bar);
        max = QRect(close.left() - scaled(30, scale), content.top(), scaled(30, scale), bar);
        page = content.adjusted(0, bar, 0, 0);
        shadowBand = shadowed ? 2 * scaled(20, scale) : 0;
    }
};

// At scale 1 the close button at (704, 20) has its 16 by 16 icon at (711, 28).
QRect buttonIcon(const QRect &button, double scale)
{
    return QRect(button.left() + scaled(7, scale), button.top() + scaled(8, scale), scaled(16, scale),
                 scaled(16, scale));
}

// What varies with the control state. An invalid colour, the default, means that the button has no
// fill of its own; the image names get a suffix for hovered and pressed.
struct Look
{
    QString closeImage = QStringLiteral("TitleCloseButton");
    QString maxImage = QStringLiteral("TitleMaxButton");
    QColor closeFill;
    QColor maxFill;
};

// The frame as the bundle's images and the fixed colours make it.
QImage expectedFrame(const Frame &frame, const Look &look, const QString &title, const QString &appName,
                     double scale, const QWidget *widget)
{
    QImage image(frame.size, QImage::Format_ARGB32_Premultiplied);
    // The font size is in points, so the image needs the widget's resolution for the text to come
    // out equally large. 96 dots per inch make 3780 per metre.
    image.setDotsPerMeterX(qRound(widget->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget->logicalDpiY() / 0.0254));
    // A new QImage holds undefined pixels, and the shadow has to blend over nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(frame.titleBar, QColor(227, 227, 229));
    if (!title.isEmpty()) {
        painter.setPen(QColor(102, 102, 102));
        painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
        painter.drawText(frame.text, Qt::AlignVCenter | Qt::AlignLeft, title);
    }
    // The fills come before the images, which would otherwise be painted over.
    if (look.maxFill.isValid())
        painter.fillRect(frame.max, look.maxFill);
    if (look.closeFill.isValid())
        painter.fillRect(frame.close, look.closeFill);
    const QImage appIcon(icons + QStringLiteral("title-%1.png").arg(appName));
    if (!appIcon.isNull())
        painter.drawImage(frame.icon, appIcon);
    painter.drawImage(buttonIcon(frame.close, scale), QImage(icons + look.closeImage + QStringLiteral(".png")));
    painter.drawImage(buttonIcon(frame.max, scale), QImage(icons + look.maxImage + QStringLiteral(".png")));

    // Drawn last because the band overlaps the content: it is 40 wide at scale 1 and the content
    // starts at 20, so its inner half lies over the title bar and the page.
    const int s2 = frame.shadowBand;
    if (s2 > 0) {
        const int w = frame.size.width();
        const int h = frame.size.height();
        const auto piece = [](const char *name) { return QImage(shadows + QLatin1String(name) + QStringLiteral(".png")); };
        painter.drawImage(QRect(0, 0, s2, s2), piece("lefttop"));
        painter.drawImage(QRect(w - s2, 0, s2, s2), piece("righttop"));
        painter.drawImage(QRect(0, h - s2, s2, s2), piece("leftbottom"));
        painter.drawImage(QRect(w - s2, h - s2, s2, s2), piece("rightbottom"));
        // The sides are stretched between the corners. For a width of 760 the top piece covers 760
        // - 2 * 40 = 680 columns.
        painter.drawImage(QRect(s2, 0, w - 2 * s2, s2), piece("top"));
        painter.drawImage(QRect(s2, h - s2, w - 2 * s2, s2), piece("bottom"));
        painter.drawImage(QRect(0, s2, s2, h - 2 * s2), piece("left"));
        painter.drawImage(QRect(w - s2, s2, s2, h - 2 * s2), piece("right"));
    }
    return image;
}

// Takes a position inside the window, as the rectangles in Frame are, and works out the global
// one. Moves carry no causing button; presses carry the left one.
void sendMouse(QWidget *window, QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, window->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

// Each row sets up one state of the window, grabs it and compares it pixel by pixel with an image
// painted here from the same bundle images. The geometry in Frame is worked out separately from
// the widget's own, so a shifted part shows up as a difference. The page area is left out of the
// comparison.
class TestVTpQAndAPreviewWidgetPaint : public QObject
{
    Q_OBJECT

public:
    // Q_ENUM makes the type known to the meta-object system, which addColumn and QFETCH need to
    // carry it through the data table.
    enum Control { NoControl, HoverMax, PressMax, HoverClose, PressClose };
    Q_ENUM(Control)

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(BundleData::tellbox()));
    }

    // The override, the scale and the application name hold for the whole process, so a row must
    // not leave its own behind.
    void cleanup()
    {
        VxCompositorWatch::setOverride(VxCompositorWatch::AskDesktop);
        setDpiScaleFactor(1.0);
        QCoreApplication::setApplicationName(QStringLiteral("zefro"));
    }

    void frame_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<bool>("compositing");

        const QString title = QStringLiteral("Insert a table, step by step");
        QTest::newRow("scale 1") << 1.0 << false << NoControl << title << "zefro" << true;
        // Twice the lengths: a window of 1520 by 1160 with a margin of 40 and a title bar of 64.
        QTest::newRow("scale 2") << 2.0 << false << NoControl << title << "zefro" << true;
        QTest::newRow("scale 2, close hovered") << 2.0 << false << HoverClose << title << "zefro" << true;
        QTest::newRow("maximised") << 1.0 << true << NoControl << title << "zefro" << true;
        QTest::newRow("maximise hovered") << 1.0 << false << HoverMax << title << "zefro" << true;
        QTest::newRow("maximise pressed") << 1.0 << false << PressMax << title << "zefro" << true;
        QTest::newRow("restore hovered") << 1.0 << true << HoverMax << title << "zefro" << true;
        QTest::newRow("restore pressed") << 1.0 << true << PressMax << title << "zefro" << true;
        QTest::newRow("close hovered") << 1.0 << false << HoverClose << title << "zefro" << true;
        QTest::newRow("close pressed") << 1.0 << false << PressClose << title << "zefro" << true;
        QTest::newRow("empty title") << 1.0 << false << NoControl << QString() << "zefro" << true;
        QTest::newRow("presentations") << 1.0 << false << NoControl << title << "prezo" << true;
        QTest::newRow("spreadsheets") << 1.0 << false << NoControl << title << "tabu" << true;
        QTest::newRow("application without an icon") << 1.0 << false << NoControl << title << "sketcher" << true;
        // Plain X sessions, VNC and light window managers: the band would
        // show black, so there is none.
        QTest::newRow("no compositor") << 1.0 << false << NoControl << title << "zefro" << false;
        // The window is 1520 - 80 = 1440 by 1160 - 80 = 1080, the content alone.
        QTest::newRow("no compositor, scale 2") << 2.0 << false << NoControl << title << "zefro" << false;
        QTest::newRow("no compositor, close pressed") << 1.0 << false << PressClose << title << "zefro" << false;
        QTest::newRow("no compositor, maximised") << 1.0 << true << NoControl << title << "zefro" << false;
    }

    void frame()
    {
        QFETCH(double, scale);
        QFETCH(bool, maximized);
        QFETCH(Control, control);
        QFETCH(QString, title);
        QFETCH(QString, appName);
        QFETCH(bool, compositing);

        // The override, the scale and the name are in place before the preview is built.
        VxCompositorWatch::setOverride(compositing ? VxCompositorWatch::Running : VxCompositorWatch::NotRunning);
        setDpiScaleFactor(scale);
        QCoreApplication::setApplicationName(appName);
        // On the stack, so the preview, its child, is deleted even when a failed check returns
        // early.
        VxMainWindow mainWindow;
        mainWindow.setGeometry(100, 100, 900, 700);
        // A page that never loads keeps the loading page in the page area,
        // which this test leaves out.
        auto *preview = new VTpQAndAPreviewWidget(title, QStringLiteral("about:blank"),
                                                  maximized ? QStringLiteral("max") : QString(), &mainWindow);
        preview->showPreview();

        const bool shadowed = compositing && !maximized;
        QCOMPARE(preview->hasShadow(), shadowed);
        // Built from the size the preview really has; the checks that follow compare that size
        // with the fixed lengths.
        const Frame frame(preview->size(), shadowed, scale);
        if (maximized)
            QCOMPARE(preview->size(), QGuiApplication::primaryScreen()->availableGeometry().size());
        else if (compositing)
            QCOMPARE(preview->size(), QSize(scaled(760, scale), scaled(580, scale)));
        else
            QCOMPARE(preview->size(), QSize(scaled(760, scale) - 2 * scaled(20, scale),
                                            scaled(580, scale) - 2 * scaled(20, scale)));

        Look look;
        // Set before the switch, so that the suffixes below are added to the restore image when
        // maximised.
        if (maximized)
            look.maxImage = QStringLiteral("TitleRestoreButton");
        switch (control) {
        case HoverMax:
            // Aimed at the place Frame expects, so a button that lies elsewhere fails to light up.
            sendMouse(preview, QEvent::MouseMove, frame.max.center(), Qt::NoButton);
            look.maxImage += QStringLiteral("-hover");
            look.maxFill = QColor(200, 207, 223);
            break;
        case PressMax:
            // No release follows, so the button is still pressed when the window is grabbed.
            sendMouse(preview, QEvent::MouseButtonPress, frame.max.center(), Qt::LeftButton);
            look.maxImage += QStringLiteral("-down");
            look.maxFill = QColor(182, 189, 207);
            break;
        case HoverClose:
            sendMouse(preview, QEvent::MouseMove, frame.close.center(), Qt::NoButton);
            look.closeImage += QStringLiteral("-hover");
            look.closeFill = QColor(211, 105, 82);
            break;
        case PressClose:
            sendMouse(preview, QEvent::MouseButtonPress, frame.close.center(), Qt::LeftButton);
            look.closeImage += QStringLiteral("-down");
            look.closeFill = QColor(179, 89, 69);
            break;
        case NoControl:
            break;
        }

        const QImage shot = preview->grab().toImage();
        // grab() multiplies the size by the device pixel ratio, so this holds at a ratio of 1.
        QCOMPARE(shot.size(), frame.size);
        const QImage expected = expectedFrame(frame, look, title, appName, scale, preview);
        const int difference = maxDifference(shot, expected, frame.page);
        // Saved only on a mismatch and under fixed names, so the next failing row overwrites the
        // pair.
        if (difference > 0) {
            shot.save(QDir::temp().filePath(QStringLiteral("preview-shot.png")));
            expected.save(QDir::temp().filePath(QStringLiteral("preview-expected.png")));
        }
        QCOMPARE(difference, 0);

        // A few facts that hold whatever the images hold.
        const QRgb barPixel = shot.pixel(frame.text.right() - 2, frame.titleBar.bottom() - 2);
        QCOMPARE(QColor::fromRgba(barPixel), QColor(227, 227, 229));
        if (title.isEmpty()) {
            // Samples every third column along the middle of the text area; a stray glyph would
            // break the even colour.
            for (int x = frame.text.left(); x <= frame.text.right(); x += 3)
                QCOMPARE(QColor::fromRgba(shot.pixel(x, frame.text.center().y())), QColor(227, 227, 229));
        }
        if (!shadowed) {
            // Nothing translucent is left that could show black.
            for (const QPoint &corner : {QPoint(0, 0), QPoint(frame.size.width() - 1, 0)})
                QCOMPARE(qAlpha(shot.pixel(corner)), 255);
            QCOMPARE(qAlpha(shot.pixel(0, frame.titleBar.bottom())), 255);
        } else {
            // At scale 1 the shadow is probed in column 380: row 19 touches the content and has to
            // be denser than row 1 near the window's edge, yet still translucent.
            const int x = frame.size.width() / 2;
            const int margin = frame.content.top();
            QCOMPARE(qAlpha(shot.pixel(0, 0)), 0);
            QVERIFY(qAlpha(shot.pixel(x, margin - 1)) > qAlpha(shot.pixel(x, 1)));
            QVERIFY(qAlpha(shot.pixel(x, margin - 1)) > 0);
            QVERIFY(qAlpha(shot.pixel(x, margin - 1)) < 255);
            // Row 560, the first below the content, has to carry some shadow too.
            QVERIFY(qAlpha(shot.pixel(x, frame.size.height() - margin)) > 0);
        }
        // The probe at (705, 50) lies left of and below the icon, which covers columns 711 to 726
        // and rows 28 to 43, so only the fill can show there.
        if (control == HoverClose || control == PressClose) {
            // The background shows at the button's edge, clear of its icon.
            QCOMPARE(QColor::fromRgba(shot.pixel(frame.close.left() + 1, frame.close.bottom() - 1)), look.closeFill);
        }
        // The same corner of the maximise button, (675, 50) at scale 1.
        if (control == HoverMax || control == PressMax)
            QCOMPARE(QColor::fromRgba(shot.pixel(frame.max.left() + 1, frame.max.bottom() - 1)), look.maxFill);
    }
};

TELLBOX_TEST_MAIN(TestVTpQAndAPreviewWidgetPaint)
#include "tst_vtpqandapreviewwidgetpaint.moc"
