#pragma once

#include <vector>

#include "platform/proto/Descriptor.h"

namespace DIDadezazev::Fuzz {

// Every generated message class of the game's schemas, nested classes included, in the order
// of their full class names (stable while no class is added or renamed): the first byte of a
// message input picks one.
const std::vector<const platform::proto::MessageDescriptor*>& MessageClasses();
// The index of the class in that list, or -1.
int MessageClassIndex(const platform::proto::MessageDescriptor& type);

}  // namespace DIDadezazev::Fuzz
