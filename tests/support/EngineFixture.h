// Resets the engine (and, above the engine's own tests, the framework) singletons around a test
// and drives frames by hand. The engine's tests build with QUILLO_ENGINE_TESTS and link the engine alone.
#pragma once
#include <gtest/gtest.h>

#include "Engine/Device.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Time.h"
#include "Engine/Tween/Tween.h"
#include "Engine/World.h"
#ifndef QUILLO_ENGINE_TESTS
#include "Framework/GameFrameworkModule.h"
#endif

namespace TestSupport {

inline void ResetAll() {
    Engine::World::Instance().Clear();
#ifndef QUILLO_ENGINE_TESTS
    GameFramework::GameFrameworkEntry::Shutdown();
#endif
    Engine::Tweens::Reset();
    Engine::Physics2D::Reset();
    Engine::Loop::Instance().Reset();
    Engine::Time::Reset();
    Engine::Input::Reset();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        scene = Engine::World::Instance().CreateScene("Test");
    }
    void TearDown() override { ResetAll(); }
    // One frame of the real loop.
    void Frame(float dt = 1.0f / 60.0f) { Engine::Loop::Instance().Step(dt); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    Engine::Scene* scene = nullptr;
};

}  // namespace TestSupport
