#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/ModuleFactory.h"
#include "framework/root/AudioContext.h"
#include "framework/root/UIContext.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

// The modules that read the two registries include their headers; the root module only hands
// them on, which keeps it below the configuration and storage modules.
class IConfigRegistry;
class IStorageRegistry;

// The start-up settings the root behaviour hands to the framework and its modules read.
struct FrameworkContext {
    std::string ProjectName;
    platform::engine::Camera* MainCamera = nullptr;
    platform::engine::Camera* UICamera = nullptr;
    platform::engine::Transform* SceneRoot = nullptr;
    platform::engine::Transform* GameObjectPoolRoot = nullptr;
    std::shared_ptr<IConfigRegistry> ConfigRegistry;
    std::shared_ptr<IStorageRegistry> StorageRegistry;
    std::string ProtocolMapConfigPath;
    float ProtocolWaitTime = 10.0f;  // seconds
    DIDadezazev::AudioContext AudioContext;
    DIDadezazev::UIContext UIContext;
    std::int32_t TickScale = 1;
    std::string DefaultScenePath;
    std::string DefaultLoadingScenePath;
    // The network module the framework registers (a BaseNetManager of the net layer); when none is
    // given the framework starts without one.
    ModuleFactory NetModule;
    // The in-process protocol server that the single-mode start attaches to the dispatcher (none:
    // the build has no in-process host).
    ModuleFactory FakeProtocolServer;
};

}  // namespace DIDadezazev
