/*
 * Installs compiled translations through VAppTranslators and checks what
 * QCoreApplication::translate() then returns for two known strings. Qt Test calls init() before
 * and cleanup() after each test row, so a row starts with fresh copies of sample.qm and extra.qm
 * under mui/de_DE and a new translator object set to de_DE. Tests lay out further files with
 * copyQm(), install by directory, and read the outcome through hello(), goodbye() and
 * installedDirectories(). Installed translators act on the whole application, which is why
 * cleanup() also checks that the source text is back.
 */
#include "testmain.h"

#include <vcore/vapptranslators.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

// Translations are installed from <dir>/<language>/<file>. The fixture is a
// private copy of the compiled test files, so each test can lay them out.
class tst_VAppTranslators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void languageFollowsSystem();
    void installsFromLanguageDirectory_data();
    void installsFromLanguageDirectory();
    void onlyExistingFilesInstall();
    void noFilesForSourceLanguage_data();
    void noFilesForSourceLanguage();
    void noFallbackToOtherNames();
    void uninstallTakesTheSameString();
    void installAgainReplaces();

private:
    // Looks the string up anew on each call, so the result reflects the translators installed at
    // that moment. With none that knows it, translate() hands back the source text "Hello".
    static QString hello() { return QCoreApplication::translate("tst_VAppTranslators", "Hello"); }
    static QString goodbye() { return QCoreApplication::translate("tst_VAppTranslators", "Goodbye"); }
    QString copyQm(const QString &name, const QString &relativeTarget);

    QTemporaryDir m_dir;
    VAppTranslators *m_translators = nullptr;
};

// Creates the target's folders first, because QFile::copy() does not. QFile::copy() never
// overwrites and its result is not passed on, so a test that depends on the copy checks the
// returned path, as init() does.
QString tst_VAppTranslators::copyQm(const QString &name, const QString &relativeTarget)
{
    const QString target = m_dir.filePath(relativeTarget);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(QStringLiteral(TEST_QM_DIR "/de_DE/") + name, target);
    return target;
}

void tst_VAppTranslators::languageFollowsSystem()
{
    // A separate object is needed here: init() has already set a language on m_translators.
    VAppTranslators translators;
    QCOMPARE(translators.language(), QLocale::system().name());
    translators.setLanguage(QStringLiteral("de_DE"));
    QCOMPARE(translators.language(), QStringLiteral("de_DE"));
}

void tst_VAppTranslators::init()
{
    QVERIFY(m_dir.isValid());
    // A failed copy stops the row here and cannot be mistaken for a translation that was not
    // installed.
    QVERIFY(QFileInfo::exists(copyQm(QStringLiteral("sample.qm"), QStringLiteral("mui/de_DE/sample.qm"))));
    QVERIFY(QFileInfo::exists(copyQm(QStringLiteral("extra.qm"), QStringLiteral("mui/de_DE/extra.qm"))));
    m_translators = new VAppTranslators;
    m_translators->setLanguage(QStringLiteral("de_DE"));
}

void tst_VAppTranslators::cleanup()
{
    // Deleting the object has to take its translators out of the application; the last check below
    // depends on it.
    delete m_translators;
    m_translators = nullptr;
    // m_dir outlives the single test, so its content is removed and the empty directory made
    // again. A leftover such as mui/de.qm would be visible to later tests and would block
    // QFile::copy().
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    QCOMPARE(hello(), QStringLiteral("Hello"));
}

void tst_VAppTranslators::installsFromLanguageDirectory_data()
{
    QTest::addColumn<QString>("suffix");

    QTest::newRow("with trailing slash") << QStringLiteral("/mui/");
    QTest::newRow("without trailing slash") << QStringLiteral("/mui");
}

void tst_VAppTranslators::installsFromLanguageDirectory()
{
    QFETCH(QString, suffix);
    const QString dir = m_dir.path() + suffix;

    QVERIFY(m_translators->installTranslation(dir, {QStringLiteral("sample.qm"), QStringLiteral("extra.qm")}));
    QCOMPARE(hello(), QStringLiteral("Hallo"));
    QCOMPARE(goodbye(), QStringLiteral("Auf Wiedersehen"));
    // The directory is reported as the caller spelled it: "/mui" comes back without an added
    // slash.
    QCOMPARE(m_translators->installedDirectories(), QStringList{dir});
}

