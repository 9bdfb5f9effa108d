#ifndef ZEFROAPP_FINDCOMMANDSBINDING_H
#define ZEFROAPP_FINDCOMMANDSBINDING_H

#include <QString>

class VCommand;
class VDocTabbarEx;

// The host's "Find Commands" command: its shortcut (Alt+Q in the
// catalogue) belongs to the host, and the search box that an add-on puts
// into the document tab bar starts editing when it runs. Without a box in
// the bar the command has nothing to do and is disabled.
class FindCommandsBinding
{
public:
    static QString commandId();
    // Keeps the command's enabled state following the bar's search command.
    static void bind(VCommand *command, VDocTabbarEx *tabBar);
};

#endif
