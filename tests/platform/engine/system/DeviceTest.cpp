/*
 * Checks how processor and memory text is turned into numbers, using fixed strings so that the
 * results don't depend on the machine. A further test sets overrides, reads them back and resets
 * them; they are static state shared by the whole process.
 */
#include "platform/engine/system/Device.h"

#include <gtest/gtest.h>

namespace platform::engine {
namespace {

// The highest value wins and its fraction is dropped, so 1249.9 gives 1249. A missing or
// unreadable figure gives 0.
TEST(DeviceTest, ReadsProcessorFrequencyAsTheFastestCore) {
    const struct {
        const char* text;
        int mhz;
    } cases[] = {
        {"processor\t: 0\ncpu MHz\t\t: 1249.998\nprocessor\t: 1\ncpu MHz\t\t: 2400.000\n", 2400},
        {"cpu MHz\t\t: 1249.9\n", 1249},
        {"processor\t: 0\nBogoMIPS\t: 48.00\n", 0},  // many ARM kernels give no frequency
        {"cpu MHz\t\t: fast\n", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Device::ParseProcessorFrequency(c.text), c.mhz) << c.text;
}

TEST(DeviceTest, ReadsSystemMemoryInMegabytes) {
    // The figure is in kB: 2097152 / 1024 = 2048. Without a MemTotal line the result is 0.
    EXPECT_EQ(Device::ParseSystemMemorySize("MemTotal:        2097152 kB\nMemFree: 1 kB\n"), 2048);
    EXPECT_EQ(Device::ParseSystemMemorySize("MemFree: 1 kB\n"), 0);
}

TEST(DeviceTest, OverridesWinAndResetRestoresTheHostValues) {
    Device::SetPlatform(RuntimePlatform::Android);
    Device::SetProcessorFrequency(1000);
    Device::SetUniqueIdentifier("id-1");
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::ProcessorFrequency(), 1000);
    EXPECT_EQ(Device::UniqueIdentifier(), "id-1");
    Device::ResetOverrides();
#if defined(__linux__)
    EXPECT_EQ(Device::Platform(), RuntimePlatform::LinuxPlayer);
#endif
    // Host values differ between machines, so only bounds and repeatability are checked.
    EXPECT_GE(Device::ProcessorFrequency(), 0);
    EXPECT_FALSE(Device::UniqueIdentifier().empty());
    EXPECT_EQ(Device::UniqueIdentifier(), Device::UniqueIdentifier());
    EXPECT_EQ(Device::TargetFrameRate(), -1);
}

}  // namespace
}  // namespace platform::engine
