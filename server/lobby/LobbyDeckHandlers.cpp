/*
 * Changes a player's card decks, upgrades cards and opens treasure chests. Each handler checks the
 * request, edits the player data in place, saves the client only on success and sends one reply
 * either way. Deck edits are judged cell by cell against the stored deck of the active group
 * before any cell is written, so a request is taken whole or refused whole. The two chest handlers
 * share one template that differs by reply type and by which chest is opened.
 */
#include <algorithm>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

namespace {

// A cell the request changes may hold only a card the player has unlocked, of the deck's card
// type, in one of the type's seats, and may not unlock a seat by itself. Cells sent back as stored
// are not judged again.
bool is_acceptable_cell(const Common::PlayerData& player, const Common::PrepareData* stored,
                        Common::ResourceType type, std::int32_t cell_id, const Common::PrepareCellData& cell,
                        const IConfigSource& config) {
    // Stays null when the deck, the cell or its content is missing; such a cell counts as locked.
    const Common::PrepareCellData* before = nullptr;
    if (stored)
        if (const auto* found = stored->CellDict.Find(cell_id)) before = found->get();
    const bool was_unlocked = before && before->Unlock;
    // Without this early accept, one stored card that no longer meets the rules would block edits
    // to the deck's other cells whenever it is sent along, since a single refused cell refuses the
    // request.
    if (before && before->ReferenceId == cell.ReferenceId && was_unlocked == cell.Unlock) return true;
    // Must come before the test for card 0, or a request with card 0 and Unlock set would pass and
    // open the seat.
    if (cell.Unlock && !was_unlocked) return false;
    // Id 0 names no card, so there is no type or ownership to check.
    if (cell.ReferenceId == 0) return true;
    // The larger of the two seat counts applies: with 8 and 4, cell ids 0 to 7 are valid. A type
    // without a config row has 0 seats, so no card can be placed in it.
    const auto type_row = config.Config<TarvaneResourceTypeConfig>(static_cast<std::int32_t>(type));
    const std::int32_t seats =
        type_row ? std::max(type_row->MaxPrepareSeatCount, type_row->InitPrepareSeatCout) : 0;
    if (cell_id < 0 || cell_id >= seats) return false;
    const auto card = config.Config<TarvaneResourceConfig>(cell.ReferenceId);
    if (!card || card->Type != static_cast<std::int32_t>(type)) return false;
    const auto* owned = player.ResourceDict.Find(cell.ReferenceId);
    // An entry in ResourceDict is not enough, as it may exist for a card that is still locked.
    return owned && (*owned)->Unlock;
}

bool are_acceptable_cells(const Common::PlayerData& player, const Common::PrepareData& request,
                          const IConfigSource& config) {
    // Looks up with Find on a const player, so a refused request creates no group or deck. If
    // either is missing, stored stays null and every cell is judged as new.
    const Common::PrepareData* stored = nullptr;
    if (const auto group = player.PrepareGroupDict.Find(player.ActivePrepareGroupId))
        if (const auto* found = (*group)->PrepareDict.Find(static_cast<std::int32_t>(request.Type)))
            stored = found->get();
    for (const auto& [cell_id, cell] : request.CellDict) {
        // A null cell is refused as well. The first refusal ends the loop, and a request without
        // cells is accepted.
        if (cell && is_acceptable_cell(player, stored, request.Type, cell_id, *cell, config)) continue;
        Logger::Warning(
            Format("OnUpdatePrepareCell: cell {0} of type {1} with card {2} refused (a card not "
                   "unlocked, of another type, or a seat the player lacks)",
                   cell_id, static_cast<std::int32_t>(request.Type), cell ? cell->ReferenceId : 0));
        return false;
    }
    return true;
}

}  // namespace

void LobbyServerExtension::OnUpdatePrepareCell(Context& context,
                                               const Ptr<Protocol::C2S_UpdatePrepareCell>& c2s,
                                               ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_UpdatePrepareCell>();
    if (!c2s->PrepareData) {
        s2c->Result = Common::Result_ParamError;
        send(context, s2c, client);
        return;
    }
    auto& player = *client.Data()->PlayerData;
    if (!are_acceptable_cells(player, *c2s->PrepareData, *context.ConfigManager())) {
        s2c->Result = Common::Result_ParamError;
        send(context, s2c, client);
        return;
    }
    // Reached only once all cells have passed, so a deck is never left half updated. The group and
    // deck are looked up here in a form that can be written to.
    auto group = Progression::CommonExtension::GetCurrentPrepareGroup(player);
    auto prepare = Progression::CommonExtension::EnsureGetValue(group->PrepareDict,
                                                   static_cast<std::int32_t>(c2s->PrepareData->Type));
    Progression::CommonExtension::Append(prepare->CellDict, c2s->PrepareData->CellDict);
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->PrepareData = prepare;
    send(context, s2c, client);
}

