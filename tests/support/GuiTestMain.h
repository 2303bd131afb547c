#pragma once

#include "TestMain.h"

#include <QApplication>

// A test that draws (offscreen or under Xvfb).
#define NERLO_TEST_GUI_MAIN(TestObject) NERLO_TEST_MAIN_WITH(QApplication, TestObject)
