// Shared test entry: quiet console echo unless QUILLO_TEST_VERBOSE is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QUILLO_TEST_VERBOSE")) Engine::Debug::SetEcho(false);
    return RUN_ALL_TESTS();
}
