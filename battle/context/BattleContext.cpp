/*
 * Builds the state one battle runs on and gives the rules logging, configuration access and robot
 * lookup. The constructor first replaces a null battle or record, then ties both random sources to
 * the record, so later code can dereference either without a check. Log lines take their frame
 * number from that same record.
 */
#include "battle/context/BattleContext.h"

#include <utility>

#include "battle/common/BattleCardSharing.h"
#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace {

std::shared_ptr<::DIDadezazev::Battle::Battle> ensure_battle(
    std::shared_ptr<::DIDadezazev::Battle::Battle> battle) {
    if (battle) return battle;
    Logger::Error("BattleContext: battle was null, an empty battle is used");
    return std::make_shared<::DIDadezazev::Battle::Battle>();
}

std::shared_ptr<Protocol::GameRecord> ensure_game_record(std::shared_ptr<Protocol::GameRecord> record) {
    if (!record) {
        Logger::Error("BattleContext: game record was null, an empty record is used");
        record = std::make_shared<Protocol::GameRecord>();
    }
    // Filled in on the caller's own record, not a copy; data already present is kept, so its draw
    // sequence continues.
    if (!record->DropTreatureChestRandomData)
        record->DropTreatureChestRandomData = std::make_shared<Protocol::RandomData>();
    return record;
}

}  // namespace

// Members initialise in the header's declaration order, so GameRecord must stay declared above
// BattleRandom and TreasureChestRandom, which are built from it.
BattleContext::BattleContext(std::shared_ptr<const IConfigSource> config_manager,
                             std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
                             std::shared_ptr<::DIDadezazev::Battle::Battle> battle,
                             std::shared_ptr<Protocol::GameRecord> game_reward)
    : ConfigManager(std::move(config_manager)),
      TreasureChestOpener(std::move(treasure_chest_opener)),
      Battle(ensure_battle(std::move(battle))),
      GameRecord(ensure_game_record(std::move(game_reward))),
      BattleRandom(GameRecord),
      TreasureChestRandom(GameRecord->DropTreatureChestRandomData) {
    ShareCurrentCards(*Battle);
}

std::string BattleContext::frame_line(std::string_view content) const {
    return platform::text::Format("[{0}] {1}", GameRecord->FrameCount, content);
}

void BattleContext::AddEventLog(std::string_view content) {
    if (OnEventLog.HasSubscriber()) OnEventLog.Invoke(frame_line(content));
}

void BattleContext::AddInfoLog(std::string_view content) {
    if (OnInfoLog.HasSubscriber()) OnInfoLog.Invoke(frame_line(content));
}

// The pointer handed out is borrowed from ConfigManager and is null on failure. The error reaches
// the Logger even when the event log has no subscriber.
bool BattleContext::TryGetConfigManager(std::string_view reader, const IConfigSource*& config_manager) {
    config_manager = ConfigManager.get();
    if (config_manager) return true;
    const std::string line = platform::text::Format("{0} error, the battle has no configuration", reader);
    Logger::Error(line);
    AddEventLog(line);
    return false;
}

// An id without a robot is ignored.
void BattleContext::RemoveAI(std::int32_t battle_player_id) {
    AIDict.erase(battle_player_id);
}

bool BattleContext::IsAI(std::int32_t battle_player_id) const {
    return AIDict.contains(battle_player_id);
}

}  // namespace DIDadezazev::Battle
