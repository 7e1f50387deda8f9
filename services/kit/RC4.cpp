/*
 * Enciphers bytes by XOR with a keystream that depends on the key alone, so one routine serves
 * both directions. The key schedule shuffles a 256-entry table, and the output step goes on
 * shuffling its own copy, one swap per data byte. The text forms turn key and data from UTF-8 into
 * UTF-16LE before ciphering, so a peer must encode its key the same way to get the same keystream.
 */
#include "services/kit/RC4.h"

#include <stdexcept>

#include "platform/text/Base64.h"

namespace DIDadezazev {

RC4::State RC4::EncryptInitalize(std::span<const std::uint8_t> key) {
    if (key.empty()) throw std::invalid_argument("RC4 key is empty");
    State state;
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<std::uint8_t>(i);
    std::size_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // A key shorter than 256 bytes repeats: with 3 bytes, i = 3 takes key[0] again. The mask
        // keeps j inside the table.
        j = (j + state[i] + key[i % key.size()]) & 0xFF;
        Swap(state, i, j);
    }
    return state;
}

// The state comes by value, so the caller's copy stays at the start of the keystream.
RC4::Bytes RC4::EncryptOutput(State state, std::span<const std::uint8_t> data) {
    Bytes output(data.size());
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t n = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        Swap(state, i, j);
        // Read after the swap, as RC4 requires. The sum of two entries can pass 255, so it wraps:
        // 200 + 100 gives index 44.
        output[n] = static_cast<std::uint8_t>(data[n] ^ state[(state[i] + state[j]) & 0xFF]);
    }
    return output;
}

void RC4::Swap(State& state, std::size_t i, std::size_t j) {
    const std::uint8_t kept = state[i];
    state[i] = state[j];
    state[j] = kept;
}

RC4::Bytes RC4::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    return EncryptOutput(EncryptInitalize(key), data);
}

RC4::Bytes RC4::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    return Encrypt(key, data);
}

std::string RC4::Encrypt(std::string_view key, std::string_view data) {
    Bytes key_bytes;
    Bytes data_bytes;
    // An empty key text converts well and is refused later, by the key schedule.
    if (!TryUtf8ToUtf16LE(key, key_bytes) || !TryUtf8ToUtf16LE(data, data_bytes))
        throw std::invalid_argument("RC4 text is not UTF-8");
    return platform::text::EncodeBase64(Encrypt(key_bytes, data_bytes));
}

bool RC4::TryDecrypt(std::string_view key, std::string_view data, std::string& text) {
    Bytes key_bytes;
    std::string cipher;
    // False here leaves text untouched, while a failure in the last conversion can leave it
    // cleared or partly filled. An empty key still throws.
    if (!TryUtf8ToUtf16LE(key, key_bytes) || !platform::text::TryDecodeBase64(data, cipher)) return false;
    const Bytes plain =
        Decrypt(key_bytes, std::span(reinterpret_cast<const std::uint8_t*>(cipher.data()), cipher.size()));
    return TryUtf16LEToUtf8(plain, text);
}

namespace {
void put_unit(std::vector<std::uint8_t>& bytes, std::uint32_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void put_utf8(std::string& text, std::uint32_t cp) {
    if (cp < 0x80) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

bool TryUtf8ToUtf16LE(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot lead a sequence and gives 0.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The shifted mask strips the length marker: for E2 82 AC it is 0x0F, leaving 2, and the
        // loop builds 0x20AC.
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 would give 0, below the two-byte minimum) and surrogates,
        // which UTF-8 may not carry.
        if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            put_unit(bytes, 0xD800 + ((cp - 0x10000) >> 10));
            put_unit(bytes, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put_unit(bytes, cp);
        }
        i += length;
    }
    return true;
}

bool TryUtf16LEToUtf8(std::span<const std::uint8_t> bytes, std::string& text) {
    text.clear();
    if (bytes.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t unit = bytes[i] | (bytes[i + 1] << 8);
        // A low surrogate is valid only after a high one, and the branch below consumes that pair
        // whole.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return false;
            const std::uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        put_utf8(text, unit);
    }
    return true;
}

}  // namespace DIDadezazev
