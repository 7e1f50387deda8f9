#include <memory>
#include <string>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/MessageClasses.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/proto/Message.h"
#include "platform/proto/MessageParser.h"

namespace DIDadezazev::Fuzz {

using platform::proto::Message;

// A parsed message must survive its own encoding: the second parse equals the first (unknown
// fields included), the encoding is stable, and a copy equals and hashes like the original.
void RunMessageRoundTrip(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto& classes = MessageClasses();
    const platform::proto::MessageDescriptor& type = *classes[input.Choose(classes.size())];
    const auto body = input.Rest();
    std::shared_ptr<Message> first;
    if (!type.Parser().TryParseFrom(body, first)) return;
    const std::string& name = type.ClassFullName();
    const std::string written = first->SerializeToString();
    std::shared_ptr<Message> second;
    std::string error;
    const std::span<const std::uint8_t> written_bytes(reinterpret_cast<const std::uint8_t*>(written.data()),
                                                      written.size());
    if (!Check(type.Parser().TryParseFrom(written_bytes, second, &error), "a written message parses",
               name + ": " + error))
        return;
    Check(second->Equals(*first), "the parse of the written message equals the first parse",
          name + "\nfirst:  " + first->ToString() + "\nsecond: " + second->ToString());
    Check(second->UnknownFields() == first->UnknownFields(), "unknown fields survive the round trip", name);
    Check(second->SerializeToString() == written, "writing the second parse gives the same bytes", name);
    Check(second->GetHashCode() == first->GetHashCode(), "equal messages hash alike", name);
    const std::shared_ptr<Message> copy = first->Clone();
    Check(copy->Equals(*first) && copy->SerializeToString() == written, "a copy equals the original", name);
    // The log form must not fail on any content.
    (void)first->ToString();
}

}  // namespace DIDadezazev::Fuzz
