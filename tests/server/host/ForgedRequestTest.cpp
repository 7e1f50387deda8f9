/*
 * Drives the host with prepared bad requests and compares the player's state before and after each
 * one. SetUp logs a player in and settles the battle that login hands out, so both tests begin in
 * the lobby. cases() picks the requests that fit the state a test has reached, and
 * expect_refused() sends one and checks its answer and side effects. Each test ends with an honest
 * request, showing that the refusals left the session usable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "battle/ai/BattleAI.h"
#include "fuzz/support/ForgedRequests.h"
#include "schemas/Debug.msg.h"
#include "tests/server/host/SingleModeFixture.h"

namespace tarvane_test_support {
namespace {

constexpr const char* kUuid = "5a1e7c3d-device-uuid-forged";

// The forged and extreme requests of the host fuzz target's seeds, each through the in-process
// host: the answer it must give, and nothing of the player's record or the server clock changed.
class ForgedRequestTest : public SingleModeFixture {
protected:
    void SetUp() override {
        SingleModeFixture::SetUp();
        attach();
        // Registered before login, so the exit reply of SetUp also lands in _replies.
        record_all<S2C_MatchOperation>();
        record_all<S2C_UpdatePrepareCell>();
        record_all<S2C_DebugTimestamp>();
        record_all<S2C_SetInfoData>();
        record_all<S2C_ExitPVE>();
        auto reply = login(kUuid);
        // A fatal failure here keeps the test body from running, so the tests may rely on a
        // settled first battle.
        ASSERT_TRUE(reply && reply->Battle);
        auto exit = exit_pve(reply->Battle, reply->GameRecord);
        ASSERT_TRUE(exit && exit->Result == Common::Result_Success);
    }

    // The host's own object, not a copy: a later read sees whatever a request changed.
    std::shared_ptr<ClientData> live() { return host().LobbyServer()->LocalClient->Data(); }

    // Built from the player data as it is at the call, so call it once the wanted state is
    // reached; handed stays null when no battle is open.
    std::vector<Fuzz::ForgedRequest> cases(Fuzz::HostClient::State from,
                                           const std::shared_ptr<Battle::Battle>& handed = nullptr) {
        std::vector<Fuzz::ForgedRequest> list;
        for (auto& forged :
             Fuzz::ForgedRequests(framework->ConfigManager()->Tables(), *live()->PlayerData, handed))
            if (forged.From == from) list.push_back(std::move(forged));
        return list;
    }

    void expect_refused(const Fuzz::ForgedRequest& forged,
                        const std::shared_ptr<GameRecord>& record = nullptr) {
        SCOPED_TRACE(forged.Name);
        // Cloned because live() and the table give the objects the host works on; without copies
        // each would be compared with itself.
        const auto before = live()->Clone();
        const auto stored_before = (*table()->ClientInfoDict().Find(kUuid))->Clone();
        auto request = forged.Request->Clone();
        if (auto* exit = dynamic_cast<C2S_ExitPVE*>(request.get()); exit && !exit->GameRecord)
            exit->GameRecord = record;
        // An earlier case may have left a reply of the same type, which would end the wait below
        // at once.
        _replies->clear();
        dispatcher().Send(request);
        const auto answer = [&]() -> ProtocolPtr {
            for (const auto& reply : *_replies)
                if (&reply->GetDescriptor() == forged.Reply) return reply;
            return nullptr;
        };
        // At most 50 ticks of 16 ms, 800 ms on the scripted clock. A failure leaves only this
        // helper, so the caller's loop goes on with the next case.
        ASSERT_TRUE(ticks_until([&] { return answer() != nullptr; }, 50));
        ticks(10);  // a pool or a room that took the request would act by now
        EXPECT_EQ(forged.ResultOf(*answer()), forged.Expected);
        EXPECT_TRUE(live()->Equals(*before)) << "the player's record changed";
        EXPECT_TRUE((*table()->ClientInfoDict().Find(kUuid))->Equals(*stored_before))
            << "the saved row changed";
        // Ticks advance clock_ms too, so the two differ only if a request shifted the server's
        // time.
        EXPECT_EQ(Progression::ServerEnvironment::TotalMilliseconds(), clock_ms) << "the server clock moved";
        EXPECT_EQ(host().BattleServer()->RoomCount(), 0u);
    }

private:
    template <class T>
    void record_all() {
        // The listeners share ownership of the vector, so empty it with clear(); a new vector in
        // _replies would no longer receive anything.
        dispatcher().RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [replies = _replies](const std::shared_ptr<T>& m) { replies->push_back(m); }));
    }

    std::shared_ptr<std::vector<ProtocolPtr>> _replies = std::make_shared<std::vector<ProtocolPtr>>();
};

TEST_F(ForgedRequestTest, FromTheLobbyEachIsRefusedAndChangesNothing) {
    const auto list = cases(Fuzz::HostClient::State::Lobby);
    // Controller levels, deck cards and seats, clock settings, nicknames.
    ASSERT_GE(list.size(), 20u);
    for (const auto& forged : list)
        expect_refused(forged);
    // The levels the robots play at are still taken.
    auto start = std::make_shared<C2S_MatchOperation>();
    start->Type = MatchOperationType_Start;
    start->ControllerLevel = Battle::BattleAI::MaxControlLevel;
    auto reply = ask<C2S_MatchOperation, S2C_MatchOperation>(start);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, Common::Result_Success);
    EXPECT_EQ(live()->ControllerLevel, Battle::BattleAI::MaxControlLevel);
    // Out of the pool again, so the pool and the client let go of each other.
    auto cancel = std::make_shared<C2S_MatchOperation>();
    cancel->Type = MatchOperationType_Cancel;
    // ask() records into a fresh list, so the reply to the start cannot pass for this one.
    reply = ask<C2S_MatchOperation, S2C_MatchOperation>(cancel);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, Common::Result_Success);
}

TEST_F(ForgedRequestTest, AnExitOfAnotherLevelOrOtherWavesIsRefusedAndTheBattleStillSettles) {
    auto entered = ask<C2S_EnterPVE, S2C_EnterPVE>();
    ASSERT_TRUE(entered && entered->Result == Common::Result_Success);
    const auto list = cases(Fuzz::HostClient::State::InPve, entered->Battle);
    // Keeps the loop from passing on an empty list.
    ASSERT_GE(list.size(), 4u);
    for (const auto& forged : list)
        expect_refused(forged, entered->GameRecord);
    // The same battle and record the refused exits referred to: a refusal must not use them up.
    auto exit = exit_pve(entered->Battle, entered->GameRecord);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Result, Common::Result_Success);
    // Idle rewards come only from waves of the levels the player was handed.
    std::vector<std::int32_t> handed_waves;
    for (const auto& wave : entered->Battle->BattleLevel->WaveList)
        handed_waves.push_back(wave->Id);
    const auto& nodes = live()->PlayerData->BattleData->PveData->IdleNodeSequence;
    ASSERT_FALSE(nodes.empty());
    EXPECT_NE(std::find(handed_waves.begin(), handed_waves.end(), nodes.back()->RewardReferenceId),
              handed_waves.end());
}

}  // namespace
}  // namespace tarvane_test_support
