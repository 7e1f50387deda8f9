/*
 * Runs the life cycle of a module tree: start-up, per-frame ticks, delayed calls and clean-up.
 * Init() enables a module only after its on_init() has finished, and both tick passes check that
 * flag before they go down into the submodules. Submodules are created through a ModuleFactory,
 * entered in the type-keyed table and then initialised with this module as owner.
 */
#include "framework/core/Module.h"

#include <algorithm>
#include <exception>

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::NextFrame;
using platform::text::Format;

// The reset comes before on_init(), so delayed calls made there survive, but they do not count
// down until the module is enabled. IDs restart at 1.
Routine UntypedModule::Init(CSBehaviour* main_module, ParamList param_list) {
    set_main_module(main_module);
    _delay_call_data_list.clear();
    _newest_delay_call_id = 0;
    co_await on_init(std::move(param_list));
    _enable = true;
}

// Disabling first keeps ticks out while the clean-up waits. The loop walks a copy of the table, so
// a change during a wait cannot upset it. The module's own on_cleanup() runs last, after its
// submodules are done.
Routine UntypedModule::Cleanup() {
    _enable = false;
    const std::vector<BaseModule*> submodules = Submodules();
    for (BaseModule* submodule : submodules)
        co_await submodule->Cleanup();
    _submodule_dict.clear();
    co_await on_cleanup();
}

std::int32_t UntypedModule::DelayCall(std::function<void()> callback, std::int64_t delay_ms) {
    ++_newest_delay_call_id;
    _delay_call_data_list.push_back({_newest_delay_call_id, std::move(callback), delay_ms});
    return _newest_delay_call_id;
}

// An unknown ID, or one whose call has already fired, is ignored.
void UntypedModule::CancelDelayCall(std::int32_t id) {
    auto it = std::find_if(_delay_call_data_list.begin(), _delay_call_data_list.end(),
                           [id](const DelayCallData& data) { return data.ID == id; });
    if (it != _delay_call_data_list.end()) _delay_call_data_list.erase(it);
}

// The flag is read once per pass: a module that disables itself in on_tick() still has its
// submodules ticked this time, but its millisecond pass is skipped.
void UntypedModule::Tick(float dt) {
    if (!_enable) return;
    guarded("on_tick", [&] { on_tick(dt); });
    // Indexes, not iterators: a step may (unsupported, but it must not crash) change the table.
    for (std::size_t i = 0; i < _submodule_dict.size(); ++i) {
        BaseModule* submodule = _submodule_dict[i].second;
        if (submodule->IsEnabled()) submodule->Tick(dt);
    }
}

void UntypedModule::MillisecondTick(std::int64_t ms_dt) {
    if (!_enable) return;
    if (!_delay_call_data_list.empty()) run_delay_calls(ms_dt);
    guarded("on_millisecond_tick", [&] { on_millisecond_tick(ms_dt); });
    for (std::size_t i = 0; i < _submodule_dict.size(); ++i) {
        BaseModule* submodule = _submodule_dict[i].second;
        if (submodule->IsEnabled()) submodule->MillisecondTick(ms_dt);
    }
}

// The old list is walked while the new one collects what stays and whatever the callbacks add;
// the due test comes before the subtraction.
void UntypedModule::run_delay_calls(std::int64_t ms_dt) {
    // Taking the list out lets a callback use DelayCall() without invalidating the entry being
    // walked. A call added that way first counts down in the next pass.
    std::vector<DelayCallData> old_list = std::move(_delay_call_data_list);
    _delay_call_data_list = {};
    for (DelayCallData& data : old_list) {
        // With 16 ms passes, a delay of 30 goes to 14, then to -2, and fires in the third pass. A
        // delay of 0 fires in the second.
        if (data.DelayMillisecond < 0) {
            if (data.Callback) guarded("delay call", data.Callback);
            continue;
        }
        data.DelayMillisecond -= ms_dt;
        _delay_call_data_list.push_back(std::move(data));
    }
}

void UntypedModule::on_tick_drive(std::int64_t ms_dt) {
    Tick(static_cast<float>(ms_dt) / 1000.0f);
    MillisecondTick(ms_dt);
}

Routine UntypedModule::on_init(ParamList) {
    co_await NextFrame();
}

Routine UntypedModule::on_cleanup() {
    co_await NextFrame();
}

std::vector<BaseModule*> UntypedModule::Submodules() const {
    std::vector<BaseModule*> submodules;
    submodules.reserve(_submodule_dict.size());
    for (const auto& entry : _submodule_dict)
        submodules.push_back(entry.second);
    return submodules;
}

Routine UntypedModule::register_submodule(ModuleFactory factory, ParamList param_list) {
    return register_as(std::move(factory), std::move(param_list), false);
}

Routine UntypedModule::silence_register_submodule(ModuleFactory factory, ParamList param_list) {
    return register_as(std::move(factory), std::move(param_list), true);
}

// The duplicate test precedes creation, so a rejected type adds no component; the caller only sees
// the log line and carries on.
Routine UntypedModule::register_as(ModuleFactory factory, ParamList param_list, bool silence) {
    if (submodule(factory.Type) != nullptr) {
        Logger::Error(Format("{0} register_submodule error: {1} is already registered",
                             ShortTypeName(typeid(*this)), factory.Name));
        co_return;
    }
    BaseModule& created = factory.Create(*this);
    // Entered before Init() is awaited, so the submodule can be looked up during its start-up and
    // a second registration of its type is refused meanwhile.
    _submodule_dict.emplace_back(factory.Type, &created);
    co_await created.Init(this, std::move(param_list));
    // Has to follow Init(), which ends by enabling the module.
    if (silence) created.SetEnable(false);
}

// The entry stays in the table until the clean-up has finished. It is then removed by type, since
// positions may have shifted during the wait.
Routine UntypedModule::deregister_submodule(std::type_index type) {
    BaseModule* found = submodule(type);
    if (found == nullptr) co_return;
    co_await found->Cleanup();
    std::erase_if(_submodule_dict, [&](const auto& entry) { return entry.first == type; });
}

// Matches the exact registered type; asking for a base class of it finds nothing.
BaseModule* UntypedModule::submodule(std::type_index type) const {
    for (const auto& entry : _submodule_dict)
        if (entry.first == type) return entry.second;
    return nullptr;
}

template <class F>
void UntypedModule::guarded(const char* step, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Logger::Error(Format("{0} {1} exception: {2}", ShortTypeName(typeid(*this)), step, e.what()));
    } catch (...) {
        Logger::Error(Format("{0} {1} exception: unknown exception", ShortTypeName(typeid(*this)), step));
    }
}

}  // namespace DIDadezazev
