// The compositing-manager watch: what it answers on a platform without a
// window system, and that every watch follows a pretended change once.

#include "testmain.h"

#include "qanda/vxcompositorwatch.h"

#include <QSignalSpy>

class tst_VxCompositorWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VxCompositorWatch::setOverride(VxCompositorWatch::AskDesktop); }

    void offscreenShowsNothingBehind()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        VxCompositorWatch watch;
        QVERIFY(!watch.isRunning());
    }

    void everyWatchFollowsOnce()
    {
        VxCompositorWatch first;
        auto second = std::make_unique<VxCompositorWatch>();
        QSignalSpy firstSpy(&first, &VxCompositorWatch::runningChanged);
        QSignalSpy secondSpy(second.get(), &VxCompositorWatch::runningChanged);

        VxCompositorWatch::setOverride(VxCompositorWatch::Running);
        QVERIFY(first.isRunning() && second->isRunning());
        VxCompositorWatch::setOverride(VxCompositorWatch::Running);
        QCOMPARE(firstSpy.count(), 1);
        QCOMPARE(secondSpy.count(), 1);
        QCOMPARE(firstSpy.at(0).at(0).toBool(), true);

        // A watch made now starts from the same answer.
        VxCompositorWatch late;
        QVERIFY(late.isRunning());

        // One that goes while another follows takes nothing with it.
        connect(&first, &VxCompositorWatch::runningChanged, [&second] { second.reset(); });
        VxCompositorWatch::setOverride(VxCompositorWatch::AskDesktop);
        QVERIFY(!first.isRunning());
        QVERIFY(!late.isRunning());
        QVERIFY(!second);
        QCOMPARE(firstSpy.count(), 2);
        QCOMPARE(firstSpy.at(1).at(0).toBool(), false);
    }
};

TELLBOX_TEST_MAIN(tst_VxCompositorWatch)

#include "tst_vxcompositorwatch.moc"
