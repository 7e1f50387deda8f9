#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Module.h"
#include "framework/root/FrameworkContext.h"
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

// The root module: keeps the start-up settings, chooses the device quality, registers the
// built-in modules in their fixed order and then drives the whole tree once per frame. Exactly
// one exists; Instance() reaches it.
class Framework : public Module<BaseModule> {
public:
    ~Framework() override;

    static Framework* Instance() { return _instance; }

    using UntypedModule::Init;
    Routine Init(FrameworkContext context, BaseModule* main_module);

    // Queues the event on the event bus; logged and dropped while there is no bus.
    static void DispatchEvent(const std::string& event_name, ParamList param_list);

    const FrameworkContext& Context() const { return _context; }
    DIDadezazev::DeviceQualityLevel DeviceQualityLevel() const { return _device_quality_level; }
    float FPS() const { return _fps; }
    // Messages for the player that the game shows once a scene is up.
    PlayerNotices& Notices() { return _notices; }

    // Each answers none before its module is registered.
    DIDadezazev::NativeManager* NativeManager() const;
    DIDadezazev::DownloadManager* DownloadManager() const;
    DIDadezazev::VersionManager* VersionManager() const;
    DIDadezazev::ResourcesManager* ResourcesManager() const;
    DIDadezazev::AudioManager* AudioManager() const;
    DIDadezazev::EventManager* EventManager() const;
    DIDadezazev::GameObjectPoolManager* GameObjectPoolManager() const;
    DIDadezazev::SceneManager* SceneManager() const;
    DIDadezazev::UIManager* UIManager() const;
    DIDadezazev::ConfigManager* ConfigManager() const;
    DIDadezazev::StorageManager* StorageManager() const;
    DIDadezazev::BaseNetManager* NetManager() const;
    DIDadezazev::ShareDataManager* ShareDataManager() const;
    DIDadezazev::SubsystemContainer* SubsystemContainer() const;

protected:
    void on_tick_drive(std::int64_t ms_dt) override;

private:
    void init_device_quality_level();
    Routine init_base_submodule();
    Routine init_all_submodule();
    Routine on_init_finished();
    void measure_fps(std::int64_t ms_dt);

    static inline Framework* _instance = nullptr;
    FrameworkContext _context;
    PlayerNotices _notices;
    DIDadezazev::DeviceQualityLevel _device_quality_level = DIDadezazev::DeviceQualityLevel::High;
    float _fps = 0.0f;
    std::int32_t _fps_frame_count = 0;
    std::int64_t _fps_escape_ms_time = 0;
    std::int64_t _fps_measuring_ms_time = 0;
};

}  // namespace DIDadezazev
