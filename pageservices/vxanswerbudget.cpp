/*
 * Charges only the growth of a share to the process-wide total; release() zeroes the share, so a
 * second call takes nothing off twice.
 */
#include "pageservices/vxanswerbudget.h"

// GUI thread only, like every page answer.
qint64 VxAnswerBudget::s_held = 0;
qint64 VxAnswerBudget::s_peak = 0;

bool VxAnswerBudget::growTo(qint64 bytes)
{
    if (bytes <= m_bytes)
        return true;
    // With 60 MiB held by all, a share growing from 4 to 8 MiB just fits: 4 are asked for and 4
    // are left.
    if (bytes - m_bytes > totalBytes - s_held)
        return false;
    s_held += bytes - m_bytes;
    m_bytes = bytes;
    s_peak = qMax(s_peak, s_held);
    return true;
}

void VxAnswerBudget::release()
{
    s_held -= m_bytes;
    m_bytes = 0;
}
