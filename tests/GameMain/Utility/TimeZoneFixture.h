// Runs a test in a chosen process time zone with a fixed device clock, and restores both.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Engine/Device.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "Platform/DateTime.h"

class TimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        Engine::Device::Reset();
        Quillo::TimeUtility::local2NetDeltaTicks = 0;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Engine::Device::Reset();
        Quillo::TimeUtility::local2NetDeltaTicks = 0;
    }
    // POSIX zone text, e.g. "EET-2" for two hours east of UTC.
    void SetZone(const char* posixTz) {
        setenv("TZ", posixTz, 1);
        tzset();
    }
    void SetUtcNow(const Platform::DateTime& utc) { Engine::Device::SetUtcNowOverride(utc.Ticks()); }

private:
    std::optional<std::string> saved_;
};
