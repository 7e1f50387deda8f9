#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "framework/core/Module.h"
#include "framework/root/FrameworkContext.h"
#include "framework/root/IEventBus.h"
#include "framework/root/PlayerNotices.h"

namespace DIDadezazev {

class NativeManager;
class DownloadManager;
class VersionManager;
class ResourcesManager;
class AudioManager;
class EventManager;
class GameObjectPoolManager;
class SceneManager;
class UIManager;
class ConfigManager;
class StorageManager;
class BaseNetManager;
class ShareDataManager;
class SubsystemContainer;

enum class DeviceQualityLevel { Low = 0, High = 1 };

// The root module: keeps the start-up settings, chooses the device quality, has the built-in
// modules registered in their fixed order and then drives the whole tree once per frame. Exactly
// one exists; Instance() reaches it.
//
// The built-in modules rank above the root, so the root names their types only. Whoever starts
// the framework knows them and registers each through Register<S>(), which also fills that
// module's slot; the typed accessors read the slots.
class Framework : public Module<BaseModule> {
public:
    enum class Slot {
        Native,
        Download,
        Version,
        Resources,
        Audio,
        Event,
        GameObjectPool,
        Scene,
        UI,
        Config,
        Storage,
        Net,
        ShareData,
        SubsystemContainer,
        Count
    };
    // Registers the built-in modules in order, by Register<S>() and RegisterNetModule().
    using ModuleRegistration = std::function<Routine(Framework&)>;

    ~Framework() override;

    static Framework* Instance() { return _instance; }

    using UntypedModule::Init;
    Routine Init(FrameworkContext context, BaseModule* main_module, ModuleRegistration register_modules);

    template <class S>
    Routine Register(Slot slot) {
        co_await register_submodule<S>();
        S* typed = submodule<S>();
        if constexpr (std::is_base_of_v<IEventBus, S>) _event_bus = typed;
        fill_slot(slot, typeid(S), static_cast<void*>(typed));
    }
    // Registers the context's network module, when it names one. TNet is the base every network
    // module derives from (BaseNetManager), named by the caller since it ranks above the root.
    template <class TNet>
    Routine RegisterNetModule() {
        if (!_context.NetModule) co_return;
        co_await register_submodule(_context.NetModule, {});
        auto* typed = dynamic_cast<TNet*>(submodule(_context.NetModule.Type));
        fill_slot(Slot::Net, _context.NetModule.Type, static_cast<void*>(typed));
    }

    // Queues the event on the event bus; logged and dropped while there is no bus.
    static void DispatchEvent(const std::string& event_name, ParamList param_list);
    // The same, silently false while there is no bus: for callers that may run before a framework
    // starts or after it is gone (the storage records).
    static bool TryDispatchEvent(const std::string& event_name, ParamList param_list);

    const FrameworkContext& Context() const { return _context; }
    DIDadezazev::DeviceQualityLevel DeviceQualityLevel() const { return _device_quality_level; }
    float FPS() const { return _fps; }
    // Messages for the player that the game shows once a scene is up.
    PlayerNotices& Notices() { return _notices; }

    // Each answers none before its module is registered, and again once the tree is cleaned up.
    DIDadezazev::NativeManager* NativeManager() const {
        return slot<DIDadezazev::NativeManager>(Slot::Native);
    }
    DIDadezazev::DownloadManager* DownloadManager() const {
        return slot<DIDadezazev::DownloadManager>(Slot::Download);
    }
    DIDadezazev::VersionManager* VersionManager() const {
        return slot<DIDadezazev::VersionManager>(Slot::Version);
    }
    DIDadezazev::ResourcesManager* ResourcesManager() const {
        return slot<DIDadezazev::ResourcesManager>(Slot::Resources);
    }
    DIDadezazev::AudioManager* AudioManager() const { return slot<DIDadezazev::AudioManager>(Slot::Audio); }
    DIDadezazev::EventManager* EventManager() const { return slot<DIDadezazev::EventManager>(Slot::Event); }
    DIDadezazev::GameObjectPoolManager* GameObjectPoolManager() const {
        return slot<DIDadezazev::GameObjectPoolManager>(Slot::GameObjectPool);
    }
    DIDadezazev::SceneManager* SceneManager() const { return slot<DIDadezazev::SceneManager>(Slot::Scene); }
    DIDadezazev::UIManager* UIManager() const { return slot<DIDadezazev::UIManager>(Slot::UI); }
    DIDadezazev::ConfigManager* ConfigManager() const {
        return slot<DIDadezazev::ConfigManager>(Slot::Config);
    }
    DIDadezazev::StorageManager* StorageManager() const {
        return slot<DIDadezazev::StorageManager>(Slot::Storage);
    }
    DIDadezazev::BaseNetManager* NetManager() const { return slot<DIDadezazev::BaseNetManager>(Slot::Net); }
    DIDadezazev::ShareDataManager* ShareDataManager() const {
        return slot<DIDadezazev::ShareDataManager>(Slot::ShareData);
    }
    DIDadezazev::SubsystemContainer* SubsystemContainer() const {
        return slot<DIDadezazev::SubsystemContainer>(Slot::SubsystemContainer);
    }

protected:
    void on_tick_drive(std::int64_t ms_dt) override;

private:
    // A slot's module as registered: its table key, the table's entry then, and the entry as its
    // own type (cast where the type was known). The entry is checked against the table so that a
    // module removed since, or a cleaned-up tree, answers none.
    struct ModuleSlot {
        std::type_index Type = typeid(void);
        BaseModule* Entry = nullptr;
        void* Typed = nullptr;
    };

    template <class S>
    S* slot(Slot which) const {
        return static_cast<S*>(live_slot(which));
    }
    void fill_slot(Slot which, std::type_index type, void* typed);
    void* live_slot(Slot which) const;
    void init_device_quality_level();
    Routine on_init_finished();
    void measure_fps(std::int64_t ms_dt);

    static inline Framework* _instance = nullptr;
    FrameworkContext _context;
    PlayerNotices _notices;
    std::array<ModuleSlot, static_cast<std::size_t>(Slot::Count)> _slots{};
    IEventBus* _event_bus = nullptr;
    DIDadezazev::DeviceQualityLevel _device_quality_level = DIDadezazev::DeviceQualityLevel::High;
    float _fps = 0.0f;
    std::int32_t _fps_frame_count = 0;
    std::int64_t _fps_escape_ms_time = 0;
    std::int64_t _fps_measuring_ms_time = 0;
};

}  // namespace DIDadezazev
