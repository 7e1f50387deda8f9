#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform::engine {

// A read of a whole file that completes in the background; the engine's way to read files inside
// the application package. The location is a file path or a "file://" address. Poll IsDone once
// per frame; once done, either Error() is set (the file could not be reached) or Bytes() holds
// the content.
class ReadRequest {
public:
    static std::shared_ptr<ReadRequest> Get(std::string location);

    const std::string& Location() const { return _location; }
    bool IsDone();
    bool HasError();
    // Empty until done, and when the read succeeded.
    const std::string& Error();
    const std::vector<std::uint8_t>& Bytes();

private:
    struct Outcome {
        std::vector<std::uint8_t> bytes;
        std::string error;
    };

    explicit ReadRequest(std::string location);
    void collect();

    std::string _location;
    std::future<Outcome> _pending;
    Outcome _outcome;
    bool _done = false;
};

}  // namespace platform::engine
