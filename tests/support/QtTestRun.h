#pragma once

#include <gtest/gtest.h>

namespace quorbit::test {

// Runs the program's tests inside a Qt application of the given class. Listing them must work
// without a display, so the application only starts for a run.
template <typename Application>
int runTestsInApplication(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace quorbit::test
