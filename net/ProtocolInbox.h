#pragma once

#include "net/ProtocolWaitData.h"

namespace DIDadezazev {

class Framework;

// What an in-process server needs of the message dispatcher it is attached under: where its
// replies go, how long a request waits, and the framework. The server ranks below the dispatcher,
// which holds it, so it knows the dispatcher by this face alone.
class IProtocolInbox {
public:
    virtual ~IProtocolInbox() = default;
    // Any thread: queues an already parsed message for the client.
    virtual void OnReceivedProtocol(ProtocolPtr protocol) = 0;
    // Seconds a request waits for its reply.
    virtual float ReplyWaitSeconds() const = 0;
    virtual DIDadezazev::Framework* Framework() const = 0;
};

}  // namespace DIDadezazev
