#pragma once

#include <nlohmann/json.hpp>

#include "schemas/Battle.msg.h"

// Declared in the message's own namespace so that the registry's generic reader finds it.
namespace DIDadezazev::Battle {

// Fills a map record from the battle-map table, which holds its records in the message JSON form
// (property names, raw Fix64 integers). Throws ConfigReadError when the object does not fit.
void ReadConfigRecord(const nlohmann::ordered_json& json, BattleMap& record);

}  // namespace DIDadezazev::Battle
