// Finds the service's configuration text among the files shipped with the application.
// The text is a secret: only its file name and length are ever logged.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Object.h"

namespace Parloom {

class ParloomSDKConfig {
public:
    static inline std::vector<std::string> fileNames = {"ParloomSDKConfig.txt", "ParloomSDKConfig.json",
                                                        "ParloomSDKConfig"};
    static inline std::function<void(const std::string&)> configCallback;

    // Stores the callback and reads the files in a routine on owner, starting one frame later.
    static void GetConfig(Engine::Component* owner, std::function<void(const std::string&)> callback);
    static void RunAfterReadFile(const std::string& text);
    static Engine::Routine ReadStreamAssetsFile(std::vector<std::string> names,
                                                std::function<void(const std::string&)> onRead);
    // The folder of files shipped with the application.
    static std::string StreamingAssetsPath();
};

}  // namespace Parloom
