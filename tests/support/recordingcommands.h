#ifndef TESTS_SUPPORT_RECORDINGCOMMANDS_H
#define TESTS_SUPPORT_RECORDINGCOMMANDS_H

#include <vcore/vcommands.h>

#include <QStringList>

// A host registry that records every text it is asked with, as given, and
// matches as the host's own does. That one trims; a search that forgot to
// would pass through it unseen.
class RecordingCommands : public VCommands
{
public:
    QList<VCommand *> matchCommands(const QString &text) const override
    {
        asked << text;
        return VCommands::matchCommands(text);
    }

    mutable QStringList asked;
};

#endif
