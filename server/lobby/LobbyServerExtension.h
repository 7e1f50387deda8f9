#pragma once

#include <memory>

#include "schemas/Debug.msg.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "schemas/ServerProtocol.msg.h"
#include "schemas/Store.msg.h"
#include "server/ServerInterfaces.h"

namespace DIDadezazev::Battle {
class BattleContext;
class Battle;
class BattleLevel;
class BattlePlayer;
}  // namespace DIDadezazev::Battle

namespace DIDadezazev::Server {

// The lobby server's request rules. Each answers exactly one reply of the request's type (a
// failure carries only its result) and saves the client before a successful answer, except
// where a rule says it changes the record without saving.
class LobbyServerExtension {
public:
    using Context = ILobbyServerContext;
    template <class T>
    using Ptr = std::shared_ptr<T>;

    // Login and session.
    static void OnLogin(Context& context, const Ptr<Protocol::C2S_Login>& c2s,
                        const ClientCallback& callback = {});
    static void OnSyncTimestamp(Context& context, const Ptr<Protocol::C2S_SyncTimestamp>& c2s,
                                ILobbyClientContext& client);
    static void OnDebugTimestamp(Context& context, const Ptr<Protocol::C2S_DebugTimestamp>& c2s,
                                 ILobbyClientContext& client);
    static void OnSetInfoData(Context& context, const Ptr<Protocol::C2S_SetInfoData>& c2s,
                              ILobbyClientContext& client);
    static void OnUpdateGuide(Context& context, const Ptr<Protocol::C2S_UpdateGuide>& c2s,
                              ILobbyClientContext& client);
    static void OnDailyRefresh(Context& context, const Ptr<Protocol::C2S_DailyRefresh>& c2s,
                               ILobbyClientContext& client);
    static void OnHeartbeat(Context& context, const Ptr<Protocol::B2L_Heartbeat>& b2l,
                            IBattleServerSession& session);

    // Matching.
    static void OnMatchOperation(Context& context, const Ptr<Protocol::C2S_MatchOperation>& c2s,
                                 const ClientPtr& client, IBattleServerSession& session);
    static void RobotJoinMatchingPool(Context& context, const ClientPtr& robot,
                                      const std::shared_ptr<MatchingPool>& pool);
    static void OnMatchedSuccess(Context& context, IBattleServerSession& session,
                                 const std::shared_ptr<MatchingPool>& pool, const ClientPtr& client,
                                 const ClientPtr& matched_client);

    // PVP settlement.
    static void OnBattleResult(Context& context, const Ptr<Protocol::B2L_OnBattleResult>& b2l,
                               IBattleServerSession& session);
    static void OnRequireBattleResult(Context& context, const Ptr<Protocol::C2S_RequireBattleResult>& c2s,
                                      ILobbyClientContext& client);

    // PVE.
    static void OnEnterPVE(Context& context, const Ptr<Protocol::C2S_EnterPVE>& c2s,
                           ILobbyClientContext& client);
    static void OnExitPVE(Context& context, const Ptr<Protocol::C2S_ExitPVE>& c2s,
                          ILobbyClientContext& client);
    static void OnClaimPVEIdleReward(Context& context, const Ptr<Protocol::C2S_ClaimPVEIdleReward>& c2s,
                                     ILobbyClientContext& client);
    static std::shared_ptr<Battle::BattleContext> generate_pve_battle_context(Context& context,
                                                                              ILobbyClientContext& client);

    // Decks, upgrades and chests.
    static void OnUpdatePrepareCell(Context& context, const Ptr<Protocol::C2S_UpdatePrepareCell>& c2s,
                                    ILobbyClientContext& client);
    static void OnSetActivePrepareGroupID(Context& context,
                                          const Ptr<Protocol::C2S_SetActivePrepareGroupID>& c2s,
                                          ILobbyClientContext& client);
    static void OnUpgradeResource(Context& context, const Ptr<Protocol::C2S_UpgradeResource>& c2s,
                                  ILobbyClientContext& client);
    static void OnOpenPVETreasureChest(Context& context, const Ptr<Protocol::C2S_OpenPVETreasureChest>& c2s,
                                       ILobbyClientContext& client);
    static void OnOpenPVPTreasureChest(Context& context, const Ptr<Protocol::C2S_OpenPVPTreasureChest>& c2s,
                                       ILobbyClientContext& client);

    // Battle pass, VIP and medal road.
    static void PayUnlockBattlePassReward(Context& context,
                                          const Ptr<Protocol::C2S_PayUnlockBattlePassReward>& c2s,
                                          ILobbyClientContext& client);
    static void OnBattlePassClaimReward(Context& context, const Ptr<Protocol::C2S_BattlePassClaimReward>& c2s,
                                        ILobbyClientContext& client);
    static void OnUpdateVIPLevel(Context& context, const Ptr<Protocol::C2S_UpgradeVIPLevel>& c2s,
                                 ILobbyClientContext& client);
    static void OnClaimMapReward(Context& context, const Ptr<Protocol::C2S_ClaimMapReward>& c2s,
                                 ILobbyClientContext& client);

    // Shop, reward videos and diamond payments.
    static void OnPurchase(Context& context, const Ptr<Protocol::C2S_Purchase>& c2s,
                           ILobbyClientContext& client);
    static void OnShowRewardVideo(Context& context, const Ptr<Protocol::C2S_ShowRewardVideo>& c2s,
                                  ILobbyClientContext& client);
    static void OnDiamondPay(Context& context, const Ptr<Protocol::C2S_DiamondPay>& c2s,
                             ILobbyClientContext& client);

    // Developer cheats: refused with a warning unless the host allows debug.
    static void OnDebugResource(Context& context, const Ptr<Protocol::C2S_DebugResource>& c2s,
                                ILobbyClientContext& client);
    static void OnDebugPvpPveTimes(Context& context, const Ptr<Protocol::C2S_DebugPvpPveTimes>& c2s,
                                   ILobbyClientContext& client);
    static void OnDebugEarnMedal(Context& context, const Ptr<Protocol::C2S_DebugEarnMedal>& c2s,
                                 ILobbyClientContext& client);
    static void OnDebugMedalCount(Context& context, const Ptr<Protocol::C2S_DebugMedal>& c2s,
                                  ILobbyClientContext& client);

    // The nickname window's rule (NicknameRule): 3 to 10 characters once trimmed, 7-bit ASCII.
    static bool IsValidNickname(const std::string& nickname);
    // The whole check of a debug request: false (with a warning line) when the host refuses it.
    static bool CheckDebugAllowed(const Context& context, const char* request_name);

    // The most the battle can give the player of camp 1, from its waves and the chest table.
    static PveRewardLimit CalculatePveRewardLimit(const Battle::Battle& battle,
                                                  const Battle::IConfigSource& config_manager);

private:
    // Gives the new PVE battle its record id and makes it the player's battle to settle.
    static void hand_out_pve_battle(Context& context, const std::string& player_id,
                                    Battle::BattleContext& battle_context);
    // False (logged) unless the level is the one handed out, with the same waves in the same order:
    // a wave of another level would earn that level's idle reward and first-pass chest.
    static bool is_handed_out_level(const Battle::BattleLevel& level, const PVESettlementRecord& settlement);
    // False (logged) when the camp-1 player's stones or drops are negative or beyond the limit.
    static bool within_limit(const Battle::BattlePlayer& player, const PveRewardLimit& limit);
    template <class T>
    static void send(Context& context, const std::shared_ptr<T>& protocol, const IClientContext& client) {
        context.SendProtocol(protocol, client, false);
    }
};

}  // namespace DIDadezazev::Server
