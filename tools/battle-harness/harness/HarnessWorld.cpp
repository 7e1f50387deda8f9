#include "tools/battle-harness/harness/HarnessWorld.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "battle/core/BattleExtension.h"
#include "battle/random/CommonRandom.h"
#include "framework/config/ConfigRegistry.h"
#include "platform/engine/system/Log.h"

namespace DIDadezazev::BattleHarness {
namespace {

bool is_deck_type(Common::ResourceType type) {
    return type == Common::ResourceType_Tower || type == Common::ResourceType_Producer ||
           type == Common::ResourceType_Conversion || type == Common::ResourceType_Gobble;
}

}  // namespace

bool HarnessWorld::TryLoad(const std::string& assets_dir, std::string& error) {
    _source->Load(*ConfigRegistry::CreateFull(),
                  [&assets_dir](const std::string& path) -> std::optional<std::string> {
                      std::ifstream file(assets_dir + "/" + path + ".json");
                      if (!file) return std::nullopt;
                      std::ostringstream text;
                      text << file.rdbuf();
                      return text.str();
                  });
    if (!_source->SingleConfig<TarvaneConfig>()) {
        error = "no game settings under " + assets_dir + "/Config";
        return false;
    }
    return true;
}

platform::fix64::Fix64 HarnessWorld::FrameSeconds() const {
    using platform::fix64::Fix64;
    const auto game = _source->SingleConfig<TarvaneConfig>();
    const std::int32_t millisecond =
        game && game->LogicFrameMillisecond > 0 ? game->LogicFrameMillisecond : 50;
    return Fix64(millisecond) / Fix64(1000);
}

std::shared_ptr<Common::PlayerData> HarnessWorld::PlayerData(const std::string& id) const {
    auto data = std::make_shared<Common::PlayerData>();
    data->InfoData = std::make_shared<Common::PlayerInfoData>();
    data->InfoData->Id = id;
    data->InfoData->Nickname = "robot_" + id;
    data->BattleData = std::make_shared<Common::BattleData>();
    auto group = std::make_shared<Common::PrepareGroup>();
    for (const auto& row : _source->ConfigList<TarvaneResourceConfig>()) {
        const auto type = static_cast<Common::ResourceType>(row->Type);
        if (!is_deck_type(type) || row->CardWeight <= 0) continue;
        std::shared_ptr<Common::PrepareData> prepare;
        if (!group->PrepareDict.TryGetValue(type, prepare)) {
            prepare = std::make_shared<Common::PrepareData>();
            prepare->Type = type;
            group->PrepareDict.Set(type, prepare);
        }
        auto cell = std::make_shared<Common::PrepareCellData>();
        cell->ReferenceId = row->ID;
        prepare->CellDict.Set(prepare->CellDict.Count(), cell);
        auto resource = std::make_shared<Common::ResourceData>();
        resource->Id = row->ID;
        resource->Level = row->BaseLevel > 0 ? row->BaseLevel : 1;
        resource->Unlock = true;
        data->ResourceDict.Set(row->ID, resource);
    }
    data->PrepareGroupDict.Set(data->ActivePrepareGroupId, group);
    return data;
}

std::shared_ptr<Battle::BattleContext> HarnessWorld::Create(std::int32_t level_id, std::int32_t seed,
                                                            std::string& error) const {
    const auto level = _source->Config<TarvaneBattleLevelConfig>(level_id);
    if (!level) {
        error = "no level " + std::to_string(level_id);
        return nullptr;
    }
    const auto map = _source->Config<TarvaneBattleMapConfig>(level->BattleMapID);
    if (!map) {
        error = "no map " + std::to_string(level->BattleMapID) + " for level " + std::to_string(level_id);
        return nullptr;
    }
    Battle::BattleExtension::PlayerDataList players{PlayerData("harness_a")};
    if (level->Type == Common::LevelType_PVP) players.push_back(PlayerData("harness_b"));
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
