/*
 * Fills a map record through the message's own TryReadStorageJson, turning a non-object or a
 * failed read into a ConfigReadError.
 */
#include "framework/config/BattleMapConfigReader.h"

#include <string>

#include "framework/config/ConfigReadError.h"

namespace DIDadezazev::Battle {

void ReadConfigRecord(const nlohmann::ordered_json& json, BattleMap& record) {
    std::string error;
    if (!json.is_object()) throw ConfigReadError("a map record must be an object");
    if (!record.TryReadStorageJson(json, &error)) throw ConfigReadError(error);
}

}  // namespace DIDadezazev::Battle
