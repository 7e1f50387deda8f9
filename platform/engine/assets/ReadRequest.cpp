/*
 * Reads a whole file in one blocking call while the request is being made, so the caller receives
 * it already done, holding either bytes or an error.
 */
#include "platform/engine/assets/ReadRequest.h"

#include <string_view>

#include "platform/engine/system/Files.h"

namespace platform::engine {

std::shared_ptr<ReadRequest> ReadRequest::Get(std::string location) {
    std::shared_ptr<ReadRequest> request(new ReadRequest(std::move(location)));
    request->read();
    return request;
}

void ReadRequest::read() {
    constexpr std::string_view scheme = "file://";
    const std::string path = _location.starts_with(scheme) ? _location.substr(scheme.size()) : _location;
    if (!Files::TryReadAllBytes(path, _bytes, _error)) {
        // A failed read keeps no partial bytes, and the fallback text makes HasError true even
        // when the reader gave no reason.
        _bytes.clear();
        if (_error.empty()) _error = "cannot read " + path;
    }
    _done = true;
}

}  // namespace platform::engine
