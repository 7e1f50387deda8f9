#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::engine {

// A read of a whole file; the engine's way to read files inside the application package. The
// location is a file path or a "file://" address. Callers poll IsDone once per frame; once done,
// either Error() is set (the file could not be reached) or Bytes() holds the content. Package
// files are local, so the read completes while the request is made: frame counts stay the same
// from run to run.
class ReadRequest {
public:
    static std::shared_ptr<ReadRequest> Get(std::string location);

    const std::string& Location() const { return _location; }
    bool IsDone() const { return _done; }
    bool HasError() const { return !_error.empty(); }
    // Empty while not done, and when the read succeeded.
    const std::string& Error() const { return _error; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    explicit ReadRequest(std::string location) : _location(std::move(location)) {}
    void read();

    std::string _location;
    std::vector<std::uint8_t> _bytes;
    std::string _error;
    bool _done = false;
};

}  // namespace platform::engine
