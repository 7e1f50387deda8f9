#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/subsystem/Subsystem.h"
#include "lobby/common/LobbySceneChange.h"
#include "lobby/common/LobbyServices.h"

namespace tarvane_test_support {

// Stand-ins of the services above the lobby. A test registers them on its own framework's
// subsystem container, where the lobby looks the interfaces up, and reads what they were given.
class FakeLobbyAnalytics : public DIDadezazev::Subsystem, public DIDadezazev::ILobbyAnalytics {
public:
    struct ItemChange {
        RewardList Rewards;
        std::shared_ptr<DIDadezazev::Common::PlayerData> Player;
        std::int32_t Reason = 0;
        bool Cost = false;
    };
    void SendItemChange(const RewardList& rewards,
                        const std::shared_ptr<DIDadezazev::Common::PlayerData>& player, std::int32_t reason,
                        bool cost) override {
        ItemChanges.push_back({rewards, player, reason, cost});
    }
    void SendFTEEvent(std::int32_t step, const std::string&, const std::string&) override {
        FteSteps.push_back(step);
    }
    void SendBattleResult(std::shared_ptr<BattleResult> result) override {
        BattleResults.push_back(std::move(result));
    }

    std::vector<ItemChange> ItemChanges;
    std::vector<std::int32_t> FteSteps;
    std::vector<std::shared_ptr<BattleResult>> BattleResults;
};

class FakeRewardedVideo : public DIDadezazev::Subsystem, public DIDadezazev::IRewardedVideo {
public:
    bool IsRewardedVideoLoaded() const override { return Loaded; }
    bool TryShowRewardedVideo(std::function<void(bool)> closed) override {
        ++Shows;
        Closed = std::move(closed);
        return true;
    }

    bool Loaded = false;
    int Shows = 0;
    // The last shown video's callback, for the test to end the video with.
    std::function<void(bool)> Closed;
};

class FakeLobbySceneChange : public DIDadezazev::Subsystem, public DIDadezazev::ILobbySceneChange {
public:
    void LoadBattleScene() override { ++BattleSceneLoads; }
    int BattleSceneLoads = 0;
};
}  // namespace tarvane_test_support
