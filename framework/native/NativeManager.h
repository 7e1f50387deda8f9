#pragma once

#include <string>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

// Keeps the device id in the preferences store under "<project name>_DeviceID". Neither operation
// asks the store to write to disk; the engine writes it.
class NativeManager : public Module<Framework> {
public:
    // The stored id; when there is none (or it is empty) the engine's device identifier is stored
    // and returned.
    std::string GetDeviceID() const;
    void SetDeviceID(const std::string& device_id) const;

private:
    std::string device_id_key() const;
};

}  // namespace DIDadezazev
