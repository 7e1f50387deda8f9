#pragma once

#include <memory>
#include <vector>

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// The battle rules as operations over the records of one battle, one header per concern beside
// its definitions. Rules never throw for expected failures: they write an event-log line through
// the context and return false.
namespace BattleExtension {

using Fix64 = platform::fix64::Fix64;
using PlayerPtr = std::shared_ptr<BattlePlayer>;
using UnitPtr = std::shared_ptr<BattleUnit>;
using LocationPtr = std::shared_ptr<BattleFixedLocation>;
using LocationGroupPtr = std::shared_ptr<BattleFixedLocationGroup>;
using UnitList = std::vector<UnitPtr>;

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
