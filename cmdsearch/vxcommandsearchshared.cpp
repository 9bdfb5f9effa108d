/*
 * Holds the filter list names and the engine's creation lock, and publishes the object through a
 * plain static pointer that its constructor sets and current() returns.
 */
#include "cmdsearch/vxcommandsearchshared.h"

namespace {
VxCommandSearchShared *s_current = nullptr;
}

VxCommandSearchShared::VxCommandSearchShared()
    : m_forbiddenListName(QStringLiteral("forbidden"))
    , m_exceptionListName(QStringLiteral("exception"))
{
    s_current = this;
}

VxCommandSearchShared::~VxCommandSearchShared()
{
    // An object constructed later may have taken over the pointer, and its registration must
    // survive.
    if (s_current == this)
        s_current = nullptr;
}

VxCommandSearchShared *VxCommandSearchShared::current()
{
    return s_current;
}

QString VxCommandSearchShared::forbiddenListName() const
{
    return m_forbiddenListName;
}

QString VxCommandSearchShared::exceptionListName() const
{
    return m_exceptionListName;
}

QMutex *VxCommandSearchShared::creationLock()
{
    return &m_creationLock;
}
