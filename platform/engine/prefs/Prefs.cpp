/*
 * Loads a JSON object into memory, answers typed reads from it and puts changes on disk only when
 * Save is called. Opening ends in one of three ways: no file leaves the store empty, a good file
 * fills _values, and a damaged one goes through keep_damaged_file, whose flag makes Save set that
 * file aside before writing. Public calls that touch changing state take _mutex; it is not
 * recursive, so the private helpers, apart from set, rely on the caller holding it or on running
 * inside the constructor. The Prefs functions forward to one shared store.
 */
#include "platform/engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/system/Files.h"
#include "platform/engine/system/Log.h"
#include "platform/text/JsonNesting.h"

namespace platform::engine {

namespace {
void log_error(const std::string& text) {
    Log::Write(LogChannel::Error, "[E]> " + text);
}

// Write, flush to the device, then rename: readers see the old file or the new one, never half.
bool write_atomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code status;
    // The result is not checked here: if the folder is still missing, the open below fails and
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), status);
    // Beside the target, so the rename stays within one folder and can replace the file in one
    // step.
    const std::filesystem::path temporary = file.string() + ".tmp";
    // O_TRUNC clears what an interrupted earlier save left behind; 0600 lets only the owner read a
    // newly created file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than offered: if 4096 of 10000 go out, the next round offers
        // the remaining 5904.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal interrupted the call before anything was written; the same bytes are offered
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so it is reported as a full device rather than with a
            // stale error.
            error = "cannot write " + temporary.string() + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the device before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Why the file's text is no store; empty when it is one.
std::string damage_of(const std::string& text, nlohmann::json& parsed) {
    std::string error;
    if (!platform::text::TryParseSavedJson(text, parsed, error)) return error;
    // Valid JSON such as [1, 2] or 7 is refused too, because the store looks up values by key.
    if (!parsed.is_object()) return "it is JSON of another kind than an object";
    return "";
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
    // Runs without the lock, as no other thread can know the object yet.
    load();
}

void PrefsStore::load() {
    std::error_code status;
    // A missing file is a normal first start, not damage. When the check itself fails, loading
    // goes on, so the problem is met by the read below.
    if (!std::filesystem::exists(_file, status) && !status) return;
    std::string text;
    std::string error;
    if (!Files::TryReadAllText(_file, text, error)) {
        keep_damaged_file("it cannot be read (" + error + ")");
        return;
    }
    nlohmann::json parsed;
    const std::string damage = damage_of(text, parsed);
    if (!damage.empty()) {
        keep_damaged_file(damage);
        return;
    }
    _values = std::move(parsed);
}

// The store starts empty either way; the player's old file is never what the next save replaces.
void PrefsStore::keep_damaged_file(const std::string& reason) {
    _values = nlohmann::json::object();
    _damage = {reason, false, {}, {}};
    _damage_untold = true;
    // Set before the attempt; try_set_damaged_file_aside clears it only when the move worked, so
    // after a failure Save knows that it has to try again.
    _damaged_in_place = true;
    std::string error;
    if (try_set_damaged_file_aside(error)) {
        log_error("Prefs file " + _file.string() + " does not parse: " + reason + "; kept as " +
                  _damage.KeptCopy.string() + "; starting with an empty store");
        return;
    }
    _damage.KeepError = error;
    log_error("Prefs file " + _file.string() + " does not parse: " + reason + "; it cannot be kept aside (" +
              error + "), so it is left in place and nothing is saved over it");
}

// Called from the constructor and again from Save under the lock. On failure _damage and the flag
// keep their values.
bool PrefsStore::try_set_damaged_file_aside(std::string& error) {
    std::filesystem::path kept;
    if (!KeptCopies::TryMoveAside(_file, kept, error)) return false;
    _damage.Kept = true;
    _damage.KeptCopy = kept;
    _damage.KeepError.clear();
    _damaged_in_place = false;
    return true;
}

bool PrefsStore::TryTakeDamage(Damage& damage) {
    std::lock_guard lock(_mutex);
    // The flag, not the content of _damage, decides: the first call after a damaged opening gets
    // the details, later ones get false and leave their argument untouched.
    if (!_damage_untold) return false;
    _damage_untold = false;
    damage = _damage;
    return true;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& default_value) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : default_value;
}

int PrefsStore::GetInt(const std::string& key, int default_value) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    // The stored type must match: the string "7" or the float 7.0 answers the default, without
    // conversion.
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : default_value;
}

