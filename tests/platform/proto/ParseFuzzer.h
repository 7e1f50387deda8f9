/*
 * Run draws an input and a class independently, damages a copy in mutate, hands it to check and
 * stops at the first failure text. The random choices all come from one seeded generator, so the
 * same build with equal constructor arguments repeats the same sequence. Some inputs join the
 * pool, which lets damage build up over many rounds. The pool, generator and accepted count carry
 * over from one Run to the next.
 */
#pragma once

// A bounded random-mutation loop over the parser: inputs made from real messages are damaged
// in many ways and parsed by several classes. A parse may fail, but never crash, and what it
// accepts must write, read back and print consistently.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/proto/Descriptor.h"
#include "platform/proto/Message.h"

namespace platform::proto::oracle {

// Both lists must be non-empty, since below(0) gives 0 and the first element is then read. The
// descriptors are borrowed and must outlive the fuzzer.
class ParseFuzzer {
public:
    ParseFuzzer(std::vector<std::string> seeds, std::vector<const MessageDescriptor*> types,
                std::uint32_t seed)
        : _seeds(std::move(seeds)), _types(std::move(types)), _random(seed) {}

    // Returns the first inconsistency, or empty text.
    std::string Run(int iterations) {
        for (int i = 0; i < iterations; ++i) {
            const std::string input = mutate(_seeds[below(_seeds.size())]);
            const MessageDescriptor* type = _types[below(_types.size())];
            std::string failure = check(*type, input);
            if (!failure.empty()) return failure;
            // Refused inputs may enter the pool as well as accepted ones, about one in 16, until
            // it holds 400.
            if (_seeds.size() < 400 && below(16) == 0) _seeds.push_back(input);
        }
        return {};
    }

    // Inputs that parsed (the loop must reach past the first bytes to be worth anything).
    int Accepted() const { return _accepted; }

private:
    // Gives 0 to limit - 1, and 0 for a zero limit, where the modulo would be undefined.
    std::size_t below(std::size_t limit) { return limit == 0 ? 0 : _random() % limit; }

    std::string mutate(std::string input) {
        for (std::size_t steps = 1 + below(4); steps > 0; --steps) {
            // The position may equal the size, one past the last byte. That suits insert, erase
            // and resize but not a byte change, hence the tests in the first two cases.
            const std::size_t at = below(input.size() + 1);
            switch (below(8)) {
                case 0:
                    if (at < input.size()) input[at] = static_cast<char>(input[at] ^ (1 << below(8)));
                    break;
                case 1:
                    if (at < input.size()) input[at] = static_cast<char>(below(256));
                    break;
                case 2:
                    input.insert(at, 1, static_cast<char>(below(256)));
                    break;
                case 3:
                    input.erase(at, below(8));
                    break;
                case 4:
                    // The position is at most the size, so this only cuts the tail.
                    input.resize(at);
                    break;
                case 5:
                    // substr makes a separate string of up to 15 bytes, so insert does not read
                    // from the text it is shifting.
                    input.insert(at, input.substr(below(input.size() + 1), below(16)));
                    break;
                case 6:
                    // Joined protobuf messages parse as one merged message, so this reaches
                    // repeated fields and merging.
                    input += _seeds[below(_seeds.size())];
                    break;
                default: {
                    static const char* const specials[] = {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01",
                                                           "\x80",
                                                           "\x0b",
                                                           "\x0c",
                                                           "\x0a\x7f",
                                                           "\x00",
                                                           "\x07"};
                    // The 7 must match the number of entries above; a larger limit would read past
                    // the array.
                    input.insert(at, specials[below(7)]);
                    break;
                }
            }
        }
        return input;
    }

    // Empty text means no inconsistency, which includes a parse refused with a reason.
    std::string check(const MessageDescriptor& type, const std::string& input) {
        const std::shared_ptr<Message> message = type.CreateMessage();
        std::string error;
        if (!message->TryMergeFrom(input, &error)) {
            if (error.empty()) return type.FullName() + ": failed parse without a reason";
            return {};
        }
        ++_accepted;
        const std::string bytes = message->SerializeToString();
        if (static_cast<std::size_t>(message->CalculateSize()) != bytes.size())
            return type.FullName() + ": size mismatch";
        const std::shared_ptr<Message> again = type.CreateMessage();
        if (!again->TryMergeFrom(bytes, &error))
            return type.FullName() + ": own bytes do not parse: " + error;
        if (!again->Equals(*message) || again->GetHashCode() != message->GetHashCode())
            return type.FullName() + ": reparse differs";
        // Compared with the first write and not with the input, because one content has several
        // encodings, such as a varint padded with extra bytes.
        if (again->SerializeToString() != bytes) return type.FullName() + ": second write differs";
        if (!message->Clone()->Equals(*message)) return type.FullName() + ": clone differs";
        (void)message->ToString();
        const std::string document = message->ToStorageJson().dump();
        const std::shared_ptr<Message> loaded = type.CreateMessage();
        if (!loaded->TryReadStorageJson(nlohmann::ordered_json::parse(document), &error))
            return type.FullName() + ": storage form does not read back: " + error;
        // The documents are compared, not the messages: the storage form drops unknown fields, so
        // the loaded message may rightly differ from the parsed one.
        if (loaded->ToStorageJson().dump() != document) return type.FullName() + ": storage form changed";
        return {};
    }

    std::vector<std::string> _seeds;
    std::vector<const MessageDescriptor*> _types;
    std::mt19937 _random;
    int _accepted = 0;
};

}  // namespace platform::proto::oracle
