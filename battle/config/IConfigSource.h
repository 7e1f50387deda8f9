#pragma once

#include "framework/config/IConfigSource.h"

namespace DIDadezazev::Battle {

// The battle rules read the same configuration-source interface as the rest of the game.
using IConfigSource = DIDadezazev::IConfigSource;

}  // namespace DIDadezazev::Battle
