#include <QGuiApplication>

#include "support/QtTestRun.h"

// Windows without Widgets: the view model's tests, which the build keeps free of Widgets.
int main(int argc, char** argv) { return quorbit::test::runTestsInApplication<QGuiApplication>(argc, argv); }
