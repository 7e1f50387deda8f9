/*
 * Checks that the device identifier is taken from the engine, kept in Prefs under a key built from
 * the project name, and served from there afterwards. The tests set the engine's value through
 * Device, start a framework from the fixture and compare what GetDeviceID returns with what Prefs
 * holds.
 */
#include "framework/native/NativeManager.h"

#include <gtest/gtest.h>

#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Device.h"
#include "tests/support/FrameworkFixture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Device;
using platform::engine::Prefs;

class NativeManagerTest : public tarvane_test_support::FrameworkFixture {};

TEST_F(NativeManagerTest, FirstCallStoresTheDeviceIdentifierUnderTheProjectKey) {
    Device::SetUniqueIdentifier("engine-id-1");
    NativeManager& native = *started_framework().NativeManager();
    // Starting the framework must not write the key; the first GetDeviceID call does.
    EXPECT_FALSE(Prefs::HasKey("Tarvane_DeviceID"));
    EXPECT_EQ(native.GetDeviceID(), "engine-id-1");
    EXPECT_EQ(Prefs::GetString("Tarvane_DeviceID"), "engine-id-1");
    Device::SetUniqueIdentifier("engine-id-2");
    EXPECT_EQ(native.GetDeviceID(), "engine-id-1");  // the stored value, the engine is not asked again
}

TEST_F(NativeManagerTest, SetValueWinsAndAClearedStoreTakesTheEngineValueAgain) {
    Device::SetUniqueIdentifier("engine-id");
    NativeManager& native = *started_framework().NativeManager();
    native.SetDeviceID("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(native.GetDeviceID(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // An empty stored string counts as no identifier, so a key that merely exists does not keep
    // the engine's value out.
    Prefs::SetString("Tarvane_DeviceID", "");
    EXPECT_EQ(native.GetDeviceID(), "engine-id");
    Prefs::DeleteAll();
    EXPECT_EQ(native.GetDeviceID(), "engine-id");
    EXPECT_EQ(Prefs::GetString("Tarvane_DeviceID"), "engine-id");
}

TEST_F(NativeManagerTest, KeyFollowsTheProjectName) {
    context.ProjectName = "Other";
    Device::SetUniqueIdentifier("x");
    started_framework().NativeManager()->GetDeviceID();
    EXPECT_TRUE(Prefs::HasKey("Other_DeviceID"));
    EXPECT_FALSE(Prefs::HasKey("Tarvane_DeviceID"));
}

}  // namespace
}  // namespace DIDadezazev
