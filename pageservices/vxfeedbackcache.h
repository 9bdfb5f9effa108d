#ifndef PAGESERVICES_VXFEEDBACKCACHE_H
#define PAGESERVICES_VXFEEDBACKCACHE_H

#include <QString>

// Where the feedback pane keeps its screenshots: "feedback/cache/" under
// the host's per-user data directory, with "feedback" hidden.
class VxFeedbackCache
{
public:
    // The cache directory, ending in "/"; made with its parents the first
    // time.
    static QString directory();
    static QString pathOf(const QString &fileName);
};

#endif
