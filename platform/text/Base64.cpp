/*
 * Converts between bytes and Base64 text, with both encoders sharing one routine. Encoding packs
 * three bytes into a 24-bit group and cuts it into four 6-bit alphabet indexes; decoding reverses
 * this through a lookup table built from the same alphabet at compile time. The decoder builds its
 * result aside and hands it over only once the whole text has passed.
 */
#include "platform/text/Base64.h"

#include <array>

namespace platform::text {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

constexpr std::array<int, 256> make_values() {
    std::array<int, 256> values{};
    values.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = i;
    return values;
}
constexpr std::array<int, 256> kValues = make_values();

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string encode(const unsigned char* data, std::size_t size) {
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const std::size_t left = size - i;
        // Missing bytes count as zero bits and their characters become '=': "Ma" gives "TWE=" and
        // "M" gives "TQ==".
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) |
                                    (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{data[i + 2]} : 0);
        text.push_back(kAlphabet[(group >> 18) & 63]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text.push_back(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        text.push_back(left > 2 ? kAlphabet[group & 63] : '=');
    }
    return text;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    return encode(bytes.data(), bytes.size());
}

bool TryDecodeBase64(std::string_view text, std::string& bytes) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!is_space(c)) compact.push_back(c);
    if (compact.size() % 4 != 0) return false;
    std::size_t padding = 0;
    // At most two '=' count as padding; a third stays in the data and is rejected by the table, as
    // is one in the middle.
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    std::string result;
    result.reserve(compact.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t data_size = compact.size() - padding;
    for (std::size_t i = 0; i < data_size; ++i) {
        const int value = kValues[static_cast<unsigned char>(compact[i])];
        if (value == kInvalid) return false;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            result.push_back(static_cast<char>(group >> 16));
            result.push_back(static_cast<char>(group >> 8));
            result.push_back(static_cast<char>(group));
            group = 0;
        }
    }
    // Two characters hold 12 bits, of which the low four are filler: "TQ==" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 is 77, 'M'.
    if (padding == 2) result.push_back(static_cast<char>(group >> 4));
    // Three characters hold 18 bits: two bytes above two filler bits. The casts keep just the low
    // eight bits of each shift.
    if (padding == 1) {
        result.push_back(static_cast<char>(group >> 10));
        result.push_back(static_cast<char>(group >> 2));
    }
    bytes = std::move(result);
    return true;
}

}  // namespace platform::text
