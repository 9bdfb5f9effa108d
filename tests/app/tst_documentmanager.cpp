// The sample host does not lose work: closing a modified document, by
// Ctrl+W, the tab's close button or closing the window, asks whether to
// save it first, with the real message box, answered as a user would.

#include "modalanswerer.h"
#include "testmain.h"

#include "commandcatalogue.h"
#include "samplemainwindow.h"
#include "sheetdocument.h"
#include "slidedocument.h"
#include "textdocument.h"

#include <vcore/vmdiarea.h>

#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

namespace {

// The ways a user can close documents: CtrlW and TabButton close the current one, Window closes
// the whole main window.
enum class Close { CtrlW, TabButton, Window };

// Returns empty both for an empty file and for one that cannot be opened, so callers look for
// expected text, which is missing in either case.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lets Close travel through QVariant, which addColumn and QFETCH need. The macro has to stand at
// global scope, hence after the anonymous namespace.
Q_DECLARE_METATYPE(Close)

class tst_DocumentManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void closingAModifiedDocumentAsks_data();
    void closingAModifiedDocumentAsks();
    void unmodifiedClosesWithoutAsking_data();
    void unmodifiedClosesWithoutAsking();
    void cancelledFileDialogKeepsTheDocument();
    void savedDocumentSavesToItsFileWithoutAsking();
    void closeAllStopsAtTheFirstKept();
    void windowAsksOnceOnly();
    void editsMarkEachKindModified_data();
    void editsMarkEachKindModified();

private:
    // Null when the current document is of another kind or there is none; the tests that use it
    // run as zefro, whose window opens on a text document.
    TextDocument *textDocument() const { return qobject_cast<TextDocument *>(m_window->currentDocument()); }
    void close(Close how);

    // Loaded once and shared by the windows built from it. Being declared before m_window, it is
    // destroyed after it.
    CommandCatalogue m_catalogue;
    QTemporaryDir m_dir;
    std::unique_ptr<SampleMainWindow> m_window;
};

void tst_DocumentManager::initTestCase()
{
    QVERIFY2(m_catalogue.loadBuiltIn(), qPrintable(m_catalogue.errorString()));
    QVERIFY(m_dir.isValid());
}

