#include "platform/engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/system/Log.h"

namespace platform::engine {

namespace {
void log_error(const std::string& text) {
    Log::Write(LogChannel::Error, "[E]> " + text);
}

// Write, flush to the device, then rename: readers see the old file or the new one, never half.
bool write_atomically(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log_error("Prefs save failed: cannot open " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log_error("Prefs save failed: cannot write " + temporary.string() + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), file.c_str()) != 0) {
        log_error("Prefs save failed: cannot replace " + file.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
    load();
}

void PrefsStore::load() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log_error("Prefs file " + _file.string() + " does not parse; starting with an empty store");
        _values = nlohmann::json::object();
        _dirty = true;
        return;
    }
    _values = std::move(parsed);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& default_value) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : default_value;
}

int PrefsStore::GetInt(const std::string& key, int default_value) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : default_value;
}

float PrefsStore::GetFloat(const std::string& key, float default_value) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_float() ? it->get<float>() : default_value;
}

void PrefsStore::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(_mutex);
    _values[key] = std::move(value);
    _dirty = true;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    set(key, value);
}
void PrefsStore::SetInt(const std::string& key, int value) {
    set(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    set(key, static_cast<double>(value));
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (_values.erase(key) > 0) _dirty = true;
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values = nlohmann::json::object();
    _dirty = true;
}

bool PrefsStore::IsDirty() const {
    std::lock_guard lock(_mutex);
    return _dirty;
}

bool PrefsStore::Save() {
    std::string text;
    {
        std::lock_guard lock(_mutex);
        if (!_dirty) return true;
        text = _values.dump();
    }
    if (!write_atomically(_file, text)) return false;
    std::lock_guard lock(_mutex);
    _dirty = false;
    return true;
}

namespace {
std::unique_ptr<PrefsStore>& default_store() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
}  // namespace

std::filesystem::path Prefs::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "tarvane";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "tarvane";
    return std::filesystem::path(".") / "tarvane";
}

void Prefs::SetFolder(const std::filesystem::path& folder) {
    if (default_store()) default_store()->Save();
    default_store() = std::make_unique<PrefsStore>(folder / FileName);
}

std::filesystem::path Prefs::Folder() {
    return Store().File().parent_path();
}

PrefsStore& Prefs::Store() {
    if (!default_store()) default_store() = std::make_unique<PrefsStore>(DefaultFolder() / FileName);
    return *default_store();
}

std::string Prefs::GetString(const std::string& key, const std::string& default_value) {
    return Store().GetString(key, default_value);
}
int Prefs::GetInt(const std::string& key, int default_value) {
    return Store().GetInt(key, default_value);
}
float Prefs::GetFloat(const std::string& key, float default_value) {
    return Store().GetFloat(key, default_value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}

}  // namespace platform::engine
