/*
 * Checks which items VCommandFactory knows by class name and when it builds a command for a given
 * host. The registry is static and holds pointers to items that are local variables of the tests.
 * Each test therefore has to unregister its items before they go out of scope, and cleanup()
 * confirms after each row that no name is left.
 */
#include "testmain.h"

#include <vcore/vcommand.h>
#include <vcore/vcommandfactory.h>
#include <vcore/vcommandfactoryitem.h>
#include <vcore/vxmainwindow.h>

#include <QPointer>

namespace {

// A distinct type lets the test prove that the factory built this class. It has no Q_OBJECT, so
// the check uses dynamic_cast and not qobject_cast.
class FooCommand : public VCommand
{
public:
    FooCommand(QObject *host, QObject *parent)
        : VCommand(host, parent)
    {
    }
};

using FooItem = VCommandFactoryItem<FooCommand, VxMainWindow>;

} // namespace

class tst_VCommandFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void registerAndUnregister();
    void createCommand_data();
    void createCommand();
};

void tst_VCommandFactory::cleanup()
{
    QVERIFY(VCommandFactory::classNames().isEmpty());
}

void tst_VCommandFactory::registerAndUnregister()
{
    FooItem foo(QStringLiteral("VxFoo"), QStringLiteral("VxMainWindow"));
    FooItem bar(QStringLiteral("VxBar"), QStringLiteral("VxMainWindow"));

    VCommandFactory::registerCommand(&foo);
    VCommandFactory::registerCommand(&bar);
    // Registering the same item again, or null, changes nothing: the list stays VxFoo, VxBar in
    // registration order.
    VCommandFactory::registerCommand(&foo);
    VCommandFactory::registerCommand(nullptr);
    QCOMPARE(VCommandFactory::classNames(), (QStringList{"VxFoo", "VxBar"}));
    QCOMPARE(VCommandFactory::item(QStringLiteral("VxBar")), &bar);
    QVERIFY(!VCommandFactory::item(QStringLiteral("VxMissing")));

    VCommandFactory::unregisterCommand(&foo);
    QCOMPARE(VCommandFactory::classNames(), QStringList{"VxBar"});
    QVERIFY(!VCommandFactory::item(QStringLiteral("VxFoo")));
    // A second unregistration is harmless.
    VCommandFactory::unregisterCommand(&foo);
    QCOMPARE(VCommandFactory::classNames(), QStringList{"VxBar"});

    VCommandFactory::unregisterCommand(&bar);
}

void tst_VCommandFactory::createCommand_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("hostKind");
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("warns");

    QTest::newRow("main window host") << "VxFoo" << "window" << true << false;
    QTest::newRow("plain object host") << "VxFoo" << "object" << false << true;
    QTest::newRow("no host") << "VxFoo" << "none" << false << true;
    QTest::newRow("unknown class") << "VxMissing" << "window" << false << false;
}

void tst_VCommandFactory::createCommand()
{
    QFETCH(QString, className);
    QFETCH(QString, hostKind);
    QFETCH(bool, created);
    QFETCH(bool, warns);

    FooItem foo(QStringLiteral("VxFoo"), QStringLiteral("VxMainWindow"));
    VCommandFactory::registerCommand(&foo);

    VxMainWindow window;
    QObject plain;
    // Declared after window and therefore destroyed before it, so the created command goes with
    // its parent while its host still exists.
    QObject parent;
    // Any other kind, such as "none", gives a null host.
    QObject *host = hostKind == QLatin1String("window") ? static_cast<QObject *>(&window)
                    : hostKind == QLatin1String("object") ? &plain
                                                          : nullptr;
    // ignoreMessage() also fails the test if the message never comes, so this asserts the output.
    // It has to be set up before createCommand() runs.
    if (warns)
        QTest::ignoreMessage(QtDebugMsg, "\"VxFoo\" need a host \"VxMainWindow\"");

    QPointer<VCommand> command = VCommandFactory::createCommand(className, host, &parent);
    // Done before the first check, because a failing QCOMPARE returns at once and would leave the
    // registry pointing at a dead item.
    VCommandFactory::unregisterCommand(&foo);

    QCOMPARE(bool(command), created);
    if (command) {
        QVERIFY(dynamic_cast<FooCommand *>(command.data()));
        QCOMPARE(command->host(), host);
        QCOMPARE(command->parent(), &parent);
    }
}

TELLBOX_TEST_MAIN(tst_VCommandFactory)

#include "tst_vcommandfactory.moc"
