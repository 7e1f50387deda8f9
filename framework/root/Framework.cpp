/*
 * Starts the root module, drives the module tree each tick and guards access to the built-in
 * modules. Init publishes the instance, picks the quality level, runs the caller's registration
 * and only then enables the tree. Registration fills the slots, and both the typed accessors and
 * the static event dispatch check them through live_slot before using a module.
 */
#include "framework/root/Framework.h"

#include <algorithm>

#include "framework/core/Logger.h"
#include "platform/engine/system/Device.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Device;
using platform::engine::NextFrame;
using platform::engine::RuntimePlatform;

namespace {
// Both limits are exclusive: a device at exactly 1250 MHz and 1200 MB still counts as high
// quality.
constexpr int kLowQualityMaxFrequencyMHz = 1250;
constexpr int kLowQualityMaxMemoryMB = 1200;
constexpr std::int64_t kFpsMeasuringMs = 2000;
}  // namespace

// Clears the shared pointer only if it still points here, so a framework started later keeps its
// place.
Framework::~Framework() {
    if (_instance == this) _instance = nullptr;
}

Routine Framework::Init(FrameworkContext context, BaseModule* main_module,
                        ModuleRegistration register_modules) {
    _instance = this;
    _context = std::move(context);
    _slots = {};
    _event_bus = nullptr;
    init_device_quality_level();
    co_await UntypedModule::Init(main_module, {});
    if (register_modules) co_await register_modules(*this);
    co_await on_init_finished();
    // Counting starts afresh here, so frames ticked during start-up do not enter the first window.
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
        // A reading of 0 counts as unknown and never lowers the quality: 0 MHz with 1000 MB gives
        // Low through memory alone, and two zeros give High.
        if ((frequency != 0 && frequency < kLowQualityMaxFrequencyMHz) ||
            (memory != 0 && memory < kLowQualityMaxMemoryMB))
            _device_quality_level = DIDadezazev::DeviceQualityLevel::Low;
    }
    Device::SetTargetFrameRate(_device_quality_level == DIDadezazev::DeviceQualityLevel::High ? 60 : 30);
    Logger::Log(platform::text::Format("Framework targetFrameRate: {0}", Device::TargetFrameRate()));
}

Routine Framework::on_init_finished() {
    SetEnable(true);
    Logger::Log("framework on_init_finished");
    co_await NextFrame();
}

void Framework::DispatchEvent(const std::string& event_name, ParamList param_list) {
    if (TryDispatchEvent(event_name, std::move(param_list))) return;
    Logger::Error(platform::text::Format("Framework DispatchEvent: no event bus for [{0}]", event_name));
}

bool Framework::TryDispatchEvent(const std::string& event_name, ParamList param_list) {
    // _event_bus is not reset when its module is removed, so the slot check is what keeps a stale
    // pointer from being called.
    const bool has_bus = _instance && _instance->_event_bus && _instance->live_slot(Slot::Event);
    if (!has_bus) return false;
    _instance->_event_bus->DispatchEvent(event_name, std::move(param_list));
    return true;
}

void Framework::on_tick_drive(std::int64_t ms_dt) {
    measure_fps(ms_dt);
    // The scale repeats the tick rather than stretching it: with 3, a 16 ms frame drives the
    // modules three times with 16 ms each, yet counts as one frame for the FPS. Values below 1 act
    // as 1.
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
    // For example, 120 frames over 2000 ms give 120 / 2.0 = 60.
    _fps = static_cast<float>(_fps_frame_count) / (static_cast<float>(_fps_escape_ms_time) / 1000.0f);
    _fps_frame_count = 0;
    _fps_escape_ms_time = 0;
}

// The typed pointer must already be cast to the type its accessor reads, since a void pointer can
// only be cast back to the type it came from.
void Framework::fill_slot(Slot which, std::type_index type, void* typed) {
    _slots[static_cast<std::size_t>(which)] = {type, submodule(type), typed};
}

void* Framework::live_slot(Slot which) const {
    const ModuleSlot& entry = _slots[static_cast<std::size_t>(which)];
    // The null test comes first because an unfilled slot and an absent table entry would otherwise
    // compare equal.
    if (entry.Entry == nullptr || submodule(entry.Type) != entry.Entry) return nullptr;
    return entry.Typed;
}

}  // namespace DIDadezazev
