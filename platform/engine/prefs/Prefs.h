#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::engine {

// A key-value preferences store kept in one JSON file. Values are typed (string, int, float); a
// read of another type answers the default. Save writes a temporary file and renames it over the
// old one, so a crash never leaves a torn file. A file that does not parse is logged as an error
// and the store starts empty (the bad file is replaced at the next save).
class PrefsStore {
public:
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
    // Writes the store when it changed since the last save; false when the write failed (logged).
    bool Save();

private:
    void load();
    void set(const std::string& key, nlohmann::json value);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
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
