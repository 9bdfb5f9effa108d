#ifndef PAGESERVICES_VXANSWERBUDGET_H
#define PAGESERVICES_VXANSWERBUDGET_H

#include <QtGlobal>

// One page answer's share of what all page answers of the process, in every
// pane and window, may hold at once. A share grows as its body comes in and
// is given back when the answer has been handed to the page or dropped.
class VxAnswerBudget
{
public:
    // All answers together, counted as one answer is against its own cap:
    // the body as it will stand in the envelope.
    static constexpr qint64 totalBytes = 64 * 1024 * 1024;

    VxAnswerBudget() = default;
    ~VxAnswerBudget() { release(); }
    VxAnswerBudget(const VxAnswerBudget &) = delete;
    VxAnswerBudget &operator=(const VxAnswerBudget &) = delete;

    // Makes this share bytes large; false (and the share unchanged) when
    // all shares together would then pass totalBytes.
    bool growTo(qint64 bytes);
    void release();
    qint64 bytes() const { return m_bytes; }

    static qint64 heldByAll() { return s_held; }
    // The most all shares held at once since the last resetPeak().
    static qint64 peakHeld() { return s_peak; }
    static void resetPeak() { s_peak = s_held; }

private:
    qint64 m_bytes = 0;
    static qint64 s_held;
    static qint64 s_peak;
};

#endif
