// Sets the settings an application hands the engine for one test (the engine's own tests have no
// application) and puts the previous ones back after it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Engine/EngineSettings.h"

namespace TestSupport {

class ScopedEngineSettings {
public:
    explicit ScopedEngineSettings(Engine::EngineSettings settings) : saved_(Engine::EngineSettings::Current()) {
        Engine::EngineSettings::Configure(std::move(settings));
    }
    ~ScopedEngineSettings() { Engine::EngineSettings::Configure(saved_); }
    ScopedEngineSettings(const ScopedEngineSettings&) = delete;
    ScopedEngineSettings& operator=(const ScopedEngineSettings&) = delete;

private:
    Engine::EngineSettings saved_;
};

// A world drawn in layers, back to front, as the tests below name them.
inline Engine::EngineSettings LayeredWorld() {
    Engine::EngineSettings s;
    s.sortingLayers = {"Background", "Ground", "Unit", "Effect", "Room", "UI"};
    return s;
}

}  // namespace TestSupport
