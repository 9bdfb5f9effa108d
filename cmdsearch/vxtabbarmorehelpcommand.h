#ifndef CMDSEARCH_VXTABBARMOREHELPCOMMAND_H
#define CMDSEARCH_VXTABBARMOREHELPCOMMAND_H

#include <vcore/vtriggercommand.h>

#include <QString>

// "Help on "<keyword>"": opens the help Q&A pane of its main window
// searching for the keyword.
class VxTabbarMoreHelpCommand : public VTriggerCommand
{
    Q_OBJECT
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword DESIGNABLE true SCRIPTABLE true STORED true)
public:
    VxTabbarMoreHelpCommand(QObject *host, QObject *parent);
    ~VxTabbarMoreHelpCommand() override;

    QString keyword() const;
    void setKeyword(const QString &keyword);

    void trigger() override;

Q_SIGNALS:
    // Emitted at the start of every run.
    void triggered(const QString &key);

private:
    QString m_keyword;
};

#endif
