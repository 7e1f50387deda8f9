/*
 * Flattens a chest row and the chests nested in it into a list of certain rewards and a list of
 * possible ones. Preview clears both outputs and starts the recursion at depth 0; each nested
 * chest fills lists of its own, which are then merged into its parent's by resource id. Counts
 * multiply on the way down and add up on the way back, both with saturating arithmetic.
 */
#include "lobby/shop/ChestPreview.h"

#include <string>

#include "framework/core/Logger.h"
#include "progression/SaturatingMath.h"

namespace DIDadezazev {

void ChestPreview::Preview(const TarvaneTreasureChestConfig& chest, std::int32_t reward_multiple,
                           const IConfigSource& config_manager, std::vector<IntV3>& certain_list,
                           std::vector<IntV3>& random_list) {
    certain_list.clear();
    random_list.clear();
    preview(chest, reward_multiple, 0, config_manager, certain_list, random_list);
}

// Only V2 is summed; the target entry keeps its own V3. Merging {5, 3, 0} into {5, 2, 1} gives {5,
// 5, 1}. Repeated ids within the source collapse too, because appended entries are searched as
// well.
void ChestPreview::MergeList(std::vector<IntV3>& target, const std::vector<IntV3>& source) {
    for (const IntV3& entry : source) {
        bool merged = false;
        for (IntV3& existing : target)
            if (existing.V1 == entry.V1) {
                existing.V2 = Progression::SaturatingMath::Add(existing.V2, entry.V2);
                merged = true;
                break;
            }
        if (!merged) target.push_back(entry);
    }
}

void ChestPreview::preview(const TarvaneTreasureChestConfig& chest, std::int32_t reward_multiple,
                           std::int32_t depth, const IConfigSource& config_manager,
                           std::vector<IntV3>& certain_list, std::vector<IntV3>& random_list) {
    // Depths 0 to 9 are listed, the outermost chest being 0. The limit also ends the recursion for
    // a chest that contains itself.
    if (depth >= MaxNestingDepth) {
        Logger::Error("ChestPreview: chest " + std::to_string(chest.ID) + " nests deeper than " +
                      std::to_string(MaxNestingDepth) + " levels, the rest is not shown");
        return;
    }
    // With RandomType 0 no entry counts as certain, whatever its V3. Such entries are pushed
    // unmerged, so equal ids stay separate rows until a parent chest merges this list.
    const bool weight = chest.RandomType == 0;
    for (const IntV4& entry : chest.RewardList) {
        const std::int32_t count = Progression::SaturatingMath::Multiply(entry.V2, reward_multiple);
        // A non-zero V4 makes V1 a chest id instead of a resource id.
        if (entry.V4 != 0) {
            const auto nested = config_manager.Config<TarvaneTreasureChestConfig>(entry.V1);
            if (!nested) {
                Logger::Error("ChestPreview: nested chest " + std::to_string(entry.V1) + " of chest " +
                              std::to_string(chest.ID) + " has no row");
                continue;
            }
            std::vector<IntV3> nested_certain;
            std::vector<IntV3> nested_random;
            // The multiplied count becomes the nested multiplier: two nested chests that each hold
            // 3 of an item list it as 6.
            preview(*nested, count, depth + 1, config_manager, nested_certain, nested_random);
            MergeList(certain_list, nested_certain);
            MergeList(random_list, nested_random);
            continue;
        }
        IntV3 item{entry.V1, count, 0};
        if (weight) {
            random_list.push_back(item);
        } else if (entry.V3 < CertainChance) {
            // Below 10000 the reward is only possible. From 10000 on it is certain, and the id
            // picks the list: id 1 goes to the certain list, id 10001 to the random list with flag
            // 1.
            MergeList(random_list, {item});
        } else if (entry.V1 < CertainCardIdFrom) {
            MergeList(certain_list, {item});
        } else {
            item.V3 = 1;
            MergeList(random_list, {item});
        }
    }
}

}  // namespace DIDadezazev
