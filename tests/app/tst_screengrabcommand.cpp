/*
 * Triggers a screen grab of a shown window and checks the PNG on the clipboard and the outcome
 * signalled through accept(). Each test exposes its window first, then builds the command on it,
 * attaches its listeners and only then calls trigger(). The clipboard outlives a single test, so
 * it is emptied before each one and a picture found there cannot be left over from the test
 * before.
 */
#include "testmain.h"

#include "screengrabcommand.h"

#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

namespace {

// A window with a known picture, so that the grab can be recognised.
class PaintedWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The fill reaches the centre and the red square only the corner: in a 120 x 80 grab the
        // pixel checked is (60, 40), far outside red's 0 to 9.
        p.fillRect(rect(), QColor(0x20, 0x80, 0xc0));
        p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
};

} // namespace

class TestScreenGrabCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void grabLeavesPngOnClipboard();
    void acceptComesBeforeTriggerReturns();
    void disabledGrabIsRefused();
};

void TestScreenGrabCommand::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestScreenGrabCommand::grabLeavesPngOnClipboard()
{
    PaintedWindow window;
    window.resize(120, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ScreenGrabCommand grab(&window);
    QSignalSpy accepted(&grab, &ScreenGrabCommand::accept);
    QSignalSpy triggered(&grab, &VCommand::triggered);
    grab.trigger();

    // The event loop does not run after trigger(), so these counts hold only if both signals are
    // emitted inside the call.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.first().first().toBool(), true);
    QCOMPARE(triggered.count(), 1);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(QStringLiteral("PNG")));
    QByteArray png = data->data(QStringLiteral("PNG"));
    QVERIFY(png.startsWith("\x89PNG"));
    // QBuffer works on png itself, not a copy, so the array has to outlive the reader.
    // QImageReader opens the buffer.
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "PNG");
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    // At a device pixel ratio above 1 a grab can have more pixels than the window's logical size.
    QVERIFY(picture.width() >= window.width() && picture.height() >= window.height());
    // The window's content, not a blank screen.
    QCOMPARE(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)), QColor(0x20, 0x80, 0xc0));
    QVERIFY(data->hasImage());
    QCOMPARE(grab.lastPicture().size(), picture.size());
}

void TestScreenGrabCommand::acceptComesBeforeTriggerReturns()
{
    QWidget window;
    window.resize(60, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ScreenGrabCommand grab(&window);
    // Stays false if accept() never comes or carries false, so the final check covers those cases
    // too.
    bool clipboardReadyAtAccept = false;
    // The screenshot bridge reads the clipboard from inside accept().
    connect(&grab, &ScreenGrabCommand::accept, this, [&clipboardReadyAtAccept](bool accepted) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        clipboardReadyAtAccept = accepted && data && !data->data(QStringLiteral("PNG")).isEmpty();
    });
    grab.trigger();
    QVERIFY(clipboardReadyAtAccept);
}

void TestScreenGrabCommand::disabledGrabIsRefused()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A known text shows whether the refused grab overwrote or emptied the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    ScreenGrabCommand grab(&window);
    grab.setEnabled(false);
    QSignalSpy accepted(&grab, &ScreenGrabCommand::accept);
    QSignalSpy triggered(&grab, &VCommand::triggered);
    grab.trigger();

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.first().first().toBool(), false);
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TELLBOX_TEST_MAIN(TestScreenGrabCommand)

#include "tst_screengrabcommand.moc"
