/*
 * Connects lobby panels to services and windows through one table of callable entries. The table
 * is filled with the default entries on first use, can be replaced as a whole, and is read through
 * a live reference. Each default entry looks up its service or opens its window when called, so
 * the table can be built before those services exist. Entries that find no service or UI manager
 * do nothing or return null or false.
 */
#include "lobby/links/LobbyMainLinks.h"

#include <utility>

#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "lobby/guide/GuideEvent.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/pass/RizeMainBattlePassMain.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"

namespace DIDadezazev {

namespace {

// Looks the service up anew on each call instead of caching it, so no entry holds a stale pointer.
// Callers must handle null.
template <class T>
T* subsystem_of(Framework* framework) {
    if (framework == nullptr || framework->SubsystemContainer() == nullptr) return nullptr;
    return framework->SubsystemContainer()->Subsystem<T>();
}

// No entry captures anything; the framework or UI manager comes in as an argument. The table
// therefore stays valid when those objects are replaced.
LobbyMainLinks defaults() {
    LobbyMainLinks links;
    links.RequireEnterPvp = [](Framework* framework) {
        if (auto* lobby = subsystem_of<LobbyManager>(framework)) lobby->RequireEnterPvp();
    };
    links.RequireEnterPve = [](Framework* framework) {
        if (auto* lobby = subsystem_of<LobbyManager>(framework)) lobby->RequireEnterPve();
    };
    // The number is cast without a range check, so it has to be a value of GuideTriggerType. The
    // MainGuideTrigger constants supply such numbers, for example 10 for EnableOpenPVETreasure.
    links.AddGuideTrigger = [](Framework* framework, std::int32_t trigger_type) {
        if (auto* guide = subsystem_of<GuideManager>(framework))
            guide->AddTriggerEvent(GuideEvent(static_cast<GuideTriggerType>(trigger_type)));
    };
    // Without a guide manager the answer is false, so callers carry on as if no tutorial were
    // active.
    links.IsGuideRunning = [](Framework* framework) {
        const auto* guide = subsystem_of<GuideManager>(framework);
        return guide != nullptr && guide->CurrentGuide() != nullptr;
    };
    // The window has to be opened before Init can fill it. The result is null when there is no UI
    // manager or the window did not open, so callers must check it before adding a close handler.
    links.OpenChestReveal = [](UIManager* ui, LobbyMainLinks::Rewards rewards,
                               LobbyMainLinks::PlayerDataPtr before, std::int32_t reason, std::int32_t level,
                               bool close_instead) -> WindowUI* {
        if (ui == nullptr) return nullptr;
        auto* window = ui->OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
        if (window != nullptr) window->Init(std::move(rewards), before, reason, level, close_instead);
        return window;
    };
    links.OpenChestRevealOnlyReward = [](UIManager* ui, LobbyMainLinks::Rewards rewards,
                                         LobbyMainLinks::PlayerDataPtr before, std::int32_t reason,
                                         std::int32_t level) -> WindowUI* {
        if (ui == nullptr) return nullptr;
        auto* window = ui->OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
        if (window != nullptr) window->InitOnlyReward(std::move(rewards), before, reason, level);
        return window;
    };
    // The caller picks the template and the mode separately, and the two must agree: a PVE path
    // goes with is_pvp false.
    links.OpenOutOfPlays = [](UIManager* ui, const std::string& path, bool is_pvp) -> WindowUI* {
        if (ui == nullptr) return nullptr;
        auto* window = ui->OpenWindow<BattleMainInsufficientUI>(path);
        if (window != nullptr) window->Init(is_pvp);
        return window;
    };
    links.OpenBattlePass = [](UIManager* ui) -> WindowUI* { return RizeMainBattlePassMain::Open(ui); };
    links.OpenMapRoad = [](UIManager* ui) -> WindowUI* {
        return ui ? ui->OpenWindow<RizeMainMapMainUI>(RizeMainMapMainUI::WindowPath) : nullptr;
    };
    links.OpenChangeName = [](UIManager* ui) -> WindowUI* {
        return ui ? ui->OpenWindow<RizeMainChangeNameUI>(RizeMainChangeNameUI::WindowPath) : nullptr;
    };
    return links;
}

// A function-local static is built on the first call, which avoids depending on the initialization
// order of other globals. Later replacement through the reference is not synchronized.
LobbyMainLinks& links() {
    static LobbyMainLinks instance = defaults();
    return instance;
}

}  // namespace

// Replaces all entries, so those left empty in value become empty here too. Calling an empty
// std::function throws, so test an entry first. To change just one, start from
// DefaultLobbyMainLinks.
void SetLobbyMainLinks(LobbyMainLinks value) {
    links() = std::move(value);
}

LobbyMainLinks& GetLobbyMainLinks() {
    return links();
}

// Builds a new table each time, untouched by earlier replacements; passing it to SetLobbyMainLinks
// restores the defaults.
LobbyMainLinks DefaultLobbyMainLinks() {
    return defaults();
}

}  // namespace DIDadezazev
