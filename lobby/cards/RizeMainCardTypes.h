#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

class RizeMainPrepareCellContainer;

// The card kinds of the card tab; the numbers are the resource types.
enum class RizeMainCardTabType : std::int32_t { Producer = 2, Tower = 3 };
const char* RizeMainCardTabTypeName(RizeMainCardTabType type);

// The card tab's record of one resource type.
struct RizeMainCardTabData {
    std::vector<std::shared_ptr<const TarvaneResourceConfig>> ResourceConfigList;
    // The player's own record inside the active deck, not a copy.
    std::shared_ptr<Common::PrepareData> PrepareData;
    RizeMainPrepareCellContainer* PrepareContainer = nullptr;
    std::int32_t MaxPrepareSeatCount = 0;
};

}  // namespace DIDadezazev
