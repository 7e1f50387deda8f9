#pragma once

#include <functional>
#include <memory>

#include "platform/proto/Message.h"

namespace DIDadezazev {

using ProtocolPtr = std::shared_ptr<platform::proto::Message>;
// A message class is named by its descriptor, one per generated class.
using ProtocolType = const platform::proto::MessageDescriptor*;
using ProtocolCallback = std::function<void(const ProtocolPtr&)>;

// One pending request: the callbacks of its reply or its time-out.
struct ProtocolWaitData {
    ProtocolCallback OnSuccess;
    std::function<void()> OnFailed;
    float EscapeTime = 0.0f;  // seconds
    ProtocolPtr ReceivedProtocol;
    // Runs when a later request for the same reply takes this waiter's place; it gives back what
    // the request took (the waiting block), since neither callback will ever run.
    std::function<void()> OnReplaced;
};

}  // namespace DIDadezazev
