#ifndef CMDSEARCH_VXCOMMANDSEARCHSHARED_H
#define CMDSEARCH_VXCOMMANDSEARCHSHARED_H

#include <QMutex>
#include <QString>

// The process-wide data of the command search that exists for as long as
// the library is loaded: the names of the two filter lists and the lock
// that guards the creation of the engine. The library's start-up owns the
// one object; the engine only reads it, so it must exist before the first
// search (tests make their own).
class VxCommandSearchShared
{
public:
    VxCommandSearchShared();
    ~VxCommandSearchShared();

    // The object made by the start-up, or null outside its lifetime.
    static VxCommandSearchShared *current();

    QString forbiddenListName() const;
    QString exceptionListName() const;
    QMutex *creationLock();

private:
    Q_DISABLE_COPY(VxCommandSearchShared)

    const QString m_forbiddenListName;
    const QString m_exceptionListName;
    QMutex m_creationLock;
};

#endif
