/*
 * Creates the search box as the command's pocket widget, under the caller's parent, and makes this
 * command the box's default command.
 */
#include "cmdsearch/vxtabbarqandacommand.h"

#include "cmdsearch/vxtabbarqandawidget.h"

VxTabbarQAndACommand::VxTabbarQAndACommand(QObject *host, QObject *parent)
    : VCommand(host, parent)
{
}

VxTabbarQAndACommand::~VxTabbarQAndACommand() = default;

QWidget *VxTabbarQAndACommand::createPocketWidget(QWidget *parent)
{
    VxTabbarQAndAWidget *widget = new VxTabbarQAndAWidget(parent);
    widget->setButtonStyle(0x1801);
    widget->setDefaultCommand(this);
    return widget;
}
