#pragma once

#include "Patience.h"

#include <QCoreApplication>
#include <QTest>

namespace Nerlo::Testing {

// Points HOME and the XDG folders at a fresh temporary folder for the life of the test process, so that
// no test reads or writes the user's own settings, store or caches. Call before any Qt object exists.
void isolateUserFolders();

// The temporary HOME that isolateUserFolders made.
QString isolatedHome();

} // namespace Nerlo::Testing

// Qt's own waits default to 5 s, which a loaded machine passes while the test is still on its way to the
// state it waits for. Every QTRY_* without a deadline of its own waits as long as the tests' patience.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, Nerlo::Testing::patience)
#define QTRY_VERIFY2(expr, messageExpression)                                                                          \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, Nerlo::Testing::patience)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, Nerlo::Testing::patience)

#define NERLO_TEST_MAIN_WITH(AppType, TestObject)                                                                      \
    int main(int argc, char** argv) {                                                                                  \
        Nerlo::Testing::isolateUserFolders();                                                                          \
        AppType app(argc, argv);                                                                                       \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A test without windows. Tests that draw include GuiTestMain.h instead.
#define NERLO_TEST_MAIN(TestObject) NERLO_TEST_MAIN_WITH(QCoreApplication, TestObject)
