/*
 * Loads the configuration tables through a file-reading callback and builds battles from them.
 * TryLoad has to succeed before the other methods are of use, since they look up their rows in the
 * shared table source it fills. The short form of Create picks full-deck players by the level's
 * type and hands over to the long form, which resolves level and map and generates the context.
 */
#include "tools/battle-harness/harness/HarnessWorld.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "battle/core/BattleExtensionCreate.h"
#include "battle/random/CommonRandom.h"
#include "framework/config/records/ConfigRegistry.h"
#include "platform/engine/system/Log.h"
#include "progression/FullDeckPlayer.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev::BattleHarness {
namespace {

// An unopenable file gives no value, while an empty file gives an empty string. The loader
// callback relies on the difference: only a missing table is replaced by an empty object before
// merging.
std::optional<std::string> file_text(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rows of extra added to the table base by id, a row of an equal id taking the place of the
// shipped one.
bool try_merge_rows(const std::string& base, const std::string& extra, std::string& merged) {
    // The false argument turns parse exceptions off, so bad text comes back as a discarded value
    // that the next check catches. The ordered type keeps the shipped rows in their places and
    // puts new ids at the end: rows 1 and 2 merged with rows 2 and 3 give 1, the new 2, then 3. A
    // row is replaced whole, not field by field.
    auto table = nlohmann::ordered_json::parse(base, nullptr, false);
    const auto rows = nlohmann::ordered_json::parse(extra, nullptr, false);
    if (table.is_discarded() || rows.is_discarded() || !table.is_object() || !rows.is_object()) return false;
    for (const auto& [id, row] : rows.items())
        table[id] = row;
    merged = table.dump();
    return true;
}

}  // namespace

bool HarnessWorld::TryLoad(const std::string& assets_dir, std::string& error,
                           const std::string& overlay_dir) {
    // The callback can only return table text, so a merge failure is carried out of the load in
    // this variable. If several tables fail, the last one is reported.
    std::string overlay_error;
    _source->Load(*ConfigRegistry::CreateFull(), [&](const std::string& path) -> std::optional<std::string> {
        auto text = file_text(assets_dir + "/" + path + ".json");
        if (overlay_dir.empty()) return text;
        const auto extra = file_text(overlay_dir + "/" + path + ".json");
        if (!extra) return text;
        std::string merged;
        // A table present only in the overlay is merged into an empty object, so an overlay can
        // bring in a table that the assets folder lacks.
        if (!try_merge_rows(text.value_or("{}"), *extra, merged)) {
            overlay_error = "overlay table " + path + " does not parse";
            return text;
        }
        return merged;
    });
    if (!overlay_error.empty()) {
        error = overlay_error;
        return false;
    }
    if (!_source->SingleConfig<TarvaneConfig>()) {
        error = "no game settings under " + assets_dir + "/Config";
        return false;
    }
    return true;
}

std::shared_ptr<const Battle::BattleTreasureChestOpener> HarnessWorld::ChestOpener() const {
    return Progression::TreasureExtension::BattleDropOpener();
}

platform::fix64::Fix64 HarnessWorld::FrameSeconds() const {
    using platform::fix64::Fix64;
    const auto game = _source->SingleConfig<TarvaneConfig>();
    // Missing settings or a length of zero or less fall back to 50 ms, which the fixed-point
    // division turns into 0.05 seconds.
    const std::int32_t millisecond =
        game && game->LogicFrameMillisecond > 0 ? game->LogicFrameMillisecond : 50;
    return Fix64(millisecond) / Fix64(1000);
}

std::shared_ptr<Common::PlayerData> HarnessWorld::PlayerData(const std::string& id) const {
    return Progression::MakeFullDeckPlayer(*_source, id, "robot_" + id);
}

std::shared_ptr<Battle::BattleContext> HarnessWorld::Create(std::int32_t level_id, std::int32_t seed,
                                                            std::string& error) const {
    Battle::BattleExtension::PlayerDataList players{PlayerData("harness_a")};
    const auto level = _source->Config<TarvaneBattleLevelConfig>(level_id);
    // An unknown level is not reported here; the call below looks it up again and gives the
    // reason.
    if (level && level->Type == Common::LevelType_PVP) players.push_back(PlayerData("harness_b"));
    return Create(level_id, seed, players, error);
}

std::shared_ptr<Battle::BattleContext> HarnessWorld::Create(
    std::int32_t level_id, std::int32_t seed, const Battle::BattleExtension::PlayerDataList& players,
    std::string& error) const {
    const auto level = _source->Config<TarvaneBattleLevelConfig>(level_id);
    if (!level) {
        error = "no level " + std::to_string(level_id);
        return nullptr;
    }
    const auto map = _source->Config<TarvaneBattleMapConfig>(level->MapID);
    if (!map) {
        error = "no map " + std::to_string(level->MapID) + " for level " + std::to_string(level_id);
        return nullptr;
    }
    Battle::CommonRandom seeds(seed, 0);
    std::string log;
    auto context = Battle::BattleExtension::GenerateBattleContext(
        _source, ChestOpener(), *map, *level, players, seeds,
        [&log](const std::string& line) { log += line + "\n"; });
    if (!context) {
        error = "level " + std::to_string(level_id) + " makes no battle:\n" + log;
        return nullptr;
    }
    // The creation log's sink dies with this call; the harness runs battles without log lines,
    // as the battle server does, so no frame pays for formatting them.
    context->OnEventLog.Clear();
    return context;
}

}  // namespace DIDadezazev::BattleHarness
