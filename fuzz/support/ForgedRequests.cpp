/*
 * Builds requests that a well-behaved client would not send, each paired with the reply type and
 * the error result expected for it. ForgedRequests runs five groups of builders over the config
 * tables, the player's data and, if there is one, the PVE battle handed to the client. The groups
 * shape their requests around that input, so some are left out when the player or the tables offer
 * nothing to forge from. The player data and the handed battle are only read; changes are made to
 * new messages or clones.
 */
#include "fuzz/support/ForgedRequests.h"

#include <algorithm>
#include <limits>
#include <set>

#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/utils/Utils.h"
#include "schemas/Debug.msg.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Match.msg.h"

namespace DIDadezazev::Fuzz {

namespace {

using State = HostClient::State;

// The reply type is fixed here, and ResultOf casts to it without a check. Whoever calls ResultOf
// must first make sure that the reply's descriptor equals the stored Reply.
template <class Reply>
ForgedRequest forged(std::string name, State from, ProtocolPtr request, Common::Result expected) {
    ForgedRequest forged;
    forged.Name = std::move(name);
    forged.From = from;
    forged.Request = std::move(request);
    forged.Reply = &Reply::Descriptor();
    forged.ResultOf = [](const platform::proto::Message& reply) {
        return static_cast<std::int32_t>(static_cast<const Reply&>(reply).Result);
    };
    forged.Expected = expected;
    return forged;
}

void add_match_starts(std::vector<ForgedRequest>& list) {
    constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
    // 2147484 is the first level whose robot timing (1000 x level) leaves 32 bits.
    for (const std::int32_t level : {2147484, int32_max, 5, -1, int32_min}) {
        // A new message for each level, because the list stores the pointer; one shared message
        // would end up with the last level everywhere.
        auto start = std::make_shared<Protocol::C2S_MatchOperation>();
        start->Type = Protocol::MatchOperationType_Start;
        start->ControllerLevel = level;
        list.push_back(
            forged<Protocol::S2C_MatchOperation>("match start at controller level " + std::to_string(level),
                                                 State::Lobby, start, Common::Result_ParamError));
    }
}

// An entry in the dictionary is not enough: a card that is listed but still locked counts as not
// held.
bool holds(const Common::PlayerData& player, std::int32_t id) {
    const auto* owned = player.ResourceDict.Find(id);
    return owned && (*owned)->Unlock;
}

// Returns the first card in table order that matches, or 0 for none, which lets callers test the
// result directly. A negative rarity accepts any rarity.
std::int32_t first_card(const IConfigSource& config, const Common::PlayerData& player,
                        Common::ResourceType type, bool held, std::int32_t rarity = -1) {
    for (const auto& row : config.ConfigList<TarvaneResourceConfig>())
        if (row->Type == type && (rarity < 0 || row->CardRare == rarity) && holds(player, row->ID) == held)
            return row->ID;
    return 0;
}

// The stored cell of the active deck, so a forged cell keeps the seat's unlock flag as a client would.
std::shared_ptr<Common::PrepareCellData> stored_cell(const Common::PlayerData& player,
                                                     Common::ResourceType type, std::int32_t cell_id) {
    // Each lookup may fail, and a missing group, deck or cell all lead to null. The cell returned
    // is the player's own, so callers must only read it.
    if (const auto* group = player.PrepareGroupDict.Find(player.ActivePrepareGroupId))
        if (const auto* prepare = (*group)->PrepareDict.Find(static_cast<std::int32_t>(type)))
            if (const auto* cell = (*prepare)->CellDict.Find(cell_id)) return *cell;
    return nullptr;
}

// Makes an update with a single cell, whose dictionary key and Id agree. The seat's stored unlock
// flag is carried over so that the card is the only wrong part; unlock_seat forces the flag on to
// forge the seat itself.
ProtocolPtr deck_update(const Common::PlayerData& player, Common::ResourceType type, std::int32_t cell_id,
                        std::int32_t card, bool unlock_seat = false) {
    auto cell = std::make_shared<Common::PrepareCellData>();
    cell->Id = cell_id;
    const auto stored = stored_cell(player, type, cell_id);
    cell->Unlock = unlock_seat || (stored && stored->Unlock);
    cell->ReferenceId = card;
    auto update = std::make_shared<Protocol::C2S_UpdatePrepareCell>();
    update->PrepareData = std::make_shared<Common::PrepareData>();
    update->PrepareData->Type = type;
    update->PrepareData->CellDict.Set(cell_id, cell);
    return update;
}

void add_deck_updates(std::vector<ForgedRequest>& list, const IConfigSource& config,
                      const Common::PlayerData& player) {
    const auto add = [&](const std::string& name, ProtocolPtr request) {
        list.push_back(forged<Protocol::S2C_UpdatePrepareCell>(name, State::Lobby, std::move(request),
                                                               Common::Result_ParamError));
    };
    using Common::ResourceType_Producer;
    using Common::ResourceType_Tower;
    // Depends on the player: if every epic tower card is already held, first_card returns 0 and
    // the request is left out.
    if (const std::int32_t epic =
            first_card(config, player, ResourceType_Tower, false, Common::RareType_Epic))
        add("an epic tower card never unlocked", deck_update(player, ResourceType_Tower, 0, epic));
    if (const std::int32_t locked = first_card(config, player, ResourceType_Producer, false))
        add("a producer card never unlocked", deck_update(player, ResourceType_Producer, 0, locked));
    // The next two use fixed ids, so they are added whatever the player owns.
    add("a card no table has", deck_update(player, ResourceType_Tower, 0, 999'999));
    add("a negative card id",
        deck_update(player, ResourceType_Tower, 0, std::numeric_limits<std::int32_t>::min()));
    const std::int32_t tower = first_card(config, player, ResourceType_Tower, true);
    if (const std::int32_t producer = first_card(config, player, ResourceType_Producer, true))
        add("a held producer card in the tower deck", deck_update(player, ResourceType_Tower, 0, producer));
    // The requests below need a card the player really holds, so that only the seat is wrong.
    // Without one they would carry card 0 and test something else.
    if (tower == 0) return;
    add("a held tower card in seat 99", deck_update(player, ResourceType_Tower, 99, tower));
    add("a held tower card in seat -1", deck_update(player, ResourceType_Tower, -1, tower));
    const auto type_row = config.Config<TarvaneResourceTypeConfig>(ResourceType_Tower);
    // Takes the larger of the two seat counts; without a table row it is 0 and the loop below does
    // not run.
    const std::int32_t seats =
        type_row ? std::max(type_row->MaxPrepareSeatCount, type_row->InitPrepareSeatCout) : 0;
    // Looks for the first seat that is missing or locked and forges just that one. With seats 0 to
    // 3 unlocked out of 6, the request claims seat 4; with all unlocked, nothing is added.
    for (std::int32_t seat = 0; seat < seats; ++seat) {
        const auto stored = stored_cell(player, ResourceType_Tower, seat);
        if (stored && stored->Unlock) continue;
        add("a tower seat the player lacks, unlocked by the request",
            deck_update(player, ResourceType_Tower, seat, tower, true));
        break;
    }
}

// Tries both ends of the 64-bit range and the first value outside each allowed bound. MaxTimestamp
// and MinTimestamp must lie inside that range, or the + 1 and - 1 would overflow.
void add_clock_settings(std::vector<ForgedRequest>& list) {
    constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
    for (const std::int64_t timestamp :
         {int64_min, int64_max, Utils::MaxTimestamp + 1, Utils::MinTimestamp - 1}) {
        auto set = std::make_shared<Protocol::C2S_DebugTimestamp>();
        set->Timestamp = timestamp;
        list.push_back(
            forged<Protocol::S2C_DebugTimestamp>("the debug clock set to " + std::to_string(timestamp),
                                                 State::Lobby, set, Common::Result_ParamError));
    }
}

// Covers names of 2 and 11 letters, a single letter padded with spaces, letters followed by a
// two-byte UTF-8 sequence, and bytes that can never occur in UTF-8. The raw name also goes into
// the request's title, so a title is not always valid text.
void add_nicknames(std::vector<ForgedRequest>& list) {
    for (const char* name : {"ab", "abcdefghijk", "  x  ", "Ren\xC3\xA9", "\xFF\xFE\xFD", ""}) {
        auto set = std::make_shared<Protocol::C2S_SetInfoData>();
        set->Nickname = name;
        list.push_back(forged<Protocol::S2C_SetInfoData>(std::string("the nickname \"") + name + "\"",
                                                         State::Lobby, set, Common::Result_ParamError));
    }
}

// The last wave of the last map's PVE level, found along the wave chain as battle creation walks it.
std::int32_t last_wave_of_last_map(const IConfigSource& config, std::int32_t& level_id) {
    const auto maps = config.ConfigList<TarvaneBattleMapConfig>();
    if (maps.empty()) return 0;
    // Set before the level row is looked up, so the caller can get a level id even when the wave
    // returned is 0.
    level_id = maps.back()->PVELevelID;
    const auto level = config.Config<TarvaneBattleLevelConfig>(level_id);
    if (!level) return 0;
    std::set<std::int32_t> seen;
    auto wave = config.Config<TarvaneBattleWaveConfig>(level->StartWaveID);
    std::int32_t last = 0;
    // insert() reports whether the id is new, which ends the walk on a looping chain: 10, 11, 12,
    // 10 stops with 12 as the last wave. Where a wave has several successors, only the first is
    // followed.
    while (wave && seen.insert(wave->ID).second) {
        last = wave->ID;
        if (wave->NextWaveIDList.empty()) break;
        wave = config.Config<TarvaneBattleWaveConfig>(wave->NextWaveIDList.front());
    }
    return last;
}

// Null when no player of that camp has its info data. add_pve_exits checks this once, so its
// forging steps can use the result directly.
std::shared_ptr<Battle::BattlePlayer> camp_1(Battle::Battle& battle) {
    for (const auto& player : battle.PlayerList)
        if (player && player->InfoData && player->InfoData->BattleCamp == Common::BattleCamp_Camp_1)
            return player;
    return nullptr;
}

void add_pve_exits(std::vector<ForgedRequest>& list, const IConfigSource& config,
                   const std::shared_ptr<Battle::Battle>& handed) {
    // The forging steps below rely on all of this: a level, at least one wave and a player of camp
    // 1. Without a handed battle the group adds nothing.
    if (!handed || !handed->BattleLevel || handed->BattleLevel->WaveList.empty() || !camp_1(*handed)) return;
    std::int32_t foreign_level = 0;
    const std::int32_t foreign_wave = last_wave_of_last_map(config, foreign_level);
    const auto add = [&](const std::string& name, const std::function<void(Battle::Battle&)>& forge) {
        // Each forgery starts from its own clone, so changes do not pile up from one request to
        // the next and the handed battle stays as it was.
        auto battle = handed->Clone();
        forge(*battle);
        auto exit = std::make_shared<Protocol::C2S_ExitPVE>();
        exit->BattleStatus = Protocol::Win;
        exit->Battle = battle;
        list.push_back(forged<Protocol::S2C_ExitPVE>(name, State::InPve, exit, Common::Result_VerifyError));
    };
    // Moves the player to the last wave of the list as it stands now, so it must run after the
    // list has been changed. Ten waves give index 9, and eleven after an append give 10.
    const auto reach_last = [](Battle::Battle& battle) {
        auto player = camp_1(battle);
        if (!player->WaveData) player->WaveData = std::make_shared<Battle::BattlePlayerWaveData>();
        player->WaveData->WaveIndex = battle.BattleLevel->WaveList.Count() - 1;
    };
    if (foreign_wave != 0) {
        add("a PVE exit that reached the last map's last wave, appended", [&](Battle::Battle& battle) {
            auto wave = std::make_shared<Battle::BattleWave>();
            wave->Id = foreign_wave;
            battle.BattleLevel->WaveList.Add(wave);
            reach_last(battle);
        });
        // Replaces the id in place, so unlike the appended wave the number of waves stays right
        // and only the last id is wrong.
        add("a PVE exit whose last wave became the last map's", [&](Battle::Battle& battle) {
            battle.BattleLevel->WaveList[battle.BattleLevel->WaveList.size() - 1]->Id = foreign_wave;
            reach_last(battle);
        });
    }
    // If the battle is already on the last map's level, writing that id would change nothing, so
    // the request is skipped.
    if (foreign_level != 0 && foreign_level != handed->BattleLevel->Id)
        add("a PVE exit naming the last map's level", [&](Battle::Battle& battle) {
            battle.BattleLevel->Id = foreign_level;
            reach_last(battle);
        });
    add("a PVE exit with its waves dropped but the first", [&](Battle::Battle& battle) {
        // With a single wave there is nothing to drop after the first, so the list is emptied
        // instead. It returns before reach_last, which would compute index -1 from an empty list.
        if (battle.BattleLevel->WaveList.size() < 2) {
            battle.BattleLevel->WaveList.Clear();
            return;
        }
        // Holds the first wave across Clear(), then puts it back as the only one, so the player's
        // last wave index becomes 0.
        auto first = battle.BattleLevel->WaveList[0];
        battle.BattleLevel->WaveList.Clear();
        battle.BattleLevel->WaveList.Add(first);
        reach_last(battle);
    });
}

}  // namespace

// The order here is the order of the list, and the forged host seeds follow it. Only the last
// group depends on handed_pve, which may be null.
std::vector<ForgedRequest> ForgedRequests(const IConfigSource& config, const Common::PlayerData& player,
                                          const std::shared_ptr<Battle::Battle>& handed_pve) {
    std::vector<ForgedRequest> list;
    add_match_starts(list);
    add_deck_updates(list, config, player);
    add_clock_settings(list);
    add_nicknames(list);
    add_pve_exits(list, config, handed_pve);
    return list;
}

}  // namespace DIDadezazev::Fuzz
