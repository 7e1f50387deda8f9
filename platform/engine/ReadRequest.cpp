/*
 * Reads a whole file on another thread and lets the caller poll for the result without blocking.
 * The constructor starts the read, and each query first calls collect, which takes the finished
 * outcome over once; before that the queries see an empty outcome.
 */
#include "platform/engine/ReadRequest.h"

#include <chrono>
#include <string_view>

#include "platform/engine/Files.h"

namespace platform::engine {

namespace {
std::string file_path_of(const std::string& location) {
    constexpr std::string_view scheme = "file://";
    if (location.starts_with(scheme)) return location.substr(scheme.size());
    return location;
}
}  // namespace

std::shared_ptr<ReadRequest> ReadRequest::Get(std::string location) {
    return std::shared_ptr<ReadRequest>(new ReadRequest(std::move(location)));
}

ReadRequest::ReadRequest(std::string location) : _location(std::move(location)) {
    // The path is captured by value, so the task touches no member while the object is in use.
    _pending = std::async(std::launch::async, [path = file_path_of(_location)] {
        Outcome outcome;
        if (!Files::TryReadAllBytes(path, outcome.bytes, outcome.error)) outcome.bytes.clear();
        return outcome;
    });
}

void ReadRequest::collect() {
    if (_done) return;
    // A zero wait only asks whether the result is ready, where get() would block. get() may be
    // called just once on a future, which is why _done guards it.
    if (_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    _outcome = _pending.get();
    _done = true;
}

bool ReadRequest::IsDone() {
    collect();
    return _done;
}

bool ReadRequest::HasError() {
    collect();
    return !_outcome.error.empty();
}

const std::string& ReadRequest::Error() {
    collect();
    return _outcome.error;
}

const std::vector<std::uint8_t>& ReadRequest::Bytes() {
    collect();
    return _outcome.bytes;
}

}  // namespace platform::engine
