#pragma once

#include <atomic>
#include <string>

namespace platform::engine {

// Process-wide application settings the host fills in before the first scene object is created.
class Application {
public:
    // The project's data folder (the shipped assets).
    static const std::string& DataPath() { return _data_path; }
    static void SetDataPath(std::string path) { _data_path = std::move(path); }
    // The packaged, read-only assets folder.
    static const std::string& StreamingAssetsPath() { return _streaming_assets_path; }
    static void SetStreamingAssetsPath(std::string path) { _streaming_assets_path = std::move(path); }
    // The writable per-user data folder.
    static const std::string& PersistentDataPath() { return _persistent_data_path; }
    static void SetPersistentDataPath(std::string path) { _persistent_data_path = std::move(path); }

    // The application's version name as the build reports it.
    static const std::string& Version() { return _version; }

    // Asks the frame host to stop after the current frame (safe from a signal handler).
    static void RequestQuit() { _quit_requested = true; }
    static bool IsQuitRequested() { return _quit_requested; }
    static void ClearQuitRequest() { _quit_requested = false; }

private:
    static inline std::string _data_path = "assets";
    static inline std::string _streaming_assets_path = "assets/StreamingAssets";
    static inline std::string _persistent_data_path = ".";
    static inline std::atomic<bool> _quit_requested = false;
    static inline std::string _version = "0.1.0";
};

}  // namespace platform::engine
