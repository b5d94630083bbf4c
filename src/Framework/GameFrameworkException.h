// The one exception type of the framework; it carries the exact message text.
#pragma once
#include <stdexcept>
#include <string>

namespace GameFramework {

class GameFrameworkException : public std::runtime_error {
public:
    explicit GameFrameworkException(const std::string& message) : std::runtime_error(message) {}
    const std::string Message() const { return what(); }
};

// Thrown where a run-time type or platform is not supported; same shape, distinct type.
class NotSupportedException : public GameFrameworkException {
public:
    using GameFrameworkException::GameFrameworkException;
};

}  // namespace GameFramework
