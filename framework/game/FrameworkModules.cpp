/*
 * Registers the built-in modules on the framework it is given, in two groups: first those that
 * deal with the device, downloads and resources, then the ones that build on them. Every
 * registration is awaited, so a module has finished starting before the next one begins, and the
 * order of the lines is the start-up order.
 */
#include "framework/game/FrameworkModules.h"

#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/event/EventManager.h"
#include "framework/native/NativeManager.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/resources/DownloadManager.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/resources/VersionManager.h"
#include "framework/root/BaseNetManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/WidgetComponents.h"

namespace DIDadezazev {

namespace {

using Slot = Framework::Slot;

Routine register_base_modules(Framework& framework) {
    co_await framework.Register<NativeManager>(Slot::Native);
    co_await framework.Register<DownloadManager>(Slot::Download);
    co_await framework.Register<VersionManager>(Slot::Version);
    // Needs the version manager from the line above, and has to end before the resources manager
    // starts.
    co_await framework.VersionManager()->CheckCopyAssetBundle();
    co_await framework.Register<ResourcesManager>(Slot::Resources);
    co_await framework.Register<AudioManager>(Slot::Audio);
}

Routine register_all_modules(Framework& framework) {
    co_await framework.Register<GameObjectPoolManager>(Slot::GameObjectPool);
    co_await framework.Register<EventManager>(Slot::Event);
    co_await framework.Register<SceneManager>(Slot::Scene);
    // Window templates name the framework's widget components, so their codecs come first.
    RegisterWidgetComponents();
    co_await framework.Register<UIManager>(Slot::UI);
    co_await framework.Register<ConfigManager>(Slot::Config);
    co_await framework.Register<StorageManager>(Slot::Storage);
    // Names only the base type and no slot, unlike its neighbours; its place keeps the network
    // after local storage.
    co_await framework.RegisterNetModule<BaseNetManager>();
    co_await framework.Register<ShareDataManager>(Slot::ShareData);
    co_await framework.Register<SubsystemContainer>(Slot::SubsystemContainer);
}

}  // namespace

// The base group must be complete before the second one starts.
Routine RegisterFrameworkModules(Framework& framework) {
    co_await register_base_modules(framework);
    co_await register_all_modules(framework);
}

}  // namespace DIDadezazev
