/*
 * Reads and writes the one preferences entry that holds the project's device id. Both operations
 * build the key through device_id_key, so they meet on the same entry.
 */
#include "framework/native/NativeManager.h"

#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Device.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Prefs;

std::string NativeManager::device_id_key() const {
    const Framework* framework = main_module();
    const std::string project_name = framework ? framework->Context().ProjectName : std::string();
    // A project named Demo gives Demo_DeviceID.
    return platform::text::Format("{0}_DeviceID", project_name);
}

std::string NativeManager::GetDeviceID() const {
    const std::string key = device_id_key();
    std::string device_id = Prefs::GetString(key, "");
    if (!device_id.empty()) return device_id;
    device_id = platform::engine::Device::UniqueIdentifier();
    // Stored at once, so later calls return this same id without asking the engine again.
    Prefs::SetString(key, device_id);
    return device_id;
}

void NativeManager::SetDeviceID(const std::string& device_id) const {
    Prefs::SetString(device_id_key(), device_id);
}

}  // namespace DIDadezazev
