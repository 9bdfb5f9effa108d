/*
 * Installs translation files by directory and remembers the translators, so that a directory's
 * files can be taken out together. m_installed maps each directory to its translators and m_order
 * keeps the order of installation; the two are changed together. The language is read only while
 * installing, so setLanguage() leaves installed translators alone.
 */
#include <vcore/vapptranslators.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

VAppTranslators::VAppTranslators(QObject *parent)
    : QObject(parent)
    , m_language(QLocale::system().name())
{
}

VAppTranslators::~VAppTranslators()
{
    // A copy, because uninstallTranslation() removes entries from m_order during the loop.
    const QStringList dirs = m_order;
    for (const QString &dir : dirs)
        uninstallTranslation(dir);
}

QString VAppTranslators::language() const
{
    return m_language;
}

void VAppTranslators::setLanguage(const QString &language)
{
    m_language = language;
}

bool VAppTranslators::installTranslation(const QString &dir, const QStringList &files)
{
    // Done before the language is checked: installing again under American English drops the old
    // translators and returns false.
    uninstallTranslation(dir);
    // The source texts are American English.
    if (m_language.isEmpty() || m_language == QLatin1String("C") || m_language == QLatin1String("en_US"))
        return false;

    QString languageDir = dir;
    if (!languageDir.isEmpty() && !languageDir.endsWith(QLatin1Char('/')))
        languageDir += QLatin1Char('/');
    // With dir "tr", language "de_DE" and file "app.qm" the path becomes "tr/de_DE/app.qm".
    languageDir += m_language + QLatin1Char('/');

    QList<QTranslator *> installed;
    for (const QString &file : files) {
        const QString path = languageDir + file;
        // QTranslator::load falls back to shortened names ("zh.qm", ...)
        // when the file is missing; only the exact file is wanted here.
        if (file.isEmpty() || !QFileInfo(path).isFile())
            continue;
        auto *translator = new QTranslator(this);
        if (translator->load(path) && QCoreApplication::installTranslator(translator))
            installed.append(translator);
        else
            delete translator;
    }
    if (installed.isEmpty())
        return false;
    // The key is the string as passed, so "tr" and "tr/" count as two directories.
    m_installed.insert(dir, installed);
    m_order.append(dir);
    return true;
}

void VAppTranslators::uninstallTranslation(const QString &dir)
{
    const QList<QTranslator *> translators = m_installed.take(dir);
    m_order.removeAll(dir);
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QStringList VAppTranslators::installedDirectories() const
{
    return m_order;
}
