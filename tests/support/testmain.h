#ifndef TESTS_SUPPORT_TESTMAIN_H
#define TESTS_SUPPORT_TESTMAIN_H

#include "eventwait.h"
#include "testenvironment.h"

#include <vcore/vxapplication.h>

#include <QtTest>

// Like QTEST_MAIN, with the host's application object and a private set of
// per-user directories.
#define TELLBOX_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char *argv[])                                                                   \
    {                                                                                                  \
        TestEnvironment environment;                                                                   \
        VxApplication app(argc, argv);                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }

#endif
