/*
 * Checks that VMdiArea keeps its documents and the tabs of its tab bar in step when tabs are
 * switched, closed or moved and when the bar itself is replaced. init fills an area with three
 * labels whose texts equal their tab titles, so a test can tell from a label which document is in
 * front. The tests mostly act on the tab bar and then ask the area. The last test replaces the
 * area inside a VxMainWindow.
 */
#include "testmain.h"

#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>
#include <vcore/vxmainwindow.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>

#include <memory>

class tst_VMdiArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tabsSwitchDocuments();
    void closingATab_data();
    void closingATab();
    void movedTabKeepsItsDocument();
    void anotherTabBarKeepsTitles();
    void mainWindowReplacesArea();

private:
    std::unique_ptr<VMdiArea> m_area;
    // In the order of adding, whatever happens to the tabs later; an entry turns null once its
    // document is deleted.
    QList<QPointer<QLabel>> m_documents;
};

void tst_VMdiArea::init()
{
    m_area = std::make_unique<VMdiArea>();
    m_documents.clear();
    for (const char *title : {"One", "Two", "Three"}) {
        auto *document = new QLabel(QString::fromLatin1(title));
        m_documents.append(document);
        // The index returned is that of the new document, 0, 1 and 2 in turn.
        QCOMPARE(m_area->addDocument(document, QString::fromLatin1(title)), m_documents.size() - 1);
    }
    m_area->show();
}

void tst_VMdiArea::cleanup()
{
    m_area.reset();
}

void tst_VMdiArea::tabsSwitchDocuments()
{
    QVERIFY(qobject_cast<VDocTabbarEx *>(m_area->tabBarEx()));
    QCOMPARE(m_area->documentCount(), 3);
    // A new document comes to the front.
    QCOMPARE(m_area->currentDocument(), m_documents.at(2).data());
    QCOMPARE(m_area->tabBarEx()->tabText(1), QStringLiteral("Two"));

    // Attached after init has filled the area, so it counts only the switch below.
    QSignalSpy changed(m_area.get(), &VMdiArea::currentDocumentChanged);
    m_area->tabBarEx()->setCurrentIndex(0);
    QCOMPARE(m_area->currentDocument(), m_documents.at(0).data());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);
}

void tst_VMdiArea::closingATab_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("closed");
    QTest::addColumn<QString>("currentAfter");

    QTest::newRow("another one") << 0 << 2 << QStringLiteral("One");
    // Closing the current tab moves on to the next one; the row after this has no next one and
    // falls back to the previous.
    QTest::newRow("the current middle one") << 1 << 1 << QStringLiteral("Three");
    QTest::newRow("the current last one") << 2 << 2 << QStringLiteral("Two");
}

void tst_VMdiArea::closingATab()
{
    QFETCH(int, current);
    QFETCH(int, closed);
    QFETCH(QString, currentAfter);

    m_area->tabBarEx()->setCurrentIndex(current);
    // Emitted by hand in place of a click on a close button; the area must react to the signal.
    Q_EMIT m_area->tabBarEx()->tabCloseRequested(closed);
    QCOMPARE(m_area->documentCount(), 2);
    QCOMPARE(m_area->tabBarEx()->count(), 2);
    auto *now = qobject_cast<QLabel *>(m_area->currentDocument());
    QVERIFY(now);
    QCOMPARE(now->text(), currentAfter);
    QCOMPARE(m_area->tabBarEx()->tabText(m_area->tabBarEx()->currentIndex()), currentAfter);

    // Objects given to deleteLater are deleted only when this event is handled, so it is sent
    // before the document is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_documents.at(closed));
}

void tst_VMdiArea::movedTabKeepsItsDocument()
{
    m_area->tabBarEx()->setCurrentIndex(0);
    // One, Two, Three becomes Two, Three, One, and the moved document stays current.
    m_area->tabBarEx()->moveTab(0, 2);
    QCOMPARE(m_area->document(2), m_documents.at(0).data());
    QCOMPARE(m_area->document(0), m_documents.at(1).data());
    QCOMPARE(m_area->currentDocument(), m_documents.at(0).data());
}

void tst_VMdiArea::anotherTabBarKeepsTitles()
{
    QPointer<QTabBar> old = m_area->tabBarEx();
    // Renamed on the bar and not through the area, so the new bar can get this title only from the
    // old bar's tabs.
    old->setTabText(1, QStringLiteral("Renamed"));
    auto *plain = new QTabBar;
    m_area->setTabBarEx(plain);
    QVERIFY(!old);
    QCOMPARE(m_area->tabBarEx(), plain);
    QCOMPARE(plain->parentWidget(), m_area.get());
    QCOMPARE(plain->count(), 3);
    QCOMPARE(plain->tabText(1), QStringLiteral("Renamed"));
    // The third document was current as the last one added, and the new bar has to start there.
    QCOMPARE(plain->currentIndex(), 2);

    plain->setCurrentIndex(1);
    QCOMPARE(m_area->currentDocument(), m_documents.at(1).data());

    // Without a bar the area still holds its documents and must be able to remove one.
    m_area->setTabBarEx(nullptr);
    QVERIFY(!m_area->tabBarEx());
    QCOMPARE(m_area->documentCount(), 3);
    m_area->removeDocument(0);
    QCOMPARE(m_area->documentCount(), 2);
}

void tst_VMdiArea::mainWindowReplacesArea()
{
    VxMainWindow window;
    QPointer<VMdiArea> first = window.getMdiArea();
    QVERIFY(first);
    QVERIFY(qobject_cast<VDocTabbarEx *>(first->tabBarEx()));

    // An area made for the window takes the old one's place beside the pane.
    auto *area = new VMdiArea(&window);
    window.setMdiArea(area);
    QVERIFY(!first);
    QCOMPARE(window.getMdiArea(), area);
    // The area was made with the window as its parent, but setMdiArea moves it into the splitter,
    // at the first place.
    auto *splitter = qobject_cast<QSplitter *>(area->parentWidget());
    QVERIFY(splitter);
    QCOMPARE(splitter->indexOf(area), 0);

    window.setMdiArea(nullptr);
    QVERIFY(!window.getMdiArea());
}

TELLBOX_TEST_MAIN(tst_VMdiArea)

#include "tst_vmdiarea.moc"
