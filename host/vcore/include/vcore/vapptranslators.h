#ifndef VCORE_VAPPTRANSLATORS_H
#define VCORE_VAPPTRANSLATORS_H

#include <vcore/vcoreglobal.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QTranslator;

// The application's translation registry. Components install their .qm
// files by directory: dir/<language>/<file> for the interface language.
class VCORE_EXPORT VAppTranslators : public QObject
{
    Q_OBJECT
public:
    explicit VAppTranslators(QObject *parent = nullptr);
    ~VAppTranslators() override;

    // The interface language, such as "zh_CN"; "en_US" needs no files.
    QString language() const;
    void setLanguage(const QString &language);

    // Loads and installs every file that exists for the language; returns
    // whether at least one was installed. Installing a directory again
    // replaces what was installed for it.
    bool installTranslation(const QString &dir, const QStringList &files);
    void uninstallTranslation(const QString &dir);

    QStringList installedDirectories() const;

private:
    QString m_language;
    QHash<QString, QList<QTranslator *>> m_installed;
    QStringList m_order;
};

#endif
