// Shares of the one budget that all page answers of the process hold.

#include "testmain.h"

#include "pageservices/vxanswerbudget.h"

#include <memory>

class TestAnswerBudget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharesTogetherStayWithinTheTotal();
};

void TestAnswerBudget::sharesTogetherStayWithinTheTotal()
{
    const qint64 total = VxAnswerBudget::totalBytes;
    QCOMPARE(VxAnswerBudget::heldByAll(), qint64(0));
    VxAnswerBudget::resetPeak();
    {
        VxAnswerBudget first, second;
        QVERIFY(first.growTo(total / 2));
        QVERIFY(second.growTo(total / 2));
        QCOMPARE(VxAnswerBudget::heldByAll(), total);
        // Full: a third cannot take a byte, and a refused growth changes nothing.
        VxAnswerBudget third;
        QVERIFY(!third.growTo(1));
        QVERIFY(!first.growTo(total / 2 + 1));
        QCOMPARE(first.bytes(), total / 2);
        // Shrinking is no growth: a share keeps what it has.
        QVERIFY(first.growTo(10));
        QCOMPARE(first.bytes(), total / 2);
        first.release();
        QCOMPARE(VxAnswerBudget::heldByAll(), total / 2);
        QVERIFY(third.growTo(total / 2));
        {
            auto gone = std::make_unique<VxAnswerBudget>();
            QVERIFY(!gone->growTo(1));
        }
    }
    // Shares give back what they hold when they go.
    QCOMPARE(VxAnswerBudget::heldByAll(), qint64(0));
    QCOMPARE(VxAnswerBudget::peakHeld(), total);
}

TELLBOX_TEST_MAIN(TestAnswerBudget)

#include "tst_vxanswerbudget.moc"