void tst_VAppTranslators::onlyExistingFilesInstall()
{
    const QString dir = m_dir.filePath(QStringLiteral("mui/"));
    // One usable file is enough for success, and a missing one listed first does not stop the
    // rest.
    QVERIFY(m_translators->installTranslation(dir, {QStringLiteral("missing.qm"), QStringLiteral("sample.qm")}));
    QCOMPARE(hello(), QStringLiteral("Hallo"));
    QCOMPARE(goodbye(), QStringLiteral("Goodbye"));

    const QString other = m_dir.filePath(QStringLiteral("other/"));
    // Nothing was copied to other/, so the call fails and the directory must not be recorded.
    QVERIFY(!m_translators->installTranslation(other, {QStringLiteral("sample.qm")}));
    QCOMPARE(m_translators->installedDirectories(), QStringList{dir});
}

void tst_VAppTranslators::noFilesForSourceLanguage_data()
{
    QTest::addColumn<QString>("language");

    QTest::newRow("American English") << QStringLiteral("en_US");
    QTest::newRow("C locale") << QStringLiteral("C");
    // With an empty language the copied file ends up directly in mui/, where it must be ignored
    // too.
    QTest::newRow("no language") << QString();
}

void tst_VAppTranslators::noFilesForSourceLanguage()
{
    QFETCH(QString, language);
    // Even a file that is there for the language is left alone.
    copyQm(QStringLiteral("sample.qm"), QLatin1String("mui/") + language + QLatin1String("/sample.qm"));
    m_translators->setLanguage(language);

    QVERIFY(!m_translators->installTranslation(m_dir.filePath(QStringLiteral("mui/")), {QStringLiteral("sample.qm")}));
    QCOMPARE(hello(), QStringLiteral("Hello"));
    QVERIFY(m_translators->installedDirectories().isEmpty());
}

void tst_VAppTranslators::noFallbackToOtherNames()
{
    // QTranslator on its own would settle for these shortened names.
    copyQm(QStringLiteral("sample.qm"), QStringLiteral("mui/de.qm"));
    // Only the suffix is absent here. The install asks for mui/de_AT/sample.qm, and no near match
    // may stand in for it.
    copyQm(QStringLiteral("sample.qm"), QStringLiteral("mui/de_AT/sample"));
    m_translators->setLanguage(QStringLiteral("de_AT"));

    QVERIFY(!m_translators->installTranslation(m_dir.filePath(QStringLiteral("mui/")), {QStringLiteral("sample.qm")}));
    QCOMPARE(hello(), QStringLiteral("Hello"));
}

void tst_VAppTranslators::uninstallTakesTheSameString()
{
    const QString dir = m_dir.filePath(QStringLiteral("mui/"));
    QVERIFY(m_translators->installTranslation(dir, {QStringLiteral("sample.qm")}));

    // Another spelling of the same directory is another key.
    m_translators->uninstallTranslation(m_dir.filePath(QStringLiteral("mui")));
    QCOMPARE(hello(), QStringLiteral("Hallo"));

    m_translators->uninstallTranslation(dir);
    QCOMPARE(hello(), QStringLiteral("Hello"));
    QVERIFY(m_translators->installedDirectories().isEmpty());
}

void tst_VAppTranslators::installAgainReplaces()
{
    const QString dir = m_dir.filePath(QStringLiteral("mui/"));
    QVERIFY(m_translators->installTranslation(dir, {QStringLiteral("sample.qm"), QStringLiteral("extra.qm")}));
    // The second list replaces the first under the same key: sample.qm is dropped, so "Hello" is
    // untranslated again, and the directory is still listed once.
    QVERIFY(m_translators->installTranslation(dir, {QStringLiteral("extra.qm")}));
    QCOMPARE(hello(), QStringLiteral("Hello"));
    QCOMPARE(goodbye(), QStringLiteral("Auf Wiedersehen"));
    QCOMPARE(m_translators->installedDirectories(), QStringList{dir});

    // Installs are not counted, so a single uninstall undoes both calls.
    m_translators->uninstallTranslation(dir);
    QCOMPARE(goodbye(), QStringLiteral("Goodbye"));
}

TELLBOX_TEST_MAIN(tst_VAppTranslators)

#include "tst_vapptranslators.moc"
