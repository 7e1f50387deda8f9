#pragma once

#include <vector>

#include "platform/proto/Descriptor.h"

namespace DIDadezazev::Fuzz {

// The requests a client can put to the in-process host: every C2S_ class, and the servers' own
// B2L_/L2B_ messages (which the host must not take from a client), in MessageClasses order.
const std::vector<const platform::proto::MessageDescriptor*>& HostRequestClasses();
bool IsServerToServer(const platform::proto::MessageDescriptor& type);
// The index in HostRequestClasses, or -1.
int HostRequestIndex(const platform::proto::MessageDescriptor& type);

}  // namespace DIDadezazev::Fuzz
