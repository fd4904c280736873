// main() of a dialog test program: a QApplication set up for Qt WebEngine,
// offscreen unless a platform is chosen, and without the browser's sandbox
// when run as root (which the sandbox refuses).
#pragma once

#include <unistd.h>

#include <QApplication>
#include <QtTest>

#define QM_DIALOG_TEST_MAIN(TestClass)                                     \
  int main(int argc, char** argv) {                                       \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                 \
      qputenv("QT_QPA_PLATFORM", "offscreen");                            \
    }                                                                     \
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");    \
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);           \
    QApplication app(argc, argv);                                         \
    TestClass test;                                                       \
    return QTest::qExec(&test, argc, argv);                               \
  }