float PrefsStore::GetFloat(const std::string& key, float default_value) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    // A whole number written without a decimal point, such as 3, is an integer in JSON and answers
    // the default; 3.0 is read.
    return it != _values.end() && it->is_number_float() ? it->get<float>() : default_value;
}

void PrefsStore::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(_mutex);
    // Adds the key or replaces its value, even with one of another type. The store becomes dirty
    // even if the value is the same.
    _values[key] = std::move(value);
    _dirty = true;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    set(key, value);
}
void PrefsStore::SetInt(const std::string& key, int value) {
    set(key, value);
}
// A double holds every finite float exactly, so GetFloat's conversion back yields the same number.
void PrefsStore::SetFloat(const std::string& key, float value) {
    set(key, static_cast<double>(value));
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Deleting an absent key changes nothing and so causes no write.
    if (_values.erase(key) > 0) _dirty = true;
}

// Empties only the memory; the file keeps its values until the next Save.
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
    std::string error;
    {
        // The lock covers the checks and the snapshot, and is released before the disk write so
        // that readers do not wait for the device.
        std::lock_guard lock(_mutex);
        // Nothing to write counts as success, and a damaged file still in place stays untouched
        // until there is a change to save.
        if (!_dirty) return true;
        // The file could not be moved at opening. Until a retry succeeds here, Save returns before
        // write_atomically, which would replace the only copy.
        if (_damaged_in_place) {
            if (!try_set_damaged_file_aside(error)) {
                note_save_result(false,
                                 "the unreadable file " + _file.string() + " cannot be kept aside: " + error);
                return false;
            }
            log_error("Prefs file " + _file.string() + " kept as " + _damage.KeptCopy.string());
        }
        text = _values.dump();
    }
    const bool saved = write_atomically(_file, text, error);
    std::lock_guard lock(_mutex);
    // Takes the lock again first, since this updates the failure count and the text that
    // LastSaveError reads.
    note_save_result(saved, error);
    if (saved) _dirty = false;
    return saved;
}

std::string PrefsStore::LastSaveError() const {
    std::lock_guard lock(_mutex);
    return _last_save_error;
}

// Saves are retried often; one line per run of failures (and per new reason) is enough.
void PrefsStore::note_save_result(bool saved, const std::string& error) {
    if (saved) {
        if (_failed_saves > 0)
            Log::Write(LogChannel::Info, "[I]> Prefs saved to " + _file.string() + " again after " +
                                             std::to_string(_failed_saves) + " failed attempt(s)");
        _failed_saves = 0;
        _last_save_error.clear();
        return;
    }
    // Compared before the new reason is stored below. Three failures with the same reason log one
    // line, and the next success reports 3 failed attempts; a changed reason logs another line.
    if (_failed_saves == 0 || error != _last_save_error) log_error("Prefs save failed: " + error);
    ++_failed_saves;
    _last_save_error = error;
}

namespace {
// The pointer starts null and is created on first call, so it does not depend on the
// initialization order of other statics.
std::unique_ptr<PrefsStore>& default_store() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
}  // namespace

std::filesystem::path Prefs::DefaultFolder() {
    // A variable that is set but empty counts as unset; without either one the folder is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "tarvane";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "tarvane";
    return std::filesystem::path(".") / "tarvane";
}

void Prefs::SetFolder(const std::filesystem::path& folder) {
    // Must come before the replacement, which destroys the old store with its values in memory.
    // References obtained from Store() end here too, so do not hold them across this call.
    if (default_store()) default_store()->Save();
    default_store() = std::make_unique<PrefsStore>(folder / FileName);
}

std::filesystem::path Prefs::Folder() {
    // Asking for the folder opens the default store if none is open yet, including the handling of
    // a damaged file.
    return Store().File().parent_path();
}

PrefsStore& Prefs::Store() {
    // A store chosen earlier by SetFolder is used as it is; DefaultFolder matters only when
    // nothing was opened before.
    if (!default_store()) default_store() = std::make_unique<PrefsStore>(DefaultFolder() / FileName);
    return *default_store();
}

// This and the functions below go through Store(), so whichever runs first opens the file.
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
// Without a prior change this opens the store, finds it clean and returns true without writing.
bool Prefs::Save() {
    return Store().Save();
}

}  // namespace platform::engine
