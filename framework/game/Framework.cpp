/*
 * Brings up the module tree and then drives it with each frame's time. Init publishes the shared
 * instance, stores the context, picks a frame rate for the device and registers the modules one
 * after another, each awaited before the next starts. From then on on_tick_drive measures the
 * frame rate and passes the time down the tree, and DispatchEvent reaches the event manager
 * through the shared instance. The accessors look modules up by type, so they depend on the
 * registrations having run.
 */
#include "framework/root/Framework.h"

#include <algorithm>

#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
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
#include "platform/engine/system/Device.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Device;
using platform::engine::NextFrame;
using platform::engine::RuntimePlatform;

namespace {
constexpr int kLowQualityMaxFrequencyMHz = 1250;
constexpr int kLowQualityMaxMemoryMB = 1200;
constexpr std::int64_t kFpsMeasuringMs = 2000;
}  // namespace

Framework::~Framework() {
    // Cleared only while it still points here, so destroying an older framework leaves a newer
    // one, whose Init has run since, in place.
    if (_instance == this) _instance = nullptr;
}

Routine Framework::Init(FrameworkContext context, BaseModule* main_module) {
    _instance = this;
    // Stored before the first registration: init_all_submodule takes the network module from it,
    // and the native manager builds its device-id key from ProjectName.
    _context = std::move(context);
    init_device_quality_level();
    co_await UntypedModule::Init(main_module, {});
    co_await init_base_submodule();
    co_await init_all_submodule();
    co_await on_init_finished();
    // Zeroed after the frame that on_init_finished waits for, so frames counted during start-up
    // stay out of the first measurement.
    _fps = 0.0f;
    _fps_frame_count = 0;
    _fps_escape_ms_time = 0;
    _fps_measuring_ms_time = kFpsMeasuringMs;
}

void Framework::init_device_quality_level() {
    _device_quality_level = DIDadezazev::DeviceQualityLevel::High;
    if (Device::Platform() == RuntimePlatform::Android) {
        const int frequency = Device::ProcessorFrequency();
        const int memory = Device::SystemMemorySize();
        // A reading of 0 is passed over and can't mark the device as low. One reading under its
        // limit is enough: 1249 MHz with 4000 MB gives Low, while exactly 1250 MHz with 1200 MB
        // stays High.
        if ((frequency != 0 && frequency < kLowQualityMaxFrequencyMHz) ||
            (memory != 0 && memory < kLowQualityMaxMemoryMB))
            _device_quality_level = DIDadezazev::DeviceQualityLevel::Low;
    }
    Device::SetTargetFrameRate(_device_quality_level == DIDadezazev::DeviceQualityLevel::High ? 60 : 30);
    Logger::Log(platform::text::Format("Framework targetFrameRate: {0}", Device::TargetFrameRate()));
}

Routine Framework::init_base_submodule() {
    co_await register_submodule<DIDadezazev::NativeManager>();
    co_await register_submodule<DIDadezazev::DownloadManager>();
    co_await register_submodule<DIDadezazev::VersionManager>();
    // Awaited between the two registrations, so the check has finished before the resources
    // manager starts.
    co_await VersionManager()->CheckCopyAssetBundle();
    co_await register_submodule<DIDadezazev::ResourcesManager>();
    co_await register_submodule<DIDadezazev::AudioManager>();
}

Routine Framework::init_all_submodule() {
    co_await register_submodule<DIDadezazev::GameObjectPoolManager>();
    co_await register_submodule<DIDadezazev::EventManager>();
    co_await register_submodule<DIDadezazev::SceneManager>();
    // Window templates name the framework's widget components, so their codecs come first.
    RegisterWidgetComponents();
    co_await register_submodule<DIDadezazev::UIManager>();
    co_await register_submodule<DIDadezazev::ConfigManager>();
    co_await register_submodule<DIDadezazev::StorageManager>();
    // An empty factory skips the step, and NetManager then returns null.
    if (_context.NetModule) co_await register_submodule(_context.NetModule, {});
    co_await register_submodule<DIDadezazev::ShareDataManager>();
    co_await register_submodule<DIDadezazev::SubsystemContainer>();
}

