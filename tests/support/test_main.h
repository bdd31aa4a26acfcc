#pragma once

// A test's entry point. Each test source registers its test object under its
// own file name; the program's main (test_runner_main.cpp) runs the one named
// on the command line, or the only one there is. So the same source builds a
// program of its own or shares one with other tests, as the build chooses.

#include "support/test_registry.h"

#include <QCoreApplication>
#include <QTest>
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#endif

// As QTest's own: the application object that the program's Qt modules give.
#if defined(QT_WIDGETS_LIB)
#define CARVELA_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#define CARVELA_TEST_APPLICATION QGuiApplication
#else
#define CARVELA_TEST_APPLICATION QCoreApplication
#endif

#define CARVELA_TEST_WITH_APPLICATION(TestObject, Application)                              \
    namespace {                                                                             \
    int runTest##TestObject(int argc, char** argv) {                                        \
        Application app(argc, argv);                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                            \
        TestObject test;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                          \
        return QTest::qExec(&test, argc, argv);                                             \
    }                                                                                       \
    const ::carvela::test::TestRegistration registerTest##TestObject(__FILE__,              \
                                                                     &runTest##TestObject); \
    }

// In place of QTEST_MAIN and QTEST_GUILESS_MAIN.
#define CARVELA_TEST_MAIN(TestObject) \
    CARVELA_TEST_WITH_APPLICATION(TestObject, CARVELA_TEST_APPLICATION)
#define CARVELA_TEST_GUILESS_MAIN(TestObject) \
    CARVELA_TEST_WITH_APPLICATION(TestObject, QCoreApplication)
