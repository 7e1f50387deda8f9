/*
 * Packs and unpacks whole in-memory buffers as gzip through zlib. Packing reports failure by
 * throwing, while unpacking returns false with a message and an emptied output, so a caller never
 * sees partly unpacked bytes.
 */
#include "platform/net/http/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace platform::net::http {

namespace {
constexpr int kGzipWindowBits = 15 + 16;  // 16 asks zlib for the gzip wrapper
constexpr std::size_t kChunk = 16384;
}  // namespace

std::vector<std::uint8_t> Gzip(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("gzip: deflateInit2 failed");
    // deflateBound needs the initialised stream. Sizing for the worst case lets the single
    // Z_FINISH call below complete without a loop.
    std::vector<std::uint8_t> output(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    // Comes before the result check so that zlib's state is released on the throwing path too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
    output.resize(written);
    return output;
}

bool TryGunzip(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& output, std::string& error) {
    output.clear();
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        error = "gunzip: inflateInit2 failed";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::uint8_t chunk[kChunk];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // The last chunk is usually partial: 40000 bytes arrive as 16384, 16384 and 7232.
        if (result == Z_OK || result == Z_STREAM_END)
            output.insert(output.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Input is used up yet the chunk has room, so the member was cut short. A full chunk goes
        // round again instead, because zlib may still hold output.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) result = Z_BUF_ERROR;
    }
    const bool trailing = stream.avail_in != 0;
    const std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        error =
            "gunzip: " +
            (message.empty() ? std::string(result == Z_BUF_ERROR ? "truncated data" : "bad data") : message);
        output.clear();
        return false;
    }
    // inflate stops at the end of the first member, so a second member joined to it is refused
    // here as well.
    if (trailing) {
        error = "gunzip: bytes after the gzip member";
        output.clear();
        return false;
    }
    return true;
}

}  // namespace platform::net::http
