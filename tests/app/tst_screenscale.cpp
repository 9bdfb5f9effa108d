// The sample host at a screen scale: point sizes grow with the lengths. The
// font DPI is fixed once the application object exists, so each scale is
// measured in a process of its own, this program started again.

#include "testenvironment.h"

#include "cmdsearch/vxtabbarqandawidget.h"
#include "platform/platformfonts.h"
#include "resources/bundledata.h"
#include "sampleapplication.h"

#include <vcore/vdpiscale.h>

#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QResource>
#include <QtTest>

namespace {

const char measureOption[] = "--measure-at";

// Prints "<hint ink height> <hint ink width> <9 pt in pixels>" for the idle
// box at one scale, started as the sample host starts.
int measure(int argc, char *argv[], double scale)
{
    SampleApplication::prepareScreenScale(scale);
    SampleApplication app(argc, argv);
    if (!QResource::registerResource(BundleData::tellbox()))
        return 2;
    PlatformFonts::substituteMissingFamilies();

    const int pointPixels = QFontInfo(QFont(QStringLiteral("Microsoft YaHei"), 9)).pixelSize();
    int height = 0;
    int width = 0;
    {
        VxTabbarQAndAWidget box(nullptr);
        const QImage image = box.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Right of the bulb only the hint has ink.
        const int textLeft = int(dpiScaled(22));
        int top = image.height(), bottom = -1, left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = textLeft; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
        height = bottom - top + 1;
        width = right - left + 1;
    }
    QTextStream(stdout) << height << ' ' << width << ' ' << pointPixels << Qt::endl;
    QResource::unregisterResource(BundleData::tellbox());
    return 0;
}

struct Measure
{
    int height = 0;
    int width = 0;
    int pointPixels = 0;
};

// scale 0: as the host starts without --scale; dpi: QT_FONT_DPI, 0 for unset.
Measure measureAt(double scale, int dpi = 0)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_FONT_DPI"));
    if (dpi > 0)
        environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(measureOption), QString::number(scale)});
    Measure m;
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return m;
    const QStringList fields = QString::fromLocal8Bit(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (fields.size() == 3) {
        m.height = fields.at(0).toInt();
        m.width = fields.at(1).toInt();
        m.pointPixels = fields.at(2).toInt();
    }
    return m;
}

} // namespace

class tst_ScreenScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointSizesScale_data();
    void pointSizesScale();
};

void tst_ScreenScale::pointSizesScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("expectedScale");
    QTest::addColumn<int>("pointPixels");

    QTest::newRow("1.5") << 1.5 << 0 << 1.5 << 18;
    QTest::newRow("2") << 2.0 << 0 << 2.0 << 24;
    QTest::newRow("2, over a font DPI set outside") << 2.0 << 120 << 2.0 << 24;
    QTest::newRow("no scale: the base density") << 0.0 << 0 << 1.0 << 12;
    QTest::newRow("no scale, font DPI set outside") << 0.0 << 192 << 2.0 << 24;
}

void tst_ScreenScale::pointSizesScale()
{
    QFETCH(double, scale);
    QFETCH(int, dpi);
    QFETCH(double, expectedScale);
    QFETCH(int, pointPixels);

    const Measure base = measureAt(1.0);
    const Measure scaled = measureAt(scale, dpi);
    QCOMPARE(base.pointPixels, 12);
    QCOMPARE(scaled.pointPixels, pointPixels);
    QVERIFY2(base.height > 4 && base.width > 40, qPrintable(QStringLiteral("%1 x %2").arg(base.width).arg(base.height)));

    // Glyphs are hinted to whole pixels: about the scale, within a pixel or so.
    const double heightRatio = double(scaled.height) / base.height;
    const double widthRatio = double(scaled.width) / base.width;
    const QString figures = QStringLiteral("hint %1 x %2 px at 1, %3 x %4 px at %5")
                                .arg(base.width)
                                .arg(base.height)
                                .arg(scaled.width)
                                .arg(scaled.height)
                                .arg(expectedScale);
    QVERIFY2(qAbs(heightRatio - expectedScale) <= 0.2 * expectedScale, qPrintable(figures));
    QVERIFY2(qAbs(widthRatio - expectedScale) <= 0.1 * expectedScale, qPrintable(figures));
}

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], measureOption) == 0)
            return measure(argc, argv, QByteArray(argv[i + 1]).toDouble());
    }
    SampleApplication app(argc, argv);
    tst_ScreenScale tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_screenscale.moc"
