#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/proto/Message.h"
#include "platform/proto/MessageAllocator.h"

namespace platform::proto {

// Makes a new empty message per parse and fills it. Holds no state between parses, so one parser
// serves several threads.
class MessageParser {
public:
    virtual ~MessageParser() = default;

    virtual std::shared_ptr<Message> CreateMessage() const = 0;

    // A new message, or false with `error` set when the input is not a valid encoding.
    bool TryParseFrom(std::span<const std::uint8_t> data, std::shared_ptr<Message>& message,
                      std::string* error = nullptr) const;
    // Null when the input is not a valid encoding.
    std::shared_ptr<Message> ParseFrom(std::span<const std::uint8_t> data) const;
    std::shared_ptr<Message> ParseFrom(std::string_view data) const;
    std::shared_ptr<Message> ParseFrom(std::span<const std::uint8_t> data, std::size_t offset,
                                       std::size_t length) const;
};

template <class M>
class MessageParserT final : public MessageParser {
public:
    using MessageParser::TryParseFrom;

    std::shared_ptr<Message> CreateMessage() const override { return MakeMessage<M>(); }

    bool TryParseFrom(std::span<const std::uint8_t> data, std::shared_ptr<M>& message,
                      std::string* error = nullptr) const {
        auto parsed = MakeMessage<M>();
        if (!parsed->TryMergeFrom(data, error)) return false;
        message = std::move(parsed);
        return true;
    }
    bool TryParseFrom(std::string_view data, std::shared_ptr<M>& message,
                      std::string* error = nullptr) const {
        return TryParseFrom(as_bytes(data), message, error);
    }
    std::shared_ptr<M> ParseFrom(std::span<const std::uint8_t> data) const {
        std::shared_ptr<M> message;
        TryParseFrom(data, message);
        return message;
    }
    std::shared_ptr<M> ParseFrom(std::string_view data) const { return ParseFrom(as_bytes(data)); }
    std::shared_ptr<M> ParseFrom(std::span<const std::uint8_t> data, std::size_t offset,
                                 std::size_t length) const {
        if (offset > data.size() || length > data.size() - offset) return nullptr;
        return ParseFrom(data.subspan(offset, length));
    }

private:
    static std::span<const std::uint8_t> as_bytes(std::string_view data) {
        return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
    }
};

}  // namespace platform::proto
