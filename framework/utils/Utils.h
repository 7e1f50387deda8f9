#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Declared only: the clock and file tools are used far from the engine; callers of the scene
// tools include the engine headers they need.
namespace platform::engine {
class Animator;
class Camera;
class GameObject;
class Transform;
class Tween;
struct Vector3;
}  // namespace platform::engine

namespace DIDadezazev {

// A moment as a local calendar date and time.
struct LocalDateTime {
    int Year = 1970;
    int Month = 1;  // 1 to 12
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;

    // "yyyy-MM-dd HH:mm:ss.fff"
    std::string ToString() const;
};

// A typed table-cell value from ConvertValue: a list holds further values.
struct CellValue {
    std::variant<std::string, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, bool,
                 std::vector<CellValue>>
        Value;
};

// Operations shared across the framework: the process-wide clock with a settable offset, duration
// texts, positions between cameras, animation and delayed-call tools, and file and text tools for
// preparing resources during development.
class Utils {
public:
    Utils() = delete;

    // ---- clock (main thread) ----
    // Milliseconds since 1970-01-01 00:00:00 UTC, rounded half to even, plus the offset.
    static std::int64_t TotalMilliseconds();
    // TotalMilliseconds() / 1000, truncated toward zero.
    static std::int64_t TotalSeconds();
    // The times the clock can be set to: the calendar years 1 to 9999 UTC, first and last
    // millisecond included. Inside them the offset and every later reading stay far from the
    // 64-bit limits.
    static constexpr std::int64_t MinTimestamp = -62'135'596'800'000;  // 0001-01-01 00:00:00.000
    static constexpr std::int64_t MaxTimestamp = 253'402'300'799'999;  // 9999-12-31 23:59:59.999
    static constexpr bool CanHoldTimestamp(std::int64_t timestamp) {
        return timestamp >= MinTimestamp && timestamp <= MaxTimestamp;
    }
    // From now on TotalMilliseconds() counts on from timestamp, whatever offset was set before.
    // A time the clock cannot hold changes nothing and answers false.
    static bool SetCurrentTimestamp(std::int64_t timestamp);
    static void ResumeTimestamp();
    // Seconds since 1970-01-01 00:00:00 UTC as a local date and time.
    static LocalDateTime ConvertTimestamp(double timestamp);

    // "01:02:03", or with days "1d 02:03" (full format) or "1d 2h" / "1d" (short format).
    static std::string FormatMillisecondToTimeString(std::int64_t millisecond, bool full_format);

    // The name without the "(Clone)" marks that the engine appends to copies of templates.
    static std::string RemoveClone(std::string_view name);

    // ---- positions, animation, delayed calls ----
    // Sets the world x and y, keeping the world z.
    static void SetPosition(platform::engine::Transform& transform, float x, float y);
    static void SetPosition(platform::engine::GameObject& game_object, float x, float y);
    // The world point under the same screen point (and depth) for another camera. Without either
    // camera the point is given back unchanged.
    static platform::engine::Vector3 ConvertPosition(float x, float y, float z,
                                                     const platform::engine::Camera* src_camera,
                                                     const platform::engine::Camera* target_camera);
    // Whether the animator exists and one of its clips has exactly this name.
    static bool AnimationExist(const platform::engine::Animator* animator, std::string_view animation_name);
    // Plays the animation when it exists (the state of that name, else the first state playing
    // that clip); false otherwise.
    static bool PlayAnimation(platform::engine::Animator* animator, std::string_view animation_name);
    // Calls callback after delay_time seconds (real time with ignore_time_scale). An empty callback
    // does nothing; a failure it raises is logged as "DelayedCall exception: {0}" and goes no further.
    static platform::engine::Tween DelayedCall(float delay_time, std::function<void()> callback,
                                               bool ignore_time_scale);

    // ---- development-environment file and text tools ----
    static std::string NormalizePath(std::string_view path);
    static std::string GetEditorExtraResourcesPath(std::string_view path);
    static std::string GetRawResourcesPath(std::string_view path);
    static std::string ConvertRawPathToExtraPath(std::string_view path);
    // Files directly in the folder, in file-system order, less those whose extension (with its dot)
    // maps to true; then, with include_sub_dir, each sub-folder's whole list in turn. A folder that
    // cannot be read is logged and contributes nothing.
    static std::vector<std::string> GetFileList(const std::string& path,
                                                const std::map<std::string, bool>* except_extension_dict,
                                                bool include_sub_dir);
    // Each sub-folder, and with include_sub_dir right after it its own sub-folders (depth first).
    static std::vector<std::string> GetDirectoryList(const std::string& path, bool include_sub_dir);
    static std::vector<std::string> GetExtraResourcesList(std::string_view relative_path);
    static std::string GetRelativePath(std::string_view full_path);
    static std::string GetRelativeExtraResourcesPath(std::string_view full_path);

    // 32 lower-case hex digits; "" when the file does not exist or cannot be read (logged).
    static std::string GetFileMD5(const std::string& file_path);
    static std::string FormatMD5(std::span<const std::uint8_t> data);
    // The file operations return false, with an error line, when the file system refuses.
    static bool SaveFile(const std::string& full_file_path, std::string_view content, bool single_line);
    static bool CopyFile(const std::string& path_src, const std::string& path_dst);
    static bool MakeSureDirectoryEmpty(const std::string& path);
    // Creates the folder that holds the file path when it is missing.
    static bool MakeSureDirectoryExist(const std::string& path);

    // The text between start_tag and end_tag, or (reverse) the text around them; the character
    // just before each tag is left out. "" with an error line when a tag is missing.
    static std::string FilterContent(std::string_view src_content, std::string_view start_tag,
                                     std::string_view end_tag, bool reverse);
    // The code type name of a table column type ("int", "list<Item>", "dictionary<int,Item>").
    static std::string ConvertType(std::string_view src_type, bool& is_object,
                                   std::string_view object_prefix);
    // A typed value from a table cell; lists are split at "#".
    static CellValue ConvertValue(std::string_view type, std::string_view value);

private:
    static std::int64_t real_milliseconds();

    static std::int64_t _timestamp_offset;
};

}  // namespace DIDadezazev
