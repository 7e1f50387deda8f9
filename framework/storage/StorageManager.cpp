#include "framework/storage/StorageManager.h"

#include <algorithm>
#include <any>

#include "framework/core/FrameworkEventName.h"
#include "framework/core/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/storage/StorageRegistry.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Time.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::NextFrame;
using platform::engine::Prefs;
using platform::text::Format;

Routine StorageManager::on_init(ParamList) {
    _storage_dirty_listener = EventListener([this](const BaseEvent& event) { on_storage_dirty(event); });
    if (DIDadezazev::EventManager* events = main_module() ? main_module()->EventManager() : nullptr)
        events->AddListener(FrameworkEventName::FrameworkStorageDirty, _storage_dirty_listener);
    init_storage_dict();
    load();
    co_await NextFrame();
}

Routine StorageManager::on_cleanup() {
    if (DIDadezazev::EventManager* events = main_module() ? main_module()->EventManager() : nullptr)
        events->RemoveListener(FrameworkEventName::FrameworkStorageDirty, _storage_dirty_listener);
    _storage_dict.clear();
    co_await NextFrame();
}

void StorageManager::Reset() {
    init_storage_dict();
    save();
}

// A later record of the same class name replaces an earlier one in its place.
void StorageManager::init_storage_dict() {
    _storage_dict.clear();
    Framework* framework = main_module();
    if (framework == nullptr || !framework->Context().StorageRegistry) return;
    for (std::shared_ptr<DIDadezazev::Storage>& record :
         framework->Context().StorageRegistry->GetRegisteredStorage()) {
        if (!record) continue;
        const DIDadezazev::Storage& stored = *record;
        const std::string name = ShortTypeName(typeid(stored));
        auto same = std::find_if(_storage_dict.begin(), _storage_dict.end(),
                                 [&](const auto& entry) { return entry.first == name; });
        if (same != _storage_dict.end())
            same->second = std::move(record);
        else
            _storage_dict.emplace_back(name, std::move(record));
    }
}

void StorageManager::load() {
    load(Prefs::HasKey(LocalStorageKey) ? Prefs::GetString(LocalStorageKey) : "{}");
}

// A document that does not parse, or a record that is no object, must not keep the game from
// starting: the records concerned start at their defaults. A record with damaged members keeps
// everything else (its reader logs each one). Either way the document is written again at the next
// save decision.
void StorageManager::load(const std::string& str_json) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(str_json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Logger::Error(
            "StorageManager load: the stored document is not a JSON object; every record starts at its "
            "defaults");
        _dirty = true;
        return;
    }
    std::vector<std::shared_ptr<DIDadezazev::Storage>> fresh;
    for (auto& [name, record] : _storage_dict) {
        auto member = document.find(name);
        if (member == document.end() || member->is_null()) continue;
        std::string error = "not an object";
        if (member->is_object()) {
            if (!record->TryFillFromJson(*member, error)) _dirty = true;
            continue;
        }
        Logger::Error(Format("StorageManager load: record [{0}] is invalid ({1}); it starts at its defaults",
                             name, error));
        if (fresh.empty() && main_module() && main_module()->Context().StorageRegistry)
            fresh = main_module()->Context().StorageRegistry->GetRegisteredStorage();
        for (std::shared_ptr<DIDadezazev::Storage>& candidate : fresh) {
            if (!candidate) continue;
            const DIDadezazev::Storage& fresh_record = *candidate;
            if (ShortTypeName(typeid(fresh_record)) == name) record = candidate;
        }
        _dirty = true;
    }
}

void StorageManager::save() {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [name, record] : _storage_dict)
        document[name] = record->ToJson();
    Prefs::SetString(LocalStorageKey, document.dump());
    Prefs::Save();
    ++_save_count;
}

// Flags are combined: an ordinary change that follows a forced one before the save decision must
// not cancel the immediate save.
void StorageManager::on_storage_dirty(const BaseEvent& base_event) {
    if (!base_event.ParamList.empty())
        if (const bool* force_save = std::any_cast<bool>(&base_event.ParamList.front()))
            _force_save |= *force_save;
    _dirty = true;
}

void StorageManager::on_tick(float) {
    _escape_time += platform::engine::Time::DeltaTime();
    if (!_force_save && _escape_time < AutoSaveInterval) return;
    if (_dirty) {
        save();
        _dirty = false;
    }
    _escape_time = 0.0f;
    _force_save = false;
}

}  // namespace DIDadezazev
