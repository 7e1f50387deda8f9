#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::engine {

// A key-value preferences store kept in one JSON file. Values are typed (string, int, float); a
// read of another type answers the default. Save writes a temporary file and renames it over the
// old one, so a crash never leaves a torn file. A file that cannot be read, does not parse, is no
// JSON object or nests too deeply is moved aside as a kept copy (KeptCopies) before anything is
// written, logged, and the store starts empty; while it cannot be moved aside, nothing is saved
// over it.
class PrefsStore {
public:
    // What became of a damaged file found at opening.
    struct Damage {
        std::string Reason;
        bool Kept = false;               // moved aside as KeptCopy
        std::filesystem::path KeptCopy;  // when kept
        std::string KeepError;           // when not kept: why
    };

    explicit PrefsStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return _file; }

    std::string GetString(const std::string& key, const std::string& default_value = "") const;
    int GetInt(const std::string& key, int default_value = 0) const;
    float GetFloat(const std::string& key, float default_value = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool IsDirty() const;
    // Writes the store when it changed since the last save; false when the write failed. A run of
    // failures is logged at its first failure and when a save works again; the store stays dirty,
    // so the next call tries again.
    bool Save();
    // Why the last save failed; empty after a save that worked.
    std::string LastSaveError() const;

    // The damage found when the file was opened, handed out once (the caller tells the player).
    bool TryTakeDamage(Damage& damage);

private:
    void load();
    void keep_damaged_file(const std::string& reason);
    bool try_set_damaged_file_aside(std::string& error);
    void set(const std::string& key, nlohmann::json value);
    void note_save_result(bool saved, const std::string& error);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
    // A damaged file still in place: saving would overwrite the only copy.
    bool _damaged_in_place = false;
    bool _damage_untold = false;
    Damage _damage;
    std::string _last_save_error;
    std::int32_t _failed_saves = 0;
};

// The engine's preferences store: one PrefsStore in the folder the host chose (SetFolder), by
// default $XDG_DATA_HOME/tarvane/ or ~/.local/share/tarvane/. Opened on first use.
class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";

    static std::filesystem::path DefaultFolder();
    // Opens the store of another folder; unsaved changes of the previous one are saved first.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();

    static std::string GetString(const std::string& key, const std::string& default_value = "");
    static int GetInt(const std::string& key, int default_value = 0);
    static float GetFloat(const std::string& key, float default_value = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    static PrefsStore& Store();
};

}  // namespace platform::engine
