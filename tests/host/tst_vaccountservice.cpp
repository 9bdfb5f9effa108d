/*
 * Checks the account service through its signals, the user record it hands out and the addresses
 * it asks to open. The tests share the single service owned by the application, so a session, an
 * open dialog or a URL opener left by one would reach the next. init() therefore puts a recorder
 * in place of the URL opener before each test, and cleanup() closes the dialog, signs out and
 * removes the recorder. The sign-in dialog is driven through its own fields and buttons, found by
 * object name or type.
 */
#include "testmain.h"

#include <vcore/vaccountservice.h>
#include <vcore/vmemberuser.h>
#include <vcore/vxapplication.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>

class tst_VAccountService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void signInMakesASession();
    void blankNameSignsNobodyIn();
    void logoutAndLostConnection();
    void initFinished();
    void dialogOutcome_data();
    void dialogOutcome();
    void autoLoginUrl_data();
    void autoLoginUrl();
    void memberUserForwards();

private:
    static QDialog *signInDialog();

    VAccountService *m_service = nullptr;
    // Addresses caught by the recorder that init() installs, emptied before each test so that
    // counts start at zero.
    QList<QUrl> m_opened;
};

// Searches the top-level windows by object name and returns null when none matches. A window must
// also be visible, so a dialog that is closed but not yet destroyed counts as gone.
QDialog *tst_VAccountService::signInDialog()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == QLatin1String("signInDialog") && window->isVisible())
            return qobject_cast<QDialog *>(window);
    }
    return nullptr;
}

void tst_VAccountService::init()
{
    m_service = VxApplication::instance()->accountService();
    m_opened.clear();
    // The lambda captures this test object, so it must not stay in the service, which outlives the
    // test; cleanup() takes it out again.
    m_service->setUrlOpener([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
}

void tst_VAccountService::cleanup()
{
    // memberUserForwards() ends with the dialog still open, and a failed check can leave one too.
    // It is rejected before the logout so that the next test finds no window of this one.
    if (QDialog *dialog = signInDialog())
        dialog->reject();
    m_service->logout();
    m_service->setUrlOpener(nullptr);
}

void tst_VAccountService::signInMakesASession()
{
    QSignalSpy changed(m_service, &VAccountService::userInfoChange);
    // The spaces around the name are deliberate: the user name checked below is "alice", so the
    // service trims what it is given.
    m_service->signIn(QStringLiteral(" alice "));
    QCOMPARE(changed.count(), 1);
    // The signal's first argument is 1 for a sign-in; logoutAndLostConnection() expects 0 for a
    // logout.
    QCOMPARE(changed.at(0).at(0).toInt(), 1);

    const VZefroUserInfo user = m_service->currentUser();
    QVERIFY(user.logined());
    QCOMPARE(user.userName(), QStringLiteral("alice"));
    QVERIFY(!user.sessionId().isEmpty());
    QVERIFY(!user.encryptSessionId().isEmpty());
    QVERIFY(user.encryptSessionId() != user.sessionId());
    // Pages read the session from the cookie text.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("zefro_sid=([^;]+);")).match(user.cookie());
    QVERIFY2(match.hasMatch(), qPrintable(user.cookie()));
    // Group 1 holds the text between "zefro_sid=" and the next semicolon, so the pattern matches
    // only if the cookie ends that entry with one.
    QCOMPARE(match.captured(1), user.sessionId());
    QVERIFY(user.cookie().contains(QLatin1String("uid=") + user.userId()));

    // The same name keeps its id; every sign-in has a new session.
    m_service->signIn(QStringLiteral("alice"));
    // The variable user is a copy from the first sign-in, so it still holds the old session to
    // compare with.
    QCOMPARE(m_service->currentUser().userId(), user.userId());
    QVERIFY(m_service->currentUser().sessionId() != user.sessionId());
    m_service->signIn(QStringLiteral("bob"));
    QVERIFY(m_service->currentUser().userId() != user.userId());
}

void tst_VAccountService::blankNameSignsNobodyIn()
{
    QSignalSpy changed(m_service, &VAccountService::userInfoChange);
    // Two spaces trim to an empty name, which must leave the service signed out without any change
    // signal.
    m_service->signIn(QStringLiteral("  "));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!m_service->currentUser().logined());
    QVERIFY(m_service->currentUser().cookie().isEmpty());
}

void tst_VAccountService::logoutAndLostConnection()
{
    QSignalSpy changed(m_service, &VAccountService::userInfoChange);
    QSignalSpy disconnected(m_service, &VAccountService::disconnected);
    m_service->signIn(QStringLiteral("alice"));
    m_service->logout();
    // One change comes from the sign-in and one from the logout, so index 1 is the logout.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
    QVERIFY(!m_service->currentUser().logined());

    m_service->signIn(QStringLiteral("alice"));
    m_service->dropConnection();
    // The spy has been listening since before the logout, so a count of one also shows that an
    // ordinary logout does not report a lost connection.
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(m_service->currentUser().sessionId().isEmpty());
    QVERIFY(m_service->currentUser().cookie().isEmpty());
}

void tst_VAccountService::initFinished()
{
    QSignalSpy finished(m_service, &VAccountService::initFinished);
    m_service->finishInit();
    QCOMPARE(finished.count(), 1);
}

// There is no row for OK without a name, because the button stays disabled then and a click on it
// would do nothing.
void tst_VAccountService::dialogOutcome_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("signedIn");

    QTest::newRow("OK with a name") << QStringLiteral("carol") << true << true;
    QTest::newRow("cancel with a name") << QStringLiteral("carol") << false << false;
    QTest::newRow("cancel without a name") << QString() << false << false;
}

