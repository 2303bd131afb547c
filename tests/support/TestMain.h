#pragma once

#include <QCoreApplication>
#include <QTest>

namespace Nerlo::Testing {

// Points HOME and the XDG folders at a fresh temporary folder for the life of the test process, so that
// no test reads or writes the user's own settings, store or caches. Call before any Qt object exists.
void isolateUserFolders();

// The temporary HOME that isolateUserFolders made.
QString isolatedHome();

} // namespace Nerlo::Testing

#define NERLO_TEST_MAIN_WITH(AppType, TestObject)                                                                      \
    int main(int argc, char** argv) {                                                                                  \
        Nerlo::Testing::isolateUserFolders();                                                                          \
        AppType app(argc, argv);                                                                                       \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A test without windows. Tests that draw include GuiTestMain.h instead.
#define NERLO_TEST_MAIN(TestObject) NERLO_TEST_MAIN_WITH(QCoreApplication, TestObject)