void LobbyServerExtension::OnSetActivePrepareGroupID(Context& context,
                                                     const Ptr<Protocol::C2S_SetActivePrepareGroupID>& c2s,
                                                     ILobbyClientContext& client) {
    auto& player = *client.Data()->PlayerData;
    // Comes before the switch so that the active id refers to a group that exists.
    Progression::CommonExtension::EnsureGetValue(player.PrepareGroupDict, c2s->ActivePrepareGroupId);
    player.ActivePrepareGroupId = c2s->ActivePrepareGroupId;
    context.SaveClient(client);
    auto s2c = std::make_shared<Protocol::S2C_SetActivePrepareGroupID>();
    s2c->Result = Common::Result_Success;
    s2c->ActivePrepareGroupId = c2s->ActivePrepareGroupId;
    send(context, s2c, client);
}

void LobbyServerExtension::OnUpgradeResource(Context& context, const Ptr<Protocol::C2S_UpgradeResource>& c2s,
                                             ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_UpgradeResource>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    auto resource = Progression::CommonExtension::EnsureGetValue(player.ResourceDict, c2s->ResourceId);
    const auto row = config->Config<TarvaneResourceConfig>(c2s->ResourceId);
    // Both are filled in by TryFindUpgradeInfo and read only after it has returned true.
    std::int32_t cost_id = 0;
    std::int32_t cost_count = 0;
    // The order matters: the level limit is tested before the price is looked up for the current
    // level, and the balance is tested last, once cost_id is known. The cost variable declared in
    // the last condition stays in scope in the final else, which charges that same entry.
    if (!row) {
        s2c->Result = Common::Result_NotFoundConfig;
    } else if (resource->Level >= row->MaxLevel) {
        s2c->Result = Common::Result_AlreadyMaxLevel;
    } else if (!Battle::BattlePropertyConfigExtension::TryFindUpgradeInfo(*row, resource->Level, *config,
                                                                          cost_id, cost_count)) {
        s2c->Result = Common::Result_Unknow;
    } else if (auto cost = Progression::CommonExtension::EnsureGetValue(player.ResourceDict, cost_id);
               cost->Count < cost_count) {
        s2c->Result = Common::Result_LackResource;
    } else {
        // Level and payment change together after all tests have passed. At level 3, holding 500
        // with a price of 200, the player ends at level 4 with 300.
        resource->Level += 1;
        cost->Count -= cost_count;
        context.SaveClient(client);
        s2c->Result = Common::Result_Success;
        s2c->ResourceData = resource;
        s2c->CostResourceData = cost;
    }
    send(context, s2c, client);
}

namespace {
// Reply must have the Result, RewardList, ResourceDict, PrepareGroupDict, BattleData and CostList
// fields used below; a type without one of them fails to compile.
template <class Reply>
void answer_chest(LobbyServerExtension::Context& context, ILobbyClientContext& client, bool pve) {
    auto s2c = std::make_shared<Reply>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    Battle::CommonRandom random = Progression::ServerEnvironment::NewCommonRandom();
    // Empty until the chest call fills them, hence the tests before they are copied into the
    // reply.
    std::optional<Progression::RewardList> reward_list;
    std::optional<Progression::RewardList> cost_list;
    const bool opened = pve ? Progression::TreasureExtension::OpenPVETreasureChest(player, 1, random, *config,
                                                                                   reward_list, cost_list)
                            : Progression::TreasureExtension::OpenPVPTreasureChest(player, 1, random, *config,
                                                                                   reward_list, cost_list);
    // Any failure to open is reported as LackResource. Nothing is saved on this path, and nothing
    // is rolled back either.
    if (!opened) {
        s2c->Result = Common::Result_LackResource;
        // A free function has no access to the class's send helper by plain name, so it uses the
        // context directly; false means not over UDP.
        context.SendProtocol(s2c, client, false);
        return;
    }
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    if (reward_list) s2c->RewardList = *reward_list;
    // Synced after opening, so the reply reflects both the cost taken and the rewards added.
    Progression::CommonExtension::Sync(s2c->ResourceDict, player.ResourceDict);
    Progression::CommonExtension::Sync(s2c->PrepareGroupDict, player.PrepareGroupDict);
    s2c->BattleData = player.BattleData;
    if (cost_list) s2c->CostList = *cost_list;
    context.SendProtocol(s2c, client, false);
}
}  // namespace

void LobbyServerExtension::OnOpenPVETreasureChest(Context& context,
                                                  const Ptr<Protocol::C2S_OpenPVETreasureChest>&,
                                                  ILobbyClientContext& client) {
    // The request body is not read: each request opens one chest, and true selects the PVE kind.
    answer_chest<Protocol::S2C_OpenPVETreasureChest>(context, client, true);
}

void LobbyServerExtension::OnOpenPVPTreasureChest(Context& context,
                                                  const Ptr<Protocol::C2S_OpenPVPTreasureChest>&,
                                                  ILobbyClientContext& client) {
    answer_chest<Protocol::S2C_OpenPVPTreasureChest>(context, client, false);
}

}  // namespace DIDadezazev::Server