void tst_VAccountService::dialogOutcome()
{
    QFETCH(QString, name);
    QFETCH(bool, accept);
    QFETCH(bool, signedIn);

    QSignalSpy changed(m_service, &VAccountService::userInfoChange);
    QSignalSpy cancelled(m_service, &VAccountService::logincancel);
    QVERIFY(m_service->login(4));
    // The outcome comes later, through the signals.
    QCOMPARE(changed.count(), 0);
    QDialog *dialog = signInDialog();
    QVERIFY(dialog);
    QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());

    dialog->findChild<QLineEdit *>(QStringLiteral("userName"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("secret"));
    // The password is already filled in here. In the row without a name OK must still be disabled,
    // so a password alone is not enough.
    QCOMPARE(ok->isEnabled(), !name.isEmpty());
    if (accept)
        ok->click();
    else
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();

    // The counts are compared without waiting: the click has to deliver its outcome before it
    // returns. Exactly one of the two signals fires, once.
    QCOMPARE(changed.count(), signedIn ? 1 : 0);
    QCOMPARE(cancelled.count(), signedIn ? 0 : 1);
    QCOMPARE(m_service->currentUser().logined(), signedIn);
    if (signedIn)
        QCOMPARE(m_service->currentUser().userName(), name);
    QVERIFY(!signInDialog());
}

void tst_VAccountService::autoLoginUrl_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");

    const QString vip = QStringLiteral("https://vip.example.com/center?from=tellbox");
    // Being signed out does not stop the page from opening; it only goes without a session.
    QTest::newRow("signed in") << true << QStringLiteral("openVipAutoLoginUrl") << vip << true;
    QTest::newRow("signed out") << false << QStringLiteral("openVipAutoLoginUrl") << vip << true;
    QTest::newRow("unknown operation") << true << QStringLiteral("openSomethingElse") << vip << false;
    QTest::newRow("no URL") << true << QStringLiteral("openVipAutoLoginUrl") << QString() << false;
}

void tst_VAccountService::autoLoginUrl()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, operation);
    QFETCH(QString, url);
    QFETCH(bool, opened);

    if (signedIn)
        m_service->signIn(QStringLiteral("dave"));
    // An empty url column stands for a call with no arguments at all, not for a list holding one
    // empty string.
    const QStringList args = url.isEmpty() ? QStringList() : QStringList{url};
    // The returned text is empty whether or not a page opens, so only m_opened tells the cases
    // apart.
    QCOMPARE(m_service->invokeOperation(operation, args, 0, QString()), QString());
    QCOMPARE(m_opened.size(), opened ? 1 : 0);
    // Nothing was recorded in these rows, and first() must not be called on an empty list.
    if (!opened)
        return;

    const QUrl sent = m_opened.first();
    const QUrlQuery query(sent);
    QCOMPARE(sent.host(), QStringLiteral("vip.example.com"));
    // The address already has a query, and adding the session must keep it: from=tellbox stays
    // beside sid.
    QCOMPARE(query.queryItemValue(QStringLiteral("from")), QStringLiteral("tellbox"));
    QCOMPARE(query.hasQueryItem(QStringLiteral("sid")), signedIn);
    if (signedIn)
        QCOMPARE(query.queryItemValue(QStringLiteral("sid")), m_service->currentUser().sessionId());
}

void tst_VAccountService::memberUserForwards()
{
    VMemberUser *member = VMemberUser::instance();
    QVERIFY(member);
    QCOMPARE(VMemberUser::instance(), member);
    QVERIFY(!member->memberUserInfo().logined());

    // The sign-in goes to the service and is read back through the member object, which shows that
    // both report the same session.
    m_service->signIn(QStringLiteral("erin"));
    QCOMPARE(member->memberUserInfo().sessionId(), m_service->currentUser().sessionId());
    QCOMPARE(member->memberUserInfo().cookie(), m_service->currentUser().cookie());

    QVERIFY(member->login(VMemberUser::AdPlugin));
    QVERIFY(signInDialog());
}

TELLBOX_TEST_MAIN(tst_VAccountService)

#include "tst_vaccountservice.moc"
