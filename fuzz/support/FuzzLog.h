#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/system/Log.h"

namespace DIDadezazev::Fuzz {

// Takes the platform log while it lives: information lines are dropped (a fuzzer runs millions
// of inputs), error lines are kept for the checks. Set TARVANE_FUZZ_LOG=1 to see every line.
class FuzzLog {
public:
    FuzzLog();
    ~FuzzLog();
    FuzzLog(const FuzzLog&) = delete;
    FuzzLog& operator=(const FuzzLog&) = delete;

    std::vector<std::string> Errors() const;
    std::size_t ErrorCount() const;
    bool HasErrorContaining(const std::string& part) const;

private:
    mutable std::mutex _lock;
    std::vector<std::string> _errors;
    platform::engine::Log::Sink _previous;
};

}  // namespace DIDadezazev::Fuzz
