/*
 * Implements the path, folder and file tools of Utils on top of std::filesystem. Path functions
 * are plain text replacements and do not touch the disk. Listings read one folder at a time
 * through entries_of and recurse into the sub-folders it found, while the writing functions go
 * through create_folder first, so that the target's folder exists. File system calls take an
 * error_code, so a refusal becomes a log line and an empty or false result instead of an
 * exception.
 */
#include <filesystem>
#include <fstream>
#include <system_error>

#include "framework/core/Environment.h"
#include "framework/core/Logger.h"
#include "framework/utils/Md5.h"
#include "framework/utils/Utils.h"
#include "platform/engine/system/Application.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

namespace {

namespace fs = std::filesystem;
using platform::text::Format;

// The search resumes behind the inserted text, so a replacement that contains the searched text
// ("a" by "aa") still comes to an end. An empty search text would match at every position without
// end, hence the early return.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The extension with its dot, taken from the last dot of the name (".gitkeep" for ".gitkeep").
std::string extension_of(const fs::path& file) {
    // Only the last dot counts: "a.tar.gz" gives ".gz", while "name" and "name." give an empty
    // text.
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return "";
    return name.substr(dot);
}

// A file is left out only when its extension maps to true; an entry mapped to false keeps it, as
// does a null map.
bool is_left_out(const fs::path& file, const std::map<std::string, bool>* except_extension_dict) {
    if (except_extension_dict == nullptr) return false;
    const auto found = except_extension_dict->find(extension_of(file));
    return found != except_extension_dict->end() && found->second;
}

// One folder's direct entries, split by kind so that callers can list the files before they
// descend.
struct FolderEntries {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
};

// The entries of a folder in file-system order; a folder that cannot be read is logged and empty.
FolderEntries entries_of(const std::string& path) {
    FolderEntries entries;
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) {
        Logger::Error(Format("Utils: cannot list [{0}]: {1}", path, error.message()));
        return entries;
    }
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // When the kind of an entry cannot be found out, is_directory answers false and the entry
        // counts as a file.
        std::error_code kind_error;
        (it->is_directory(kind_error) ? entries.folders : entries.files).push_back(it->path());
    }
    return entries;
}

bool create_folder(const fs::path& folder) {
    // A bare file name such as "a.txt" has an empty parent path; there is nothing to create, and
    // that counts as success.
    if (folder.empty()) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    // Success is judged by the error alone, because create_directories also returns false when the
    // folder already exists.
    if (error) Logger::Error(Format("Utils: cannot create [{0}]: {1}", folder.string(), error.message()));
    return !error;
}

}  // namespace

std::string Utils::NormalizePath(std::string_view path) {
    return replace_all(std::string(path), "\\", "/");
}

std::string Utils::GetEditorExtraResourcesPath(std::string_view path) {
    return Format("Assets/{0}/{1}", Environment::ExtraResourcesPath(), path);
}

std::string Utils::GetRawResourcesPath(std::string_view path) {
    return Format("Assets/{0}/{1}", Environment::RawResourcesPath(), path);
}

std::string Utils::ConvertRawPathToExtraPath(std::string_view path) {
    return replace_all(std::string(path), Environment::RawResourcesPath(), Environment::ExtraResourcesPath());
}

std::vector<std::string> Utils::GetFileList(const std::string& path,
                                            const std::map<std::string, bool>* except_extension_dict,
                                            bool include_sub_dir) {
    const FolderEntries entries = entries_of(path);
    std::vector<std::string> files;
    for (const fs::path& file : entries.files)
        if (!is_left_out(file, except_extension_dict)) files.push_back(file.string());
    if (!include_sub_dir) return files;
    for (const fs::path& folder : entries.folders) {
        // The same extension map goes down to every level, so the filter holds for the whole tree.
        std::vector<std::string> inner = GetFileList(folder.string(), except_extension_dict, true);
        files.insert(files.end(), inner.begin(), inner.end());
    }
    return files;
}

std::vector<std::string> Utils::GetDirectoryList(const std::string& path, bool include_sub_dir) {
    std::vector<std::string> folders;
    // Binding the loop to a member of the returned struct keeps the whole temporary alive until
    // the loop ends.
    for (const fs::path& folder : entries_of(path).folders) {
        folders.push_back(folder.string());
        if (!include_sub_dir) continue;
        std::vector<std::string> inner = GetDirectoryList(folder.string(), true);
        folders.insert(folders.end(), inner.begin(), inner.end());
    }
    return folders;
}

