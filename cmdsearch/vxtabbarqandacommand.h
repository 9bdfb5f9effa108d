#ifndef CMDSEARCH_VXTABBARQANDACOMMAND_H
#define CMDSEARCH_VXTABBARQANDACOMMAND_H

#include <vcore/vcommand.h>

// The "Find Commands" command that the document tab bar carries; its
// pocket widget is the search box.
class VxTabbarQAndACommand : public VCommand
{
    Q_OBJECT
public:
    VxTabbarQAndACommand(QObject *host, QObject *parent);
    ~VxTabbarQAndACommand() override;

    QWidget *createPocketWidget(QWidget *parent) override;
};

#endif
