#pragma once

#include <cstdint>
#include <vector>

#include "framework/config/IConfigSource.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"

namespace DIDadezazev {

// What a chest can hold, as the detail window lists it: entries {resource id, count, flag}; in the
// random list flag 1 marks a card the chest gives for certain.
class ChestPreview {
public:
    // Nested chests deeper than this are not opened, as the server's own chest filling does.
    static constexpr std::int32_t MaxNestingDepth = 10;
    static constexpr std::int32_t CertainChance = 10000;
    static constexpr std::int32_t CertainCardIdFrom = 10000;

    static void Preview(const TarvaneTreasureChestConfig& chest, std::int32_t reward_multiple,
                        const IConfigSource& config_manager, std::vector<IntV3>& certain_list,
                        std::vector<IntV3>& random_list);
    // Adds each source entry's count to the first target entry of the same id, else appends it.
    static void MergeList(std::vector<IntV3>& target, const std::vector<IntV3>& source);

private:
    static void preview(const TarvaneTreasureChestConfig& chest, std::int32_t reward_multiple,
                        std::int32_t depth, const IConfigSource& config_manager,
                        std::vector<IntV3>& certain_list, std::vector<IntV3>& random_list);
};

}  // namespace DIDadezazev
