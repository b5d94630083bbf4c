/*
 * Routes each formatted message to the engine console call that matches its level.
 */
#include "Framework/Log.h"

#include "Engine/Debug.h"

namespace GameFramework {

void Log::Write(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Debug:
        case LogLevel::Info:
            Engine::Debug::Log(message);
            break;
        case LogLevel::Warning:
            Engine::Debug::LogWarning(message);
            break;
        case LogLevel::Error:
            Engine::Debug::LogError(message);
            break;
        case LogLevel::Fatal:
            // Fatal goes out as an error, told apart only by its prefix; writing it does not end
            // the program.
            Engine::Debug::Write(Engine::LogType::Error, std::string("[Fatal] ") + std::string(message));
            break;
    }
}

}  // namespace GameFramework
