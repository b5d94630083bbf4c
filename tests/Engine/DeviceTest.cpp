/*
 * Checks how the persistent data path is chosen from HOME, XDG_DATA_HOME, the application name and
 * a path set by hand. Each change of environment or settings is followed by Device::Reset() before
 * the path is read again, and the scoped guards undo their changes in reverse order when the test
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Device.h"
#include "support/ScopedEngineSettings.h"

using namespace Engine;

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
        Device::Reset();
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};
}  // namespace

TEST(DeviceTest, TheDataDirectoryIsNamedAfterTheApplication) {
    ScopedEnv home("HOME", "/home/someone");
    // Null unsets the variable, so a value from the developer's own shell cannot decide the first
    // two paths.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    Device::Reset();
    EXPECT_EQ(Device::PersistentDataPath(), "/home/someone/.local/share/engine");  // none configured
    EngineSettings named;
    named.applicationName = "lanes";
    TestSupport::ScopedEngineSettings settings{named};
    Device::Reset();
    EXPECT_EQ(Device::PersistentDataPath(), "/home/someone/.local/share/lanes");
    ScopedEnv data("XDG_DATA_HOME", "/data");
    Device::Reset();
    EXPECT_EQ(Device::PersistentDataPath(), "/data/lanes");
    // A directory set by hand wins.
    Device::SetPersistentDataPath("/tmp/given");
    EXPECT_EQ(Device::PersistentDataPath(), "/tmp/given");
}
