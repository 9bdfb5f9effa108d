#ifndef TESTS_SUPPORT_SPLITTERDRAG_H
#define TESTS_SUPPORT_SPLITTERDRAG_H

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSplitterHandle>
#include <QTest>

// Drags a splitter handle sideways by dx as a user's mouse would: press,
// one move with the button held, release.
inline void dragSplitterHandle(QSplitterHandle *handle, int dx)
{
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, start + QPoint(dx, 0), handle->mapToGlobal(start + QPoint(dx, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
}

#endif
