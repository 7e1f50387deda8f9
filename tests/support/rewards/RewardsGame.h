#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/core/Module.h"
#include "framework/core/ModuleFactory.h"
#include "framework/game/GameStartup.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/LobbyServices.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Log.h"
#include "platform/engine/system/Screen.h"
#include "schemas/Common.msg.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LobbyServiceFakes.h"
#include "tests/support/WindowTaps.h"

namespace tarvane_rewards_test {

using namespace DIDadezazev;

inline std::shared_ptr<Common::RewardData> Reward(std::int32_t id, std::int32_t count) {
    auto reward = std::make_shared<Common::RewardData>();
    reward->Id = id;
    reward->Count = count;
    return reward;
}

inline std::string TextOf(const platform::engine::Text* text) {
    return text ? text->GetText() : std::string("<none>");
}

// What the card tile on a node reads: its label, "<hidden>" while the label is off, "<no tile>"
// when the node is no card tile (the mini card of the battle windows, for one).
inline std::string TileLabel(const platform::engine::Transform* node) {
    const auto* tile = node ? node->gameObject().GetComponent<RizeMianCommonUnit>() : nullptr;
    if (tile == nullptr || tile->ResourceConfig() == nullptr) return "<no tile>";
    const platform::engine::Text* label = tile->LevelText();
    if (label == nullptr || !label->gameObject().IsActiveSelf()) return "<hidden>";
    return label->GetText();
}

// The game's start scene and framework (with the network module) on the build's packed assets,
// a player record in the shared lobby record, analytics and log lines recorded. Frames are 16 ms.
class RewardsGame : public tarvane_test_support::GameFixture {
protected:
    RewardsGame() : GameFixture(Options::InFolder("rewards").Net()) {}

    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        _previous_sink = platform::engine::Log::SetSink(
            [this](platform::engine::LogChannel, std::string_view text) { log_lines.emplace_back(text); });
        if (!defer_start) StartFramework();
    }
    void TearDown() override { platform::engine::Log::SetSink(std::move(_previous_sink)); }

    void StartFramework() {
        StartGame();
        common = framework->ShareDataManager()->Data<CommonShareData>();
        player = std::make_shared<Common::PlayerData>();
        player->BattleData = std::make_shared<Common::BattleData>();
        common->SetPlayerData(player);
        analytics = RegisterService<tarvane_test_support::FakeLobbyAnalytics>();
    }

    void Frame(std::int64_t ms = 16) { world.RunFrame(static_cast<float>(ms) / 1000.0f); }
    bool FramesUntil(const std::function<bool()>& condition, int max_frames = 600) {
        for (int i = 0; i < max_frames && !condition(); ++i)
            Frame();
        return condition();
    }
    const IConfigSource& Tables() const { return framework->ConfigManager()->Tables(); }
    UIManager& Ui() const { return *framework->UIManager(); }
    // Taps a widget as a player does: once no window is still opening, at its screen position.
    template <class W>
    ::testing::AssertionResult Tap(const W& widget) {
        return tarvane_test_support::TapWindowWidget(
            Ui(), world, [this] { Frame(); }, widget);
    }
    ProtocolManager& Dispatcher() const { return *framework->NetManager()->ProtocolManager(); }
    std::shared_ptr<Common::ResourceData> SetCard(std::int32_t id, std::int32_t level, std::int32_t count) {
        auto data = std::make_shared<Common::ResourceData>();
        data->Id = id;
        data->Level = level;
        data->Count = count;
        data->Unlock = true;
        player->ResourceDict.Set(id, data);
        return data;
    }
    bool Logged(const std::string& part) const {
        return std::any_of(log_lines.begin(), log_lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Set before SetUp runs to start the framework later (after a window has opened).
    bool defer_start = false;
    std::shared_ptr<CommonShareData> common;
    std::shared_ptr<Common::PlayerData> player;
    // What the windows report to analytics.
    tarvane_test_support::FakeLobbyAnalytics* analytics = nullptr;
    std::vector<std::string> log_lines;

private:
    platform::engine::Log::Sink _previous_sink;
};

}  // namespace tarvane_rewards_test
