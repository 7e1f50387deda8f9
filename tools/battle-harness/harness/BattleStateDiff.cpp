/*
 * Renders a battle state as JSON text and lists the fields in which two such texts differ. Both
 * texts are flattened to one level of path and value, so nested states compare as plain key
 * lookups.
 */
#include "tools/battle-harness/harness/BattleStateDiff.h"

#include <nlohmann/json.hpp>

#include "battle/context/BattleContext.h"

namespace DIDadezazev::BattleHarness {
namespace {

using Json = nlohmann::ordered_json;

// Flattening turns {"a":{"b":3}} into "/a/b": 3. Text that is not JSON becomes a single field, so
// it still shows up as a difference instead of throwing.
Json flat(const std::string& text) {
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return Json{{"/unparsed", text}};
    return parsed.flatten();
}

}  // namespace

std::string StateText(const Battle::BattleContext& context) {
    Json state;
    state["battle"] = context.Battle ? Json::parse(context.Battle->ToString(), nullptr, false) : Json();
    // Without a record the three fields are left out, and a diff shows them as absent.
    if (const auto& record = context.GameRecord) {
        state["frame_count"] = record->FrameCount;
        state["random_times"] = record->RandomTimes;
        state["chest_random_times"] =
            record->DropTreatureChestRandomData ? record->DropTreatureChestRandomData->Times : 0;
    }
    return state.dump();
}

std::vector<std::string> DiffStateTexts(const std::string& left, const std::string& right,
                                        std::size_t max_lines) {
    const Json a = flat(left);
    const Json b = flat(right);
    std::vector<std::string> lines;
    std::size_t total = 0;
    const auto add = [&](const std::string& path, const std::string& from, const std::string& to) {
        // Counts past the cap as well, for the closing line: 45 differences with a cap of 40 give
        // 40 lines and then "5 more".
        if (++total <= max_lines) lines.push_back(path + ": " + from + " -> " + to);
    };
    // List elements are matched by index, so one inserted at the front can make the later ones
    // differ too.
    for (const auto& [path, value] : a.items()) {
        if (!b.contains(path))
            add(path, value.dump(), "(absent)");
        else if (b[path] != value)
            add(path, value.dump(), b[path].dump());
    }
    for (const auto& [path, value] : b.items())
        if (!a.contains(path)) add(path, "(absent)", value.dump());
    if (total > max_lines)
        lines.push_back("... " + std::to_string(total - max_lines) + " more differing fields");
    return lines;
}

}  // namespace DIDadezazev::BattleHarness
