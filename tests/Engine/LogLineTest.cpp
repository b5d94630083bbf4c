// Every log entry is one line: outside text with line breaks or terminal controls is escaped.
#include <gtest/gtest.h>

#include "Engine/Debug.h"

TEST(LogLineTest, ControlCharactersAreEscapedAndOtherTextIsKept) {
    Engine::LogCapture logs;
    Engine::Debug::LogWarning(std::string("reply: a\nb\r\tc\x1b[31m\x7f") + '\0' + "end");
    Engine::Debug::Log("开始播放广告 {\"k\":\"v\"}");
    ASSERT_EQ(logs.Entries().size(), 2u);
    EXPECT_EQ(logs.Entries()[0].message, "reply: a\\nb\\r\\tc\\x1b[31m\\x7f\\x00end");
    EXPECT_EQ(logs.Entries()[1].message, "开始播放广告 {\"k\":\"v\"}");
}
