/*
 * Starts a PVE battle without passing through the lobby. PveBattleEntry polls until start-up and
 * scene loading are over, then calls TryEnterPveBattle once; that builds the battle context,
 * stores it in the shared battle data and requests the battle scene. From then on Driver looks for
 * the running battle, and the optional robot is switched on when it appears.
 */
#include "app/startup/PveBattleEntry.h"

#include <memory>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/ConfigRecords.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseLoadingScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "progression/FullDeckPlayer.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev {

namespace {

constexpr const char* kBattleScenePath = "Prefab/Tarvane/Scene/TarvaneBattleScene";

}  // namespace

// Every failure sets error and returns before the shared data is touched, so a refused level
// leaves the previous record as it was. True means that the scene load was requested, not that the
// battle is already running.
bool TryEnterPveBattle(Framework& framework, std::int32_t level_id, std::string& error) {
    ConfigManager* config = framework.ConfigManager();
    DIDadezazev::SceneManager* scenes = framework.SceneManager();
    DIDadezazev::ShareDataManager* share = framework.ShareDataManager();
    if (config == nullptr || scenes == nullptr || share == nullptr) {
        error = "the framework has not started";
        return false;
    }
    // The tables live as long as the configuration module, which outlives every battle: the battle
    // refers to them without owning them.
    const std::shared_ptr<const Battle::IConfigSource> source(std::shared_ptr<const void>(),
                                                              &config->Tables());
    // The source pointer has an empty owner: it reaches the tables, but copies of it keep nothing
    // alive.
    const auto level = source->Config<TarvaneBattleLevelConfig>(level_id);
    if (!level || level->Type != Common::LevelType_PVE) {
        error = "level " + std::to_string(level_id) + " is not a PVE level";
        return false;
    }
    const auto map = source->Config<TarvaneBattleMapConfig>(level->BattleMapID);
    if (!map) {
        error = "level " + std::to_string(level_id) + " has no map";
        return false;
    }
    // Gathers the builder's messages, each followed by "; ", for use in the error text if no
    // context comes back.
    std::string log;
    auto context = Battle::BattleExtension::GenerateBattleContext(
        source, Progression::TreasureExtension::BattleDropOpener(), *map, *level,
        {Progression::MakeFullDeckPlayer(*source, "local_player", "Player")},
        [&log](const std::string& line) { log += line + "; "; });
    if (!context) {
        error = "level " + std::to_string(level_id) + " makes no battle: " + log;
        return false;
    }
    // The context outlives this function while the log callback refers to a local string, so no
    // handler may stay attached past this point.
    context->OnEventLog.Clear();
    // The id must match the one given to MakeFullDeckPlayer above, or the player is not found.
    const auto player = Battle::BattleExtension::FindPlayer(*context->Battle, std::string("local_player"));
    if (!player || !player->InfoData) {
        error = "the battle has no local player";
        return false;
    }
    // The record is filled before the load is requested, so that the scene finds the context,
    // player id and camp in place.
    auto data = share->Data<BattleShareData>();
    data->SetBattleContext(context);
    data->SetBattlePlayerID(player->InfoData->BattlePlayerId);
    data->SetBattlePlayerCamp(player->InfoData->BattleCamp);
    scenes->StartLoadScene<TarvaneBattleScene>(kBattleScenePath);
    return true;
}

// Follows the whole chain afresh on each call instead of caching it, since the current scene can
// change. The cast yields null while another scene is current, and a driver without a context
// counts as not started.
BattleManager* PveBattleEntry::Driver() const {
    Framework* framework = GameRoot ? GameRoot->Framework() : nullptr;
    DIDadezazev::SceneManager* scenes = framework ? framework->SceneManager() : nullptr;
    auto* scene = scenes ? dynamic_cast<TarvaneBattleScene*>(scenes->CurrentScene()) : nullptr;
    BattleManager* driver = scene ? scene->BattleManager() : nullptr;
    return driver && driver->Context ? driver : nullptr;
}

void PveBattleEntry::Update(float) {
    if (_entered) {
        BattleManager* driver = Driver();
        if (driver == nullptr) return;
        // The flag limits the switch to one attempt, made in the first frame that has a driver.
        if (WithRobot && !_robot_started) {
            const auto& player = driver->BattlePlayer();
            if (player && player->InfoData) driver->ChangeAI(player->InfoData->BattleCamp, true);
            _robot_started = true;
        }
        return;
    }
    if (GameRoot == nullptr || !GameRoot->InitGameRoutine().Done()) return;
    Framework* framework = GameRoot->Framework();
    if (framework == nullptr || framework->SceneManager() == nullptr ||
        framework->SceneManager()->IsLoading())
        return;
    // Set before the attempt, so a level that cannot be played logs one error instead of one per
    // frame.
    _entered = true;
    std::string error;
    if (TryEnterPveBattle(*framework, LevelId, error))
        Logger::Log("tarvane: PVE battle of level " + std::to_string(LevelId));
    else
        Logger::Error("tarvane: no PVE battle: " + error);
}

}  // namespace DIDadezazev
