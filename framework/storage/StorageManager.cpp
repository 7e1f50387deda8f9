#include "framework/storage/StorageManager.h"

#include <algorithm>
#include <any>

#include "framework/core/FrameworkEventName.h"
#include "framework/core/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/storage/StorageRegistry.h"
#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Time.h"
#include "platform/text/Format.h"
#include "platform/text/JsonNesting.h"

namespace DIDadezazev {

using platform::engine::NextFrame;
using platform::engine::Prefs;
using platform::text::Format;

Routine StorageManager::on_init(ParamList) {
    _storage_dirty_listener = EventListener([this](const BaseEvent& event) { on_storage_dirty(event); });
    if (DIDadezazev::EventManager* events = main_module() ? main_module()->EventManager() : nullptr)
        events->AddListener(FrameworkEventName::FrameworkStorageDirty, _storage_dirty_listener);
    init_storage_dict();
    tell_damaged_preferences();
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

void StorageManager::post_notice(std::string title, std::string content) {
    if (Framework* framework = main_module()) framework->Notices().Post(std::move(title), std::move(content));
}

// The preferences file itself could not be read when the engine opened it.
void StorageManager::tell_damaged_preferences() {
    platform::engine::PrefsStore::Damage damage;
    if (!Prefs::Store().TryTakeDamage(damage)) return;
    if (damage.Kept)
        post_notice(SaveUnreadableTitle, Format(SaveUnreadableKeptText, damage.KeptCopy.string()));
    else
        post_notice(SaveUnreadableTitle,
                    Format(SaveUnreadableInPlaceText, Prefs::Store().File().string(), damage.KeepError));
}

// A damaged document is kept byte for byte beside the preferences file before the defaults can
// replace it; while no copy can be written, the document is not saved over.
void StorageManager::keep_damaged_document(const std::string& text, const std::string& reason) {
    std::filesystem::path kept;
    std::string error;
    if (platform::engine::KeptCopies::TryWriteAside(Prefs::Folder() / DamagedDocumentFileName, text, kept,
                                                    error)) {
        Logger::Error(
            Format("StorageManager load: the stored document does not parse ({0}); kept as {1}; "
                   "every record starts at its defaults",
                   reason, kept.string()));
        post_notice(SaveUnreadableTitle, Format(SaveUnreadableKeptText, kept.string()));
        _unkept_document.reset();
        return;
    }
    Logger::Error(
        Format("StorageManager load: the stored document does not parse ({0}) and cannot be kept "
               "aside ({1}); it is not saved over",
               reason, error));
    post_notice(SaveUnreadableTitle,
                Format(SaveUnreadableInPlaceText, Prefs::Store().File().string(), error));
    _unkept_document = text;
}

// A document that does not parse, or a record that is no object, must not keep the game from
// starting: the records concerned start at their defaults. A record with damaged members keeps
// everything else (its reader logs each one). Either way the document is written again at the next
// save decision.
void StorageManager::load(const std::string& str_json) {
    nlohmann::ordered_json document;
    std::string reason;
    if (!platform::text::TryParseSavedJson(str_json, document, reason) || !document.is_object()) {
        keep_damaged_document(str_json,
                              reason.empty() ? "it is JSON of another kind than an object" : reason);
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

bool StorageManager::save() {
    if (_unkept_document) {
        std::filesystem::path kept;
        std::string error;
        if (!platform::engine::KeptCopies::TryWriteAside(Prefs::Folder() / DamagedDocumentFileName,
                                                         *_unkept_document, kept, error)) {
            tell_failed_save(error);
            return false;
        }
        Logger::Error(
            Format("StorageManager save: the damaged stored document is kept as {0}", kept.string()));
        _unkept_document.reset();
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [name, record] : _storage_dict)
        document[name] = record->ToJson();
    Prefs::SetString(LocalStorageKey, document.dump());
    ++_save_count;
    if (Prefs::Save()) return true;
    tell_failed_save(Prefs::Store().LastSaveError());
    return false;
}

// Once a session: the save is tried again at every save decision, and a player told every second
// would learn nothing more.
void StorageManager::tell_failed_save(const std::string& error) {
    if (_told_failed_save) return;
    _told_failed_save = true;
    post_notice(SaveFailedTitle, Format(SaveFailedText, Prefs::Folder().string(), error));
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
    // A failed save stays due and is tried again at the next decision.
    if (_dirty && save()) _dirty = false;
    _escape_time = 0.0f;
    _force_save = false;
}

}  // namespace DIDadezazev
