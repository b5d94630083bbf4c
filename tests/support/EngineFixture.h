// Resets the engine and framework singletons around a test and drives frames by hand.
#pragma once
#include <gtest/gtest.h>

#include "Engine/Device.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Time.h"
#include "Engine/Tween/Tween.h"
#include "Engine/World.h"
#include "Framework/GameFrameworkModule.h"

namespace TestSupport {

inline void ResetAll() {
    Engine::World::Instance().Clear();
    GameFramework::GameFrameworkEntry::Shutdown();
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
