#ifndef TESTS_SUPPORT_EVENTWAIT_H
#define TESTS_SUPPORT_EVENTWAIT_H

#include <QtTest>

// How long a test waits for an event before it calls it missing. Every wait
// ends as soon as its event comes, so this is only how long a fault takes
// to show; Qt's five seconds is too short for a page load under ASan on a
// machine that runs every test at once.
constexpr int eventWaitMs = 30000;

#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), eventWaitMs)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), eventWaitMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, eventWaitMs)

#endif
