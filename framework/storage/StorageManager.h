#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Module.h"
#include "framework/event/EventListener.h"
#include "framework/root/Framework.h"
#include "framework/storage/Storage.h"

namespace DIDadezazev {

// Local storage: the records of the storage registry, restored at start-up from one JSON document
// under the preferences key "Storage" and written back whole at most once a second after a record
// reports a change (at the next tick when the change asks for it).
class StorageManager : public Module<Framework> {
public:
    static inline const std::string LocalStorageKey = "Storage";
    static constexpr float AutoSaveInterval = 1.0f;  // seconds
    // The kept copy of a damaged document is named after this file, beside the preferences file.
    static inline const std::string DamagedDocumentFileName = "Storage.json";

    static inline const std::string SaveUnreadableTitle = "Save could not be read";
    static inline const std::string SaveUnreadableKeptText =
        "Your saved progress could not be read, so the game starts as new. The save was kept as it was "
        "on disk:\n{0}";
    static inline const std::string SaveUnreadableInPlaceText =
        "Your saved progress in {0} could not be read, so the game starts as new. The save could not be "
        "copied aside ({1}); it is left untouched and nothing is saved over it.";
    static inline const std::string SaveFailedTitle = "Progress not saved";
    static inline const std::string SaveFailedText =
        "The game cannot save your progress in {0} ({1}). It keeps trying; what you do now may be lost "
        "when the game closes.";

    // The record of T's class name when it is a T; none for a class that is not registered.
    template <class T>
    std::shared_ptr<T> Storage() const {
        const std::string name = ShortTypeName(typeid(T));
        for (const auto& [record_name, record] : _storage_dict)
            if (record_name == name) return std::dynamic_pointer_cast<T>(record);
        return nullptr;
    }

    // New records at their defaults, written at once. Holders of the old records keep objects
    // that are no longer saved.
    void Reset();

    // How many times the document has been written since start-up (diagnostics).
    std::int32_t SaveCount() const { return _save_count; }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_tick(float dt) override;

private:
    void init_storage_dict();
    void load();
    void load(const std::string& str_json);
    // False when the document could not be written (the player is told once a session).
    bool save();
    void on_storage_dirty(const BaseEvent& base_event);
    void tell_damaged_preferences();
    void keep_damaged_document(const std::string& text, const std::string& reason);
    void tell_failed_save(const std::string& error);
    void post_notice(std::string title, std::string content);

    std::vector<std::pair<std::string, std::shared_ptr<DIDadezazev::Storage>>> _storage_dict;
    bool _force_save = false;
    bool _dirty = false;
    float _escape_time = 0.0f;
    EventListener _storage_dirty_listener;
    std::int32_t _save_count = 0;
    // A damaged document that no copy holds yet.
    std::optional<std::string> _unkept_document;
    bool _told_failed_save = false;
};

}  // namespace DIDadezazev
