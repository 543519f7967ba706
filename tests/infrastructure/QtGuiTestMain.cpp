/*
 * Runs the linked tests inside a QApplication through runTestsInApplication.
 */
#include <QApplication>

#include "support/QtTestRun.h"

int main(int argc, char** argv) { return quorbit::test::runTestsInApplication<QApplication>(argc, argv); }
