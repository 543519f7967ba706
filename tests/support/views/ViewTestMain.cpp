/*
 * Test entry point: process setup runs before the QApplication exists and application setup runs
 * after it.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "support/views/ViewEnvironment.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    quorbit::test::ViewEnvironment::prepareProcess();
    QApplication app(argc, argv);
    quorbit::test::ViewEnvironment::prepareApplication();
    return RUN_ALL_TESTS();
}
