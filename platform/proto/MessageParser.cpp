/*
 * Parses bytes into a newly created message and hands it out only when the whole parse succeeded.
 * The ParseFrom overloads all end in TryParseFrom and turn failure into null.
 */
#include "platform/proto/MessageParser.h"

namespace platform::proto {

bool MessageParser::TryParseFrom(std::span<const std::uint8_t> data, std::shared_ptr<Message>& message,
                                 std::string* error) const {
    std::shared_ptr<Message> parsed = CreateMessage();
    if (!parsed->TryMergeFrom(data, error)) return false;
    // Reached only on success, so a failed parse leaves the caller's pointer as it was.
    message = std::move(parsed);
    return true;
}

std::shared_ptr<Message> MessageParser::ParseFrom(std::span<const std::uint8_t> data) const {
    std::shared_ptr<Message> message;
    TryParseFrom(data, message);
    return message;
}

std::shared_ptr<Message> MessageParser::ParseFrom(std::string_view data) const {
    return ParseFrom(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::shared_ptr<Message> MessageParser::ParseFrom(std::span<const std::uint8_t> data, std::size_t offset,
                                                  std::size_t length) const {
    // Testing offset first keeps the subtraction from wrapping. With size 10 and offset 8, length
    // 2 passes and 3 gives null.
    if (offset > data.size() || length > data.size() - offset) return nullptr;
    return ParseFrom(data.subspan(offset, length));
}

}  // namespace platform::proto
