// Device facts: the device id is the machine id keyed for this application, never the raw id.
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/SystemInfo.h"

TEST(SystemInfoTest, DeviceIdIsStableApplicationSpecificAndNotTheMachineId) {
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    const std::string id = Platform::SystemInfo::DeviceUniqueIdentifier();
    if (machine.empty()) {
        EXPECT_EQ(id, "");  // no machine id: no device id
        return;
    }
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_NE(id, machine);
    EXPECT_EQ(Platform::SystemInfo::DeviceUniqueIdentifier(), id);
}
