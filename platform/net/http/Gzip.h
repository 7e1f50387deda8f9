#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::net::http {

// One gzip member (RFC 1952) at zlib's default level.
std::vector<std::uint8_t> Gzip(std::span<const std::uint8_t> data);
// The bytes of exactly one gzip member; false with `error` set for anything else (bad header,
// bad checksum, truncated data, bytes after the member).
bool TryGunzip(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& output, std::string& error);

}  // namespace platform::net::http
