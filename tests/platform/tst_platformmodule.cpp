/*
 * Checks how an address in memory is traced to the file of the module that holds it, and to that
 * file's directory. The tests ask with a function from a shared library, with one from the test
 * executable, and with addresses that belong to no module file.
 */
#include "testmain.h"

#include "platform/platformmodule.h"

namespace {
// The body is empty because only the function's address is used.
void functionInThisExecutable()
{
}
} // namespace

class tst_PlatformModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharedLibraryIsCanonical();
    void executable();
    void unknownAddresses();
};

void tst_PlatformModule::sharedLibraryIsCanonical()
{
    // The loader knows Qt Core by its soname, a symbolic link.
    const QString path = PlatformModule::filePath(reinterpret_cast<const void *>(&qVersion));
    const QFileInfo info(path);
    QVERIFY2(info.fileName().startsWith(QLatin1String("libQt5Core.so.5.")), qPrintable(path));
    QVERIFY(info.isAbsolute());
    QVERIFY(!info.isSymLink());
    QCOMPARE(path, info.canonicalFilePath());

    const QString dir = PlatformModule::directory(reinterpret_cast<const void *>(&qVersion));
    QCOMPARE(dir, info.absolutePath());
    QVERIFY(!dir.endsWith(QLatin1Char('/')));
}

void tst_PlatformModule::executable()
{
    // Links are resolved here too, so a build directory reached through a symbolic link still
    // compares equal.
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    QCOMPARE(PlatformModule::filePath(reinterpret_cast<const void *>(&functionInThisExecutable)), expected);
    QCOMPARE(PlatformModule::directory(reinterpret_cast<const void *>(&functionInThisExecutable)),
             QFileInfo(expected).absolutePath());
}

void tst_PlatformModule::unknownAddresses()
{
    int onTheStack = 0;
    QVERIFY(PlatformModule::filePath(nullptr).isEmpty());
    // Memory that is valid but belongs to no loaded file gives an empty path, just as null does.
    QVERIFY(PlatformModule::filePath(&onTheStack).isEmpty());
    QVERIFY(PlatformModule::directory(&onTheStack).isEmpty());
}

TELLBOX_TEST_MAIN(tst_PlatformModule)

#include "tst_platformmodule.moc"
