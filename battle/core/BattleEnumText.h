#pragma once

#include <string>

#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// The short member name of a schema enumeration value, as log lines write it (`SoldierCamp1`);
// the descriptor is found next to the enumeration, whichever schema it belongs to.
template <class E>
std::string EnumText(E value) {
    return ProtoEnumDescriptor(value).DisplayNameOf(static_cast<std::int32_t>(value));
}

}  // namespace DIDadezazev::Battle
