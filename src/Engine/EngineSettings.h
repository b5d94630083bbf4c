// What the application tells the engine at start-up: its name, where its content lies in the
// content tree and its sorting layers. The engine itself names none of these; until the
// application configures it the neutral defaults below hold.
#pragma once
#include <string>
#include <vector>

namespace Engine {

struct EngineSettings {
    // Names the user data directory: $XDG_DATA_HOME/<name>, else ~/.local/share/<name>.
    std::string applicationName = "engine";
    // Where sprite atlases are read: <content root>/<directory>/<atlas>.spriteatlas.
    std::string atlasDirectory;
    // The physics layer names and collision matrix, relative to the content root, read on first
    // use; empty: only the "Default" layer, colliding with everything.
    std::string physicsLayerSettings;
    // The world's sorting layers, back to front, drawn after "Default" and after any name not in
    // the list; empty: only "Default", every other name drawing just after it.
    std::vector<std::string> sortingLayers;

    // Call before the first frame: the data directory, the atlases and the physics layers are read
    // on first use and kept.
    static void Configure(EngineSettings settings);
    static const EngineSettings& Current();
};

}  // namespace Engine