std::vector<std::string> Utils::GetExtraResourcesList(std::string_view relative_path) {
    static const std::map<std::string, bool> kLeftOut = {
        {".meta", true}, {".DS_Store", true}, {".gitkeep", true}};
    return GetFileList(GetEditorExtraResourcesPath(relative_path), &kLeftOut, true);
}

std::string Utils::GetRelativePath(std::string_view full_path) {
    // Slashes are unified first, so that a path written with backslashes can match too. With a
    // data path of "/p/Assets", "/p/Assets/a.png" becomes "Assets/a.png".
    return replace_all(NormalizePath(full_path), platform::engine::Application::DataPath(), "Assets");
}

std::string Utils::GetRelativeExtraResourcesPath(std::string_view full_path) {
    // The closing slash belongs to the prefix, so the result starts with a name and not with a
    // slash. A path that does not contain the prefix comes back with only its slashes changed.
    const std::string prefix =
        Format("{0}/{1}/", platform::engine::Application::DataPath(), Environment::ExtraResourcesPath());
    return replace_all(NormalizePath(full_path), prefix, "");
}

std::string Utils::GetFileMD5(const std::string& file_path) {
    std::error_code error;
    if (!fs::is_regular_file(file_path, error)) return "";
    std::ifstream file(file_path, std::ios::binary);
    Md5 md5;
    char buffer[64 * 1024];
    // The last read usually comes up short and sets the failure state, yet its bytes count: gcount
    // tells how many arrived, and they are fed before the loop tests the stream. A file of 100,000
    // bytes is fed as 65,536 and then 34,464.
    while (file) {
        file.read(buffer, sizeof buffer);
        md5.Update(std::string_view(buffer, static_cast<std::size_t>(file.gcount())));
    }
    // Only reaching the end of the file proves a full read. A file that could not be opened skips
    // the loop without setting eof, so it ends up here as well.
    if (!file.eof()) {
        Logger::Error(Format("GetFileMD5: cannot read [{0}]", file_path));
        return "";
    }
    const Md5::Digest digest = md5.Finish();
    return FormatMD5(digest);
}

std::string Utils::FormatMD5(std::span<const std::uint8_t> data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    // High half first: the byte 0x4f becomes "4" and then "f".
    for (std::uint8_t byte : data) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

bool Utils::SaveFile(const std::string& full_file_path, std::string_view content, bool single_line) {
    if (!create_folder(fs::path(full_file_path).parent_path())) return false;
    // Binary mode writes line ends exactly as they stand in the content, on any platform.
    std::ofstream file(full_file_path, std::ios::binary | std::ios::trunc);
    file << content;
    if (single_line) file << '\n';
    // Closing flushes what is still buffered, so it must come before the check. A failed stream
    // ignores later writes, which lets this single check cover opening, writing and closing.
    file.close();
    if (!file) Logger::Error(Format("SaveFile: cannot write [{0}]", full_file_path));
    return static_cast<bool>(file);
}

bool Utils::CopyFile(const std::string& path_src, const std::string& path_dst) {
    if (!create_folder(fs::path(path_dst).parent_path())) return false;
    std::error_code error;
    fs::copy_file(path_src, path_dst, fs::copy_options::overwrite_existing, error);
    if (error) Logger::Error(Format("CopyFile: [{0}] to [{1}]: {2}", path_src, path_dst, error.message()));
    return !error;
}

bool Utils::MakeSureDirectoryEmpty(const std::string& path) {
    std::error_code error;
    // A path that does not exist is no error here, so the function also serves to create a new
    // folder.
    fs::remove_all(path, error);
    if (error) {
        Logger::Error(Format("MakeSureDirectoryEmpty: cannot delete [{0}]: {1}", path, error.message()));
        return false;
    }
    return create_folder(path);
}

bool Utils::MakeSureDirectoryExist(const std::string& path) {
    // Only the part before the last slash is created: "a/b/c.txt" makes "a/b", and "a/b" makes
    // just "a".
    return create_folder(fs::path(path).parent_path());
}

}  // namespace DIDadezazev
