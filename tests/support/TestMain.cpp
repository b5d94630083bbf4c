// Shared test entry: quiet console echo unless QUILLO_TEST_VERBOSE is set, and the network-time
// probe kept on this machine (port 9 refuses) whether or not CTest set the environment. Binaries
// over the game hand the engine the game's settings first, as the game's start-up does; the
// engine's and framework's own tests set what they need themselves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Debug.h"
#ifdef QUILLO_GAME_TESTS
#include "GameMain/Scripts/Procedure/GameClasses.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QUILLO_GAME_TESTS
    Quillo::ConfigureEngine();
#endif
    ::setenv("QUILLO_NET_TIME_URL", "http://127.0.0.1:9/", 0);
    if (!std::getenv("QUILLO_TEST_VERBOSE")) Engine::Debug::SetEcho(false);
    return RUN_ALL_TESTS();
}
