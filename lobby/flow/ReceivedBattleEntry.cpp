/*
 * Prepares a battle received from the server for play. It finds the logged-in player in the
 * battle, builds the battle context, stores context and player in the shared battle data and then
 * starts loading the scene. All checks come before the first write, so a refused battle leaves the
 * shared data untouched.
 */
#include "lobby/flow/ReceivedBattleEntry.h"

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "framework/config/ConfigManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "lobby/scene/LobbySceneLoader.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev {

bool TryEnterReceivedBattle(Framework& framework, std::shared_ptr<Battle::Battle> battle,
                            std::shared_ptr<Protocol::GameRecord> game_record, std::string& error) {
    ConfigManager* config = framework.ConfigManager();
    ShareDataManager* share = framework.ShareDataManager();
    if (config == nullptr || share == nullptr || !battle) {
        error = "no battle or no framework";
        return false;
    }
    const auto player_data = share->Data<CommonShareData>()->PlayerData();
    // Without player data the id is empty and the lookup below decides the outcome.
    const std::string player_id =
        player_data && player_data->InfoData ? player_data->InfoData->Id : std::string();
    const auto player = Battle::BattleExtension::FindPlayer(*battle, player_id);
    // The player's info is needed further down for the battle id and the camp, so a player without
    // it is refused too.
    if (!player || !player->InfoData) {
        error = "the battle has no player " + player_id;
        return false;
    }
    // The tables outlive every battle (the configuration module lives as long as the game).
    const std::shared_ptr<const Battle::IConfigSource> source(std::shared_ptr<const void>(),
                                                              &config->Tables());
    // The source pointer has no owner, so releasing the context does not free the tables. The
    // battle is moved only now, after the lookup has read it.
    auto context =
        std::make_shared<Battle::BattleContext>(source, Progression::TreasureExtension::BattleDropOpener(),
                                                std::move(battle), std::move(game_record));
    auto data = share->Data<BattleShareData>();
    // Clears the previous battle's result, which would otherwise still be there when the new
    // battle starts.
    data->SetBattleResult(nullptr);
    data->SetBattleContext(context);
    data->SetBattlePlayerID(player->InfoData->BattlePlayerId);
    data->SetBattlePlayerCamp(player->InfoData->BattleCamp);
    // Loading comes last so that the scene finds the context, player id and camp already set.
    LobbySceneLoader::LoadBattleScene(framework);
    return true;
}

}  // namespace DIDadezazev