void tst_DocumentManager::init()
{
    // The name has to be set before the window is built, as it decides which kind of document the
    // window opens; editsMarkEachKindModified relies on this too.
    QCoreApplication::setApplicationName(QStringLiteral("zefro"));
    m_window = std::make_unique<SampleMainWindow>(m_catalogue);
    m_window->show();
    // Key clicks reach shortcuts such as Ctrl+W only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_DocumentManager::cleanup()
{
    // Turned off before the window goes, so that a document left modified does not bring up a box
    // with nobody to answer it.
    m_window->setAskToSave(false);
    m_window.reset();
    // Objects given to deleteLater() go now rather than during the next test. The events are sent
    // explicitly because processEvents() does not deliver them without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_DocumentManager::close(Close how)
{
    switch (how) {
    case Close::CtrlW:
        QTest::keyClick(textDocument()->editor(), Qt::Key_W, Qt::ControlModifier);
        break;
    case Close::TabButton: {
        QTabBar *tabs = m_window->getMdiArea()->tabBarEx();
        // The style decides on which side the close button sits, so the right is tried first and
        // then the left.
        QWidget *button = tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide);
        if (!button)
            button = tabs->tabButton(tabs->currentIndex(), QTabBar::LeftSide);
        // A failed QVERIFY here leaves only this helper; the calling test runs on with the failure
        // recorded.
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    case Close::Window:
        m_window->close();
        break;
    }
}

void tst_DocumentManager::closingAModifiedDocumentAsks_data()
{
    QTest::addColumn<Close>("how");
    QTest::addColumn<int>("answer");
    const struct {
        const char *name;
        Close how;
    } ways[] = {{"Ctrl+W", Close::CtrlW}, {"tab button", Close::TabButton}, {"window", Close::Window}};
    for (const auto &way : ways) {
        QTest::addRow("%s, Save", way.name) << way.how << int(QMessageBox::Save);
        QTest::addRow("%s, Discard", way.name) << way.how << int(QMessageBox::Discard);
        QTest::addRow("%s, Cancel", way.name) << way.how << int(QMessageBox::Cancel);
    }
}

void tst_DocumentManager::closingAModifiedDocumentAsks()
{
    QFETCH(Close, how);
    QFETCH(int, answer);
    TextDocument *document = textDocument();
    // Closing may delete the document, so the later checks go through this guard and not the raw
    // pointer.
    QPointer<TextDocument> guard(document);
    const int documents = m_window->documentCount();
    document->editor()->setFocus();
    QTest::keyClicks(document->editor(), QStringLiteral("Unsaved words "));
    QVERIFY(document->isModified());

    // Makes a file name from the row name: "Ctrl+W, Save" becomes Ctrl+W,_Save.html and then
    // CtrlW_Save.html once the comma and plus are gone. Each row has its own name, which matters
    // because m_dir is shared and the file must not exist unless Save was chosen.
    const QString path = m_dir.filePath(QStringLiteral("%1.html").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(',')).remove(QLatin1Char('+')));
    ModalAnswerer answerer;
    // Answers are queued before closing, because the box is modal and close() may not return until
    // it has been answered.
    answerer.answerBox(QMessageBox::StandardButton(answer));
    if (answer == QMessageBox::Save)
        answerer.answerFileDialog(path);
    close(how);

    QTRY_COMPARE(answerer.boxTexts.size(), 1);
    QCOMPARE(answerer.boxTexts.first(), QStringLiteral("Do you want to save the changes to \"Project Proposal\"?"));
    const bool kept = answer == QMessageBox::Cancel;
    if (how == Close::Window) {
        // The window stays with its documents only when the user cancelled.
        QTRY_COMPARE(m_window->isVisible(), kept);
        // A closed window keeps its documents, so the count is unchanged whatever the answer was;
        // closing a single document below lowers it by one.
        QCOMPARE(m_window->documentCount(), documents);
    } else {
        QTRY_COMPARE(m_window->documentCount(), kept ? documents : documents - 1);
        QCOMPARE(m_window->isVisible(), true);
    }
    if (kept) {
        QVERIFY(guard);
        QVERIFY(guard->isModified());
        QCOMPARE(m_window->currentDocument(), guard.data());
    }
    // Project Proposal has no file yet, so Save leads on to a file dialog, once; the other answers
    // must neither show one nor leave a file behind.
    QCOMPARE(answerer.fileDialogs, answer == QMessageBox::Save ? 1 : 0);
    QCOMPARE(QFile::exists(path), answer == QMessageBox::Save);
    if (answer == QMessageBox::Save)
        QVERIFY(contents(path).contains("Unsaved words"));
    QCOMPARE(answerer.unexpected, 0);
}

void tst_DocumentManager::unmodifiedClosesWithoutAsking_data()
{
    QTest::addColumn<Close>("how");
    QTest::newRow("Ctrl+W") << Close::CtrlW;
    QTest::newRow("tab button") << Close::TabButton;
    QTest::newRow("window") << Close::Window;
}

void tst_DocumentManager::unmodifiedClosesWithoutAsking()
{
    QFETCH(Close, how);
    const int documents = m_window->documentCount();
    ModalAnswerer answerer;
    close(how);
    if (how == Close::Window)
        QTRY_VERIFY(!m_window->isVisible());
    else
        QTRY_COMPARE(m_window->documentCount(), documents - 1);
    QCoreApplication::processEvents();
    QCOMPARE(answerer.boxTexts, QStringList());
    QCOMPARE(answerer.unexpected, 0);
}

void tst_DocumentManager::cancelledFileDialogKeepsTheDocument()
{
    TextDocument *document = textDocument();
    document->editor()->insertPlainText(QStringLiteral("draft "));
    const int documents = m_window->documentCount();
    ModalAnswerer answerer;
    answerer.answerBox(QMessageBox::Save);
    answerer.answerFileDialog(QString());
    close(Close::CtrlW);
    QTRY_COMPARE(answerer.fileDialogs, 1);
    // Either a recorded box or an unexpected dialog ends the wait; the last line then tells the
    // two apart.
    QTRY_COMPARE(answerer.unexpected + answerer.boxTexts.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_window->documentCount(), documents);
    QVERIFY(document->isModified());
    QCOMPARE(answerer.unexpected, 0);
}

void tst_DocumentManager::savedDocumentSavesToItsFileWithoutAsking()
{
    TextDocument *document = textDocument();
    const QString path = m_dir.filePath(QStringLiteral("known.txt"));
    document->editor()->insertPlainText(QStringLiteral("first "));
    QVERIFY(document->saveTo(path));
    QVERIFY(!document->isModified());
    QCOMPARE(document->filePath(), path);
    // The cursor of a freshly opened document is at the start, so inserted text comes first; the
    // next insertion follows it and gives "first second ".
    QVERIFY(contents(path).startsWith("first "));

    // Ctrl+S writes the same file again; closing then asks nothing.
    document->editor()->insertPlainText(QStringLiteral("second "));
    QVERIFY(document->isModified());
    ModalAnswerer answerer;
    QTest::keyClick(document->editor(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!document->isModified());
    QVERIFY(contents(path).startsWith("first second "));
    const int documents = m_window->documentCount();
    close(Close::CtrlW);
    QTRY_COMPARE(m_window->documentCount(), documents - 1);
    QCOMPARE(answerer.fileDialogs, 0);
    QCOMPARE(answerer.boxTexts, QStringList());
    QCOMPARE(answerer.unexpected, 0);
}

void tst_DocumentManager::closeAllStopsAtTheFirstKept()
{
    // Two modified documents; the first asked about is kept, so the other
    // is not asked about and stays too.
    for (int i = 0; i < m_window->getMdiArea()->documentCount(); ++i)
        static_cast<TextDocument *>(m_window->getMdiArea()->document(i))->editor()->insertPlainText(QStringLiteral("x"));
    const int documents = m_window->documentCount();
    ModalAnswerer answerer;
    // One answer for two modified documents: the Cancel has to end the whole run.
    answerer.answerBox(QMessageBox::Cancel);
    QVERIFY(m_window->triggerCommand(QStringLiteral("CloseAllFiles")));
    QCOMPARE(answerer.boxTexts.size(), 1);
    QCOMPARE(m_window->documentCount(), documents);
    QCOMPARE(answerer.unexpected, 0);

    // Discard both, one by one: the window asks about each, making it current.
    answerer.answerBox(QMessageBox::Discard);
    answerer.answerBox(QMessageBox::Discard);
    QVERIFY(m_window->close());
    // mid(1) skips the box that Cancel answered, leaving the two that closing the window brought
    // up, in document order.
    QCOMPARE(answerer.boxTexts.mid(1),
             QStringList({QStringLiteral("Do you want to save the changes to \"Project Proposal\"?"),
                          QStringLiteral("Do you want to save the changes to \"Meeting Notes\"?")}));
    QCOMPARE(answerer.unexpected, 0);
}

void tst_DocumentManager::windowAsksOnceOnly()
{
    textDocument()->editor()->insertPlainText(QStringLiteral("x"));
    ModalAnswerer answerer;
    answerer.answerBox(QMessageBox::Discard);
    QVERIFY(m_window->close());
    // The program's exit closes the window again: nothing more is asked.
    QVERIFY(m_window->close());
    QCoreApplication::processEvents();
    QCOMPARE(answerer.boxTexts.size(), 1);
    QCOMPARE(answerer.unexpected, 0);
}

void tst_DocumentManager::editsMarkEachKindModified_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("zefro") << QStringLiteral("zefro");
    QTest::newRow("prezo") << QStringLiteral("prezo");
    QTest::newRow("tabu") << QStringLiteral("tabu");
}

void tst_DocumentManager::editsMarkEachKindModified()
{
    QFETCH(QString, program);
    m_window->setAskToSave(false);
    QCoreApplication::setApplicationName(program);
    SampleMainWindow window(m_catalogue);
    // Restored right after construction, before a failed check can return early.
    QCoreApplication::setApplicationName(QStringLiteral("zefro"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DocumentView *document = window.currentDocument();
    // Opening, switching and zooming change nothing.
    QVERIFY(!document->isModified());
    QVERIFY(window.triggerCommand(QStringLiteral("ZoomIn")));
    QVERIFY(!document->isModified());

    QString expected;
    if (auto *text = qobject_cast<TextDocument *>(document)) {
        text->editor()->insertPlainText(QStringLiteral("Typed"));
        expected = QStringLiteral("Typed");
    } else if (auto *slides = qobject_cast<SlideDocument *>(document)) {
        slides->setCurrentSlide(0);
        QVERIFY(!document->isModified());
        auto *title = slides->findChild<QLineEdit *>();
        QVERIFY(title);
        title->setFocus();
        // With the old title selected the typing replaces it, so the saved heading is exactly
        // Typed. Key clicks are used since QLineEdit emits textEdited for user input but not for
        // setText().
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Typed"));
        expected = QStringLiteral("<h1>Typed</h1>");
    } else if (auto *sheet = qobject_cast<SheetDocument *>(document)) {
        // The comma is there for the saved file: a field that contains one has to be quoted, so
        // the expected text includes the quotes.
        sheet->table()->item(1, 0)->setText(QStringLiteral("Typed, with a comma"));
        expected = QStringLiteral("\"Typed, with a comma\"");
    }
    QVERIFY(document->isModified());
    // The tab says so.
    QTabBar *tabs = window.getMdiArea()->tabBarEx();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString(document->title() + QStringLiteral(" *")));

    const QString path = m_dir.filePath(program + QLatin1Char('.') + document->defaultSuffix());
    QString error;
    QVERIFY2(document->saveTo(path, &error), qPrintable(error));
    QVERIFY(!document->isModified());
    QCOMPARE(tabs->tabText(tabs->currentIndex()), document->title());
    // An odt file is a ZIP archive with compressed content, so the typed text cannot be looked up
    // in its bytes; only the PK signature at its start is checked.
    if (document->defaultSuffix() != QLatin1String("odt"))
        QVERIFY2(contents(path).contains(expected.toUtf8()), contents(path).left(400).constData());
    else
        QVERIFY(contents(path).startsWith("PK"));
    window.setAskToSave(false);
}

TELLBOX_TEST_MAIN(tst_DocumentManager)

#include "tst_documentmanager.moc"
