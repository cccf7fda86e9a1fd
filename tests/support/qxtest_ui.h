#pragma once

// Main of the widget tests: a QApplication on the headless platform.

#include "tests/support/qxtest.h"

#include <QApplication>

#define QX_TEST_MAIN_UI(TestClass) QX_TEST_MAIN_COM(QApplication, TestClass)