Routine Framework::on_init_finished() {
    SetEnable(true);
    Logger::Log("framework on_init_finished");
    co_await NextFrame();
}

void Framework::DispatchEvent(const std::string& event_name, ParamList param_list) {
    // Null before Init has set the instance or before the event manager is registered; the event
    // is then logged and dropped, not queued.
    DIDadezazev::EventManager* event_manager = _instance ? _instance->EventManager() : nullptr;
    if (event_manager == nullptr) {
        Logger::Error(platform::text::Format("Framework DispatchEvent: no event bus for [{0}]", event_name));
        return;
    }
    event_manager->DispatchEvent(event_name, std::move(param_list));
}

void Framework::on_tick_drive(std::int64_t ms_dt) {
    measure_fps(ms_dt);
    // Each pass gets the full ms_dt, so TickScale speeds the tree up: with 3, a 16 ms frame
    // advances it by 48 ms. Zero or a negative scale still gives one pass. The frame rate is
    // measured outside the loop and counts real frames.
    const std::int32_t repeats = std::max<std::int32_t>(1, _context.TickScale);
    for (std::int32_t i = 0; i < repeats; ++i)
        UntypedModule::on_tick_drive(ms_dt);
}

// A window with no elapsed time yet gives no measurement (it would divide by zero); its frames
// stay counted for the next one.
void Framework::measure_fps(std::int64_t ms_dt) {
    ++_fps_frame_count;
    _fps_escape_ms_time += ms_dt;
    if (_fps_escape_ms_time < _fps_measuring_ms_time || _fps_escape_ms_time <= 0) return;
    // Divides by the time that really passed, not by the nominal window: 40 frames of 51 ms close
    // the window at 2040 ms and give 40 / 2.04, about 19.6.
    _fps = static_cast<float>(_fps_frame_count) / (static_cast<float>(_fps_escape_ms_time) / 1000.0f);
    _fps_frame_count = 0;
    _fps_escape_ms_time = 0;
}

// Inside these member bodies a plain NativeManager would name the accessor itself, so the types
// carry their namespace. The same holds for the accessors below.
DIDadezazev::NativeManager* Framework::NativeManager() const {
    return submodule<DIDadezazev::NativeManager>();
}
DIDadezazev::DownloadManager* Framework::DownloadManager() const {
    return submodule<DIDadezazev::DownloadManager>();
}
DIDadezazev::VersionManager* Framework::VersionManager() const {
    return submodule<DIDadezazev::VersionManager>();
}
DIDadezazev::ResourcesManager* Framework::ResourcesManager() const {
    return submodule<DIDadezazev::ResourcesManager>();
}
DIDadezazev::AudioManager* Framework::AudioManager() const {
    return submodule<DIDadezazev::AudioManager>();
}
DIDadezazev::EventManager* Framework::EventManager() const {
    return submodule<DIDadezazev::EventManager>();
}
DIDadezazev::GameObjectPoolManager* Framework::GameObjectPoolManager() const {
    return submodule<DIDadezazev::GameObjectPoolManager>();
}
DIDadezazev::SceneManager* Framework::SceneManager() const {
    return submodule<DIDadezazev::SceneManager>();
}
DIDadezazev::UIManager* Framework::UIManager() const {
    return submodule<DIDadezazev::UIManager>();
}
DIDadezazev::ConfigManager* Framework::ConfigManager() const {
    return submodule<DIDadezazev::ConfigManager>();
}
DIDadezazev::StorageManager* Framework::StorageManager() const {
    return submodule<DIDadezazev::StorageManager>();
}
DIDadezazev::BaseNetManager* Framework::NetManager() const {
    if (!_context.NetModule) return nullptr;
    // Looked up by the type the context configured, then cast; a module not derived from
    // BaseNetManager gives null.
    return dynamic_cast<DIDadezazev::BaseNetManager*>(submodule(_context.NetModule.Type));
}
DIDadezazev::ShareDataManager* Framework::ShareDataManager() const {
    return submodule<DIDadezazev::ShareDataManager>();
}
DIDadezazev::SubsystemContainer* Framework::SubsystemContainer() const {
    return submodule<DIDadezazev::SubsystemContainer>();
}

}  // namespace DIDadezazev
