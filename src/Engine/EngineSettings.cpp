/*
 * Keeps one process-wide settings object that Configure replaces whole; references from Current
 * then show the new values.
 */
#include "Engine/EngineSettings.h"

namespace Engine {
namespace {
EngineSettings& Stored() {
    static EngineSettings settings;
    return settings;
}
}  // namespace

void EngineSettings::Configure(EngineSettings settings) {
    Stored() = std::move(settings);
}

const EngineSettings& EngineSettings::Current() {
    return Stored();
}

}  // namespace Engine
