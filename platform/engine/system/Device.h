#pragma once

#include <optional>
#include <string>

namespace platform::engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// What the engine knows about the device. The desktop values are read from the system (Linux:
// /proc); 0 stands for unknown. Tests override any value and undo it with ResetOverrides.
class Device {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform) { _platform = platform; }

    // Processor frequency in MHz, 0 when unknown.
    static int ProcessorFrequency();
    static void SetProcessorFrequency(int mhz) { _processor_frequency = mhz; }
    // System memory in MB, 0 when unknown.
    static int SystemMemorySize();
    static void SetSystemMemorySize(int mb) { _system_memory_size = mb; }

    // Stable for this machine: derived from /etc/machine-id when there is one, else made once per
    // process.
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifier(std::string id) { _unique_identifier = std::move(id); }

    // Frames per second the frame host aims at; 0 or less means its default.
    static int TargetFrameRate() { return _target_frame_rate; }
    static void SetTargetFrameRate(int fps) { _target_frame_rate = fps; }

    static void ResetOverrides();

    // Readers of the /proc formats, kept apart for tests: 0 when the text lacks the value.
    static int ParseProcessorFrequency(const std::string& cpuinfo_text);
    static int ParseSystemMemorySize(const std::string& meminfo_text);

private:
    static inline std::optional<RuntimePlatform> _platform;
    static inline std::optional<int> _processor_frequency;
    static inline std::optional<int> _system_memory_size;
    static inline std::optional<std::string> _unique_identifier;
    static inline int _target_frame_rate = -1;
};

}  // namespace platform::engine
