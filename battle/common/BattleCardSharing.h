#pragma once

#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// A hand card is its pool card itself, which the wire form does not carry: in a battle read from
// bytes each hand card gets its equal pool card back in its place, so a draw that counts on the
// pool card shows in the hand as in the battle it was copied from. A hand card already shared
// stays; among equal pool cards the first is taken.
void ShareCurrentCards(const Battle& battle);

}  // namespace DIDadezazev::Battle
