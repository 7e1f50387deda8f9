/*
 * Answers questions about the device by probing the system on first request and keeping the result
 * in the class's optional fields. A getter that finds its field empty reads /proc or the machine
 * id and stores what it got; an override sits in the same field, so the probe is then skipped.
 * Platform differs: it falls back to the platform compiled for and stores nothing. The Parse
 * functions depend on their text argument alone.
 */
#include "platform/engine/system/Device.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace platform::engine {

namespace {
// An unreadable file gives an empty string, which ends as 0 in the parsers and as a random
// identifier in derive_identifier.
std::string read_text(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RuntimePlatform host_platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

// The byte is mixed in before the multiplication, which wraps modulo 2^64. Iterating as unsigned
// char keeps bytes above 127 from being sign-extended into the high bits.
std::uint64_t fnv1a(const std::string& text, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The raw machine id is not handed out as it stands: a salted digest keeps it private to us.
std::string derive_identifier() {
    std::string machine_id = read_text("/etc/machine-id");
    // Without the trim, a trailing newline would become part of the digest. A file of nothing but
    // newlines and blanks counts as having no id.
    while (!machine_id.empty() && (machine_id.back() == '\n' || machine_id.back() == ' '))
        machine_id.pop_back();
    std::uint64_t high;
    std::uint64_t low;
    if (machine_id.empty()) {
        // With no machine id the value lives only in the cached field, so a call after
        // ResetOverrides draws a different one.
        std::random_device device;
        high = (std::uint64_t{device()} << 32) | device();
        low = (std::uint64_t{device()} << 32) | device();
    } else {
        // Both halves start from the same seed; putting the salt before the id in one and after it
        // in the other makes them differ. Changing either text changes the identifier of every
        // machine that has an id.
        high = fnv1a("tarvane-device:" + machine_id, 14695981039346656037ull);
        low = fnv1a(machine_id + ":tarvane-device", 14695981039346656037ull);
    }
    // Two halves of 16 hex digits plus the terminating zero. The zero padding keeps the length at
    // 32 even for small values.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

// The number after the colon of the first line that begins with key; 0 when missing.
double value_after(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        try {
            // stod skips leading blanks and stops at the unit: "MemTotal:  2048000 kB" gives
            // 2048000, which ParseSystemMemorySize turns into 2000 MB.
            return std::stod(line.substr(colon + 1));
        } catch (...) {
            return 0.0;
        }
    }
    return 0.0;
}
}  // namespace

RuntimePlatform Device::Platform() {
    return _platform.value_or(host_platform());
}

int Device::ParseProcessorFrequency(const std::string& cpuinfo_text) {
    // Every core has a "cpu MHz" line; the fastest one stands for the device.
    std::istringstream lines(cpuinfo_text);
    std::string line;
    double best = 0.0;
    while (std::getline(lines, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const double mhz = value_after(line, "cpu MHz");
        if (mhz > best) best = mhz;
    }
    return static_cast<int>(best);
}

int Device::ParseSystemMemorySize(const std::string& meminfo_text) {
    const double kb = value_after(meminfo_text, "MemTotal");
    return static_cast<int>(kb / 1024.0);
}

int Device::ProcessorFrequency() {
    // A result of 0 is stored too, so a failed read is not repeated until ResetOverrides.
    if (!_processor_frequency) _processor_frequency = ParseProcessorFrequency(read_text("/proc/cpuinfo"));
    return *_processor_frequency;
}

int Device::SystemMemorySize() {
    if (!_system_memory_size) _system_memory_size = ParseSystemMemorySize(read_text("/proc/meminfo"));
    return *_system_memory_size;
}

std::string Device::UniqueIdentifier() {
    if (!_unique_identifier) _unique_identifier = derive_identifier();
    return *_unique_identifier;
}

// Probed values and overrides share the fields, so both are dropped and the next getter probes
// again.
void Device::ResetOverrides() {
    _platform.reset();
    _processor_frequency.reset();
    _system_memory_size.reset();
    _unique_identifier.reset();
    _target_frame_rate = -1;
}

}  // namespace platform::engine
