/*
 * Damages a stored single-mode save in one place, loads it as a restart would and checks that the
 * player can still log in and play. A real save is made first by playing, then edited as JSON, put
 * back into the table while the server is detached, and read again at login. One suite asks for
 * survival: a complete player and an answer to each request. The other asks for the exact repair
 * and its log line. A last test follows repaired decks into a battle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "progression/CommonExtension.h"
#include "tests/server/host/SingleModeFixture.h"

namespace tarvane_test_support {
namespace {

// Both the key of the stored row and the id used at login, so a row that cannot be read leads to a
// new player under the same id.
constexpr const char* kUuid = "7d2b9f40-device-uuid-damaged";

using Json = nlohmann::ordered_json;

// One way to spoil a save. The three references passed to apply point into one JSON tree, from the
// whole table down to the player record. An edit that replaces an outer value destroys the inner
// ones, so it must not touch the deeper references afterwards.
struct Damage {
    const char* name;
    std::function<void(Json& table, Json& row, Json& player)> apply;
    // A value of the wrong kind or a missing record is logged; an odd but readable number is not.
    bool logged = true;
};

// A single-mode save damaged in one place, loaded into a fresh host: the player still logs in
// (a row without its player record as a new player of that uuid), and every lobby request is
// answered. Run under the sanitizer build as well.
class StoredPlayerFixture : public SingleModeFixture {
protected:
    // The stored table of a player who has passed the tutorial, played a PVE battle and claimed
    // its idle reward.
    Json played_table() {
        attach();
        auto reply = login(kUuid);
        EXPECT_TRUE(reply && reply->Battle);
        // An empty object makes the callers fail cleanly: looking up the table member inserts
        // null, contains on null is false, and their ASSERT stops the test.
        if (!reply || !reply->Battle) return Json::object();
        // The first login starts a battle, which has to be left before a PVE battle can be
        // entered.
        exit_pve(reply->Battle, reply->GameRecord);
        auto entered = ask<C2S_EnterPVE, S2C_EnterPVE>();
        if (entered && entered->Battle) exit_pve(entered->Battle, entered->GameRecord);
        // Moves the clock on by an hour, so there is idle time to claim a reward for.
        clock_ms += 3'600'000;
        ask<C2S_ClaimPVEIdleReward, S2C_ClaimPVEIdleReward>();
        return table()->ToJson();
    }

    // The table as a restart would read it, into a fresh host.
    void reload(const Json& stored) {
        // The server is detached while the table changes and attached again afterwards, so it
        // meets the damaged data at start-up, not in the middle of a session. Each routine is run
        // before the next step begins.
        platform::engine::Routine detaching =
            dispatcher().DisconnectFakeProtocolServer<TarvaneFakeProtocolServer>();
        run_until(detaching);
        // Clears what the played session left in memory. Filling may skip a member it cannot read,
        // and without this the intact old rows would stay and hide the damage; the id counter is
        // reset for the same reason.
        table()->ClientInfoDict().Clear();
        table()->SetNewestPlayerID(0);
        std::string error;
        // The return value and the error text are ignored because a damaged save may well fail in
        // part. What counts is the log and the login that follows.
        table()->TryFillFromJson(stored, error);
        platform::engine::Routine attaching =
            dispatcher().ConnectFakeProtocolServer<TarvaneFakeProtocolServer>();
        run_until(attaching);
    }

    // Every kind of lobby request once, and a PVP battle against the robot.
    void every_request() {
        if (auto entered = ask<C2S_EnterPVE, S2C_EnterPVE>(); entered && entered->Battle)
            exit_pve(entered->Battle, entered->GameRecord);
        clock_ms += 3'600'000;
        ask<C2S_ClaimPVEIdleReward, S2C_ClaimPVEIdleReward>();
        ask<C2S_OpenPVETreasureChest, S2C_OpenPVETreasureChest>();
        ask<C2S_OpenPVPTreasureChest, S2C_OpenPVPTreasureChest>();
        // Tries ids on both sides of the valid range: negative, zero, a small number and one far
        // too high. The damaged record may hold the same odd keys, so a request can meet them
        // there. The results are not compared, since a refusal is also an answer.
        for (std::int32_t id : {-1, 0, 1, 99}) {
            ask_with<C2S_SetActivePrepareGroupID, S2C_SetActivePrepareGroupID>(
                [id](auto& c2s) { c2s.ActivePrepareGroupId = id; });
            ask_with<C2S_UpgradeResource, S2C_UpgradeResource>([id](auto& c2s) { c2s.ResourceId = id; });
            ask_with<C2S_BattlePassClaimReward, S2C_BattlePassClaimReward>(
                [id](auto& c2s) { c2s.BattlePassRewardId = id; });
            ask_with<C2S_ClaimMapReward, S2C_ClaimMapReward>([id](auto& c2s) { c2s.MapRewardId = id; });
        }
        // A blank record, so the handler has to cope with fields that were never set.
        ask_with<C2S_UpdatePrepareCell, S2C_UpdatePrepareCell>(
            [](auto& c2s) { c2s.PrepareData = std::make_shared<Common::PrepareData>(); });
        ask<C2S_DailyRefresh, S2C_DailyRefresh>();
        ask<C2S_RequireBattleResult, S2C_OnBattleResult>();
        // Starts recording before the match is requested; the message that opens the battle could
        // otherwise slip by unseen.
        auto enters = record<S2C_EnterBattle>();
        auto start = std::make_shared<C2S_MatchOperation>();
        start->Type = MatchOperationType_Start;
        ask<C2S_MatchOperation, S2C_MatchOperation>(start);
        ticks_until([&] { return !enters->empty(); }, 100);
        // Lets the battle run on for a while, so that damage which only shows once play is under
        // way also comes up.
        ticks(20, 50);
    }
};

// Adds the parameter to a fixture that is already a test class, which leaves StoredPlayerFixture
// usable for plain TEST_F cases too.
class DamagedSaveTest : public StoredPlayerFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, LoadsLogsAndEveryRequestIsAnswered) {
    Json stored = played_table();
    ASSERT_TRUE(stored["_clientinfodict"].contains(kUuid));
    Json& row = stored["_clientinfodict"][kUuid];
    // All three arguments are references into stored, so the edit is already in the JSON that
    // reload reads.
    GetParam().apply(stored, row, row["PlayerData"]);
    // Begins after the save was played, so the count covers only what loading and login write.
    ThreadSafeLogCapture log;
    reload(stored);
    auto reply = login(kUuid);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, Common::Result_Success);
    ASSERT_TRUE(reply->PlayerData);
    // Success alone would not show a missing part: the record must also be complete when measured
    // against the config tables.
    EXPECT_TRUE(Progression::CommonExtension::IsCompletePlayer(*reply->PlayerData,
                                                               framework->ConfigManager()->Tables()));
    // The key of the row decides who the player is, even when the ids inside the row or its
    // InfoData name someone else.
    EXPECT_EQ(reply->PlayerData->InfoData->Id, kUuid);
    // The counter may not lag behind an id in use, or a later new player could be given the same
    // number. With the counter stored as -5, loading has to raise it to at least this player's id.
    EXPECT_GE(table()->NewestPlayerID(), reply->PlayerData->InfoData->SequenceId);
    // Checked in one direction only: a case with logged set to false may still write errors
    // without failing.
    if (GetParam().logged) {
        EXPECT_GE(log.CountContaining("[E]>"), 1u);
    }
    // A player who had to be made anew is sent into the first battle again, and must leave it
    // before the lobby requests.
    if (reply->Battle) exit_pve(reply->Battle, reply->GameRecord);
    every_request();
}

// The cases go from the outside in: table, row, then player record and its parts. The lambda at
// the end turns each name into part of the test's name, so names must be unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Members, DamagedSaveTest,
    ::testing::Values(
        Damage{"TableNotAnObject", [](Json& t, Json&, Json&) { t["_clientinfodict"] = 5; }},
        Damage{"RowNotAnObject", [](Json& t, Json&, Json&) { t["_clientinfodict"][kUuid] = "x"; }},
        Damage{"NoPlayerData", [](Json&, Json& r, Json&) { r.erase("PlayerData"); }},
        Damage{"PlayerDataNotAnObject", [](Json&, Json& r, Json&) { r["PlayerData"] = 5; }},
        Damage{"CounterNegative", [](Json& t, Json&, Json&) { t["_newestplayerid"] = -5; }},
        Damage{"CounterText", [](Json& t, Json&, Json&) { t["_newestplayerid"] = "x"; }},
        Damage{"CounterMissing", [](Json& t, Json&, Json&) { t.erase("_newestplayerid"); }},
        Damage{"RowIdOfAnother", [](Json&, Json& r, Json&) { r["Id"] = "someone-else"; }},
        Damage{"RowIdNumber", [](Json&, Json& r, Json&) { r["Id"] = 5; }},
        Damage{"TokenNumber", [](Json&, Json& r, Json&) { r["Token"] = 7; }},
        Damage{"ControllerLevelText", [](Json&, Json& r, Json&) { r["ControllerLevel"] = "x"; }},
        Damage{"ControllerLevelNegative", [](Json&, Json& r, Json&) { r["ControllerLevel"] = -3; }, false},
        Damage{"BattlePlayerIdNegative", [](Json&, Json& r, Json&) { r["BattlePlayerId"] = -1; }, false},
        Damage{"ClientAddressList", [](Json&, Json& r, Json&) { r["ClientAddress"] = Json::array(); }},
        Damage{"NoInfoData", [](Json&, Json&, Json& p) { p.erase("InfoData"); }},
        Damage{"InfoDataText", [](Json&, Json&, Json& p) { p["InfoData"] = "x"; }},
        Damage{"InfoIdOfAnother", [](Json&, Json&, Json& p) { p["InfoData"]["Id"] = "other"; }},
        Damage{"SequenceIdNegative", [](Json&, Json&, Json& p) { p["InfoData"]["SequenceId"] = -1; }},
        Damage{"StateText", [](Json&, Json&, Json& p) { p["State"] = "x"; }},
        Damage{"StateUnknown", [](Json&, Json&, Json& p) { p["State"] = 999; }},
        Damage{"StateNegative", [](Json&, Json&, Json& p) { p["State"] = -1; }},
        Damage{"NoBattleData", [](Json&, Json&, Json& p) { p.erase("BattleData"); }},
        Damage{"BattleDataList", [](Json&, Json&, Json& p) { p["BattleData"] = Json::array(); }},
        Damage{"NoPveData", [](Json&, Json&, Json& p) { p["BattleData"].erase("PveData"); }},
        Damage{"CurrentMapNegative", [](Json&, Json&, Json& p) { p["BattleData"]["CurrentMapId"] = -1; }},
        Damage{"CurrentMapUnknown", [](Json&, Json&, Json& p) { p["BattleData"]["CurrentMapId"] = 999; }},
        Damage{"MedalsNegative", [](Json&, Json&, Json& p) { p["BattleData"]["MedalCount"] = -50; }},
        Damage{"MapRewardNegativeKey",
               [](Json&, Json&, Json& p) { p["BattleData"]["MapRewardDict"]["-1"] = {{"Status", 2}}; }, false},
        Damage{"IdleNodesText", [](Json&, Json&, Json& p) { p["BattleData"]["PveData"]["IdleNodeSequence"] = "x"; }},
        Damage{"IdleNodesBad",
               [](Json&, Json&, Json& p) {
                   // Two faults in one list: an element that is no object, and an object whose
                   // timestamp is text.
                   p["BattleData"]["PveData"]["IdleNodeSequence"] =
                       Json::parse(R"([5, {"StartTimestamp": "x", "RewardReferenceId": -1}])");
               }},
        Damage{"IdleNodeOfNoWave",
               [](Json&, Json&, Json& p) {
                   // Both members have the right kind here and only their numbers are odd, so no
                   // log line is demanded, unlike the case above.
                   p["BattleData"]["PveData"]["IdleNodeSequence"] =
                       Json::parse(R"([{"StartTimestamp": -5, "RewardReferenceId": -1}])");
               },
               false},
        Damage{"PlayTimesNegative",
               [](Json&, Json&, Json& p) { p["BattleData"]["PveData"]["PvePlayTimes"] = -3; }},
        Damage{"ResourceNegativeIds",
               [](Json&, Json&, Json& p) {
                   // Adds an entry whose key and Id agree on -1, so only its numbers give it away.
                   p["ResourceDict"]["-1"] = Json::parse(R"({"Id": -1, "Count": -100, "Level": -5, "Unlock": true})");
                   // Also drives the count of an ordinary resource far below zero.
                   p["ResourceDict"]["2"]["Count"] = -100000;
               }},
        Damage{"ResourceBadKeyAndValue",
               [](Json&, Json&, Json& p) {
                   // A key that cannot be read as a number, next to a numeric key holding a plain
                   // number in place of a record.
                   p["ResourceDict"]["x"] = Json::object();
                   p["ResourceDict"]["1"] = 5;
               }},
        Damage{"ResourceDictText", [](Json&, Json&, Json& p) { p["ResourceDict"] = "x"; }},
        Damage{"PrepareGroupsText", [](Json&, Json&, Json& p) { p["PrepareGroupDict"] = "x"; }},
        Damage{"PrepareCellsOfNoCard",
               [](Json&, Json&, Json& p) {
                   // Leaves the structure whole and changes only the card reference in each cell.
                   // The loop variables are references, so the edits reach the stored JSON.
                   for (auto& [group_id, group] : p["PrepareGroupDict"].items())
                       for (auto& [type, data] : group["PrepareDict"].items())
                           for (auto& [index, cell] : data["CellDict"].items())
                               cell["ReferenceId"] = -1;
                   // Adds a group under a negative key, holding a negative type with no cells.
                   p["PrepareGroupDict"]["-1"] = Json::parse(R"({"GroupId": -1, "PrepareDict": {"-4": {}}})");
               },
               false},
        Damage{"ActiveGroupNegative", [](Json&, Json&, Json& p) { p["ActivePrepareGroupId"] = -1; }},
        Damage{"ActiveGroupUnknown", [](Json&, Json&, Json& p) { p["ActivePrepareGroupId"] = 99; }},
        Damage{"NoBattlePassData", [](Json&, Json&, Json& p) { p.erase("BattlePassData"); }},
        Damage{"SeasonNegative",
               [](Json&, Json&, Json& p) {
                   // Combines a season that cannot exist with a reward under a negative key, whose
                   // VIP status of 7 is the number the repair suite also uses.
                   p["BattlePassData"]["CurrentSeasonId"] = -1;
                   p["BattlePassData"]["RewardDict"]["-1"] = Json::parse(R"({"Status": 1, "VipRewardStatus": 7})");
               }},
        Damage{"NoGuideData", [](Json&, Json&, Json& p) { p.erase("GuideData"); }},
        Damage{"GuideLevelsText", [](Json&, Json&, Json& p) { p["GuideData"]["GuideLevelDict"] = "x"; }},
        Damage{"NoGiftPackData", [](Json&, Json&, Json& p) { p.erase("GiftPackData"); }},
        Damage{"GiftPacksList", [](Json&, Json&, Json& p) { p["GiftPackData"]["GiftPackDict"] = Json::array(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A readable record holding what no rule could have left there: each such value is put right at
// login and logged, and the player gets what the lobby can show and play.
struct RepairedValue {
    // Becomes part of the test's name, so the same limits apply as for Damage.
    const char* name;
    std::function<void(Json& player)> apply;
    // Runs twice, on the login reply and on the record kept in the table, so it must hold for
    // both. An ASSERT inside ends only this function, not the test that called it.
    std::function<void(const Common::PlayerData& player)> check;
    const char* logged;  // a part of the repair's log line
};

class RepairedAtLoginTest : public StoredPlayerFixture,
                            public ::testing::WithParamInterface<RepairedValue> {};

TEST_P(RepairedAtLoginTest, TheLoginReplyCarriesTheRepairedRecord) {
    Json stored = played_table();
    ASSERT_TRUE(stored["_clientinfodict"].contains(kUuid));
    // Only the player record is touched. The row stays readable, so the player has to be repaired
    // and not replaced by a new one.
    GetParam().apply(stored["_clientinfodict"][kUuid]["PlayerData"]);
    ThreadSafeLogCapture log;
    reload(stored);
    auto reply = login(kUuid);
    ASSERT_TRUE(reply && reply->PlayerData);
    EXPECT_EQ(reply->Result, Common::Result_Success);
    GetParam().check(*reply->PlayerData);
    // Demands the specific repair line, so a value that was put right silently fails the test.
    EXPECT_GE(log.CountContaining(GetParam().logged), 1u);
    // The repaired record is what the table keeps.
    GetParam().check(*(*table()->ClientInfoDict().Find(kUuid))->PlayerData);
}

// Each entry pairs an edit with the value expected afterwards and a piece of the log line that
// names the old value.
INSTANTIATE_TEST_SUITE_P(
    Values, RepairedAtLoginTest,
    ::testing::Values(RepairedValue{"CountsNegative",
                                    [](Json& p) {
                                        for (auto& [id, resource] : p["ResourceDict"].items())
                                            resource["Count"] = -5;
                                    },
                                    [](const Common::PlayerData& p) {
                                        // Guards against an empty pass: with the dictionary
                                        // dropped, the loop below would check nothing and succeed.
                                        ASSERT_GT(p.ResourceDict.size(), 3u);
                                        for (const auto& [id, resource] : p.ResourceDict)
                                            EXPECT_GE(resource->Count, 0) << id;
                                    },
                                    "Count was -5; it becomes 0"},
                      RepairedValue{"MedalsNegative",
                                    [](Json& p) {
                                        // Both the current count and the maximum go negative, so
                                        // repairing one from the other would not be enough.
                                        p["BattleData"]["MedalCount"] = -5;
                                        p["BattleData"]["MaxMedalCount"] = -5;
                                    },
                                    [](const Common::PlayerData& p) {
                                        EXPECT_EQ(p.BattleData->MedalCount, 0);
                                        EXPECT_EQ(p.BattleData->MaxMedalCount, 0);
                                    },
                                    "BattleData.MedalCount was -5"},
                      RepairedValue{"StateUnknown", [](Json& p) { p["State"] = 999; },
                                    [](const Common::PlayerData& p) {
                                        // The repaired state is left open. It only has to differ
                                        // from 999 and be a number the enum declares, which the
                                        // descriptor lookup confirms by not returning null.
                                        EXPECT_NE(static_cast<int>(p.State), 999);
                                        EXPECT_NE(
                                            Common::ProtoEnumDescriptor(p.State).FindValueByNumber(p.State),
                                            nullptr);
                                    },
                                    "State was 999"},
                      RepairedValue{"PassStatusUnknown",
                                    [](Json& p) {
                                        // Spoils whatever rewards the played save holds. If there
                                        // were none, the log line would be missing and the test
                                        // would fail, so the check below cannot pass on an empty
                                        // dictionary.
                                        for (auto& [id, reward] : p["BattlePassData"]["RewardDict"].items())
                                            reward["VipRewardStatus"] = 7;
                                    },
                                    [](const Common::PlayerData& p) {
                                        for (const auto& [id, reward] : p.BattlePassData->RewardDict)
                                            EXPECT_EQ(reward->VipRewardStatus, Common::RewardStatus_Lock)
                                                << id;
                                    },
                                    "VipRewardStatus was 7"},
                      // With no decks the next battle would have no cards: the login deals them again.
                      RepairedValue{"DecksEmpty", [](Json& p) { p["PrepareGroupDict"] = Json::object(); },
                                    [](const Common::PlayerData& p) {
                                        ASSERT_FALSE(p.PrepareGroupDict.empty());
                                        for (const auto& [group_id, group] : p.PrepareGroupDict) {
                                            // Counted per deck: a cell whose reference is 0 holds
                                            // no card, so a deck made only of such cells still
                                            // fails.
                                            std::int32_t cards = 0;
                                            for (const auto& [type, prepare] : group->PrepareDict)
                                                for (const auto& [cell_id, cell] : prepare->CellDict)
                                                    cards += cell->ReferenceId != 0 ? 1 : 0;
                                            EXPECT_GT(cards, 0) << "deck " << group_id;
                                        }
                                    },
                                    "they are dealt again"}),
    [](const auto& info) { return std::string(info.param.name); });

// The repaired decks are the ones a battle is dealt: a PVE battle entered after the login has the
// player's cards to use.
TEST_F(StoredPlayerFixture, ABattleAfterEmptyDecksWereRepairedHasCards) {
    Json stored = played_table();
    stored["_clientinfodict"][kUuid]["PlayerData"]["PrepareGroupDict"] = Json::object();
    reload(stored);
    // The decks are dealt during login, so it has to come before the battle is entered.
    ASSERT_TRUE(login(kUuid));
    auto entered = ask<C2S_EnterPVE, S2C_EnterPVE>();
    ASSERT_TRUE(entered && entered->Battle);
    std::size_t cards = 0;
    // The battle may list other players too, and their cards must not hide an empty hand, so only
    // the entry with this uuid counts. Missing info or a missing card pool adds nothing, and the
    // total then stays at 0 and fails below.
    for (const auto& player : entered->Battle->PlayerList)
        if (player->InfoData && player->InfoData->PlayerId == kUuid && player->CardPool)
            for (const auto& pool : player->CardPool->CardTypePoolList)
                cards += pool->CardList.size();
    EXPECT_GT(cards, 0u);
}

}  // namespace
}  // namespace tarvane_test_support
