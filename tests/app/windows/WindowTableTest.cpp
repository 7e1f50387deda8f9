// Every window a player can open, opened the way the game does (taps from the lobby, a battle
// played from the lobby) and closed by a tap on its close or continue control: it closes, and
// nothing under it takes the tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "devtools/DevtoolsManager.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "lobby/cards/RizeMainCardUI.h"
#include "lobby/cards/RizeMainCardWidgets.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/shop/RizeMainStoreGroups.h"
#include "lobby/shop/RizeMainStoreUI.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/player/PlayerGame.h"

namespace DIDadezazev {
namespace {

using platform::engine::Transform;
using Tab = RizeMainUI::BottomTabType;
using tarvane_test_support::LobbyFlowDriver;

class WindowTableTest;

// What an opener put on screen: the window's template path and the node that goes when it closes
// (the window itself, or a group inside a window).
struct Shown {
    std::string Path;
    Transform* Root = nullptr;
};

// One row of the table: how a player opens it, what to do before closing (a chest's rewards are
// tapped through first), and the control that closes it, below the shown node.
struct WindowRow {
    const char* Name;
    std::function<Shown(WindowTableTest&)> Open;
    const char* Close;
    std::function<void(WindowTableTest&, Transform&)> BeforeClose = {};
};

void PrintTo(const WindowRow& row, std::ostream* out) {
    *out << row.Name;
}

class WindowTableTest : public tarvane_test_support::PlayerGame,
                        public ::testing::WithParamInterface<WindowRow> {
public:
    // The lobby tab chosen by its button.
    void ShowTab(Tab tab) {
        RizeMainUI* main = Main();
        ASSERT_TRUE(main != nullptr && main->FindTab(tab) != nullptr) << "no main window";
        if (main->CurrentBottomTab() != tab) {
            ASSERT_TRUE(Tap(main->FindTab(tab)->TabToggle));
        }
        Frames(10);
        ASSERT_EQ(main->CurrentBottomTab(), tab);
    }
    ::testing::AssertionResult TapMain(const std::string& path) { return TapIn(Main(), path); }
    Transform* PanelOf(Tab tab) const {
        RizeMainUI* main = Main();
        const auto* entry = main ? main->FindTab(tab) : nullptr;
        return entry && entry->TabPanelUI ? &entry->TabPanelUI->transform() : nullptr;
    }
    // The window at the path once it has opened (nothing shown when it did not).
    Shown OpenedWindow(const std::string& path, int max_frames = 120) {
        FramesUntil([&] { return Opened<WindowUI>(path) != nullptr; }, max_frames);
        Settle();
        WindowUI* window = Opened<WindowUI>(path);
        EXPECT_NE(window, nullptr) << path << " did not open";
        return window ? Shown{path, &window->transform()} : Shown{};
    }
    // Taps the opening control, then waits for the window.
    Shown OpenBy(::testing::AssertionResult tapped, const std::string& path) {
        EXPECT_TRUE(tapped);
        return tapped ? OpenedWindow(path) : Shown{};
    }
    // Turns the mouse wheel over the list until the node can be tapped.
    ::testing::AssertionResult ScrollTo(const Transform* list, const Transform& node) {
        if (list == nullptr) return ::testing::AssertionFailure() << "no list";
        return Pointer().ScrollTo(*list, node);
    }
    // Taps through a reward window's rewards until it shows its summary, whose continue button
    // (or, for a single reward, a tap anywhere) closes it.
    void RevealAll(Transform& chest) {
        const platform::engine::Handle<RizeMainOpenChestUI> window(
            chest.gameObject().GetComponent<RizeMainOpenChestUI>());
        ASSERT_TRUE(window.IsAlive());
        for (int i = 0; i < 80 && window.IsAlive() && !window.Get()->AlreadyInComplete(); ++i) {
            EXPECT_TRUE(Tap(*window.Get()->transform().Find("MaskButton")));
            Frames(20);
        }
        ASSERT_TRUE(window.IsAlive()) << "the reward window closed before its summary";
        ASSERT_TRUE(window.Get()->AlreadyInComplete()) << "the summary never showed";
    }

    BattleManager* Battle() const {
        auto* scene = dynamic_cast<TarvaneBattleScene*>(framework().SceneManager()->CurrentScene());
        return scene && !framework().SceneManager()->IsLoading() ? scene->BattleManager() : nullptr;
    }
    // A battle started from the lobby by its tab's battle button; true once it runs.
    bool StartBattle(Tab tab) {
        ShowTab(tab);
        RizeMainUI* main = Main();
        Transform* button = main ? LobbyFlowDriver::LobbyBattleButton(*main, tab) : nullptr;
        EXPECT_TRUE(button && Tap(*button));
        return FramesUntil([&] { return Battle() != nullptr && Battle()->Context && Battle()->IsPlaying; },
                           60 * 60);
    }
    // Won at once (the developer tools' battle command), up to the result window; a chest window
    // that comes first is tapped through and closed.
    Shown WinToResult(const char* result_path) {
        EXPECT_NE(Battle(), nullptr);
        if (Battle() == nullptr) return {};
        Frames(60);
        Battle()->DebugWin();
        for (int i = 0; i < 60 * 60 && Opened<WindowUI>(result_path) == nullptr; ++i) {
            for (const char* chest_path : {"BattleMain/BattleMain_LevelPass", "Common/Common_RewardBox"})
                if (WindowUI* chest = Opened<WindowUI>(chest_path)) {
                    RevealAll(chest->transform());
                    EXPECT_TRUE(TapIn(chest, "CountinueButton"));
                }
            Frame();
        }
        return OpenedWindow(result_path);
    }
};

// ---- openers ----

Shown open_settings(WindowTableTest& t) {
    return t.OpenBy(t.TapMain("Content/TopBox/Setting"), "RizeMain/RizeMain_Setting");
}

Shown open_nickname(WindowTableTest& t) {
    // A tutorial step opens it (the settings' edit button stays hidden), over the lobby, as here.
    t.UI().OpenWindow<RizeMainChangeNameUI>(RizeMainChangeNameUI::WindowPath, UILayer::Common);
    return t.OpenedWindow("Common/Common_ChangeName");
}

Shown open_developer_panel(WindowTableTest& t) {
    auto* devtools = t.framework().SubsystemContainer()->Subsystem<DevtoolsManager>();
    TarvaneDebugEntry* entry = devtools && t.Main() ? devtools->EntryFor(*t.Main()) : nullptr;
    EXPECT_NE(entry, nullptr) << "the main window carries the developer entry";
    if (entry == nullptr) return {};
    return t.OpenBy(t.Tap(*entry->transform().Find("Button")), "Debug/DebugPanel");
}

Shown open_on_battle_tab(WindowTableTest& t, const char* control, const char* path) {
    t.ShowTab(Tab::Battle);
    return t.OpenBy(t.TapMain(std::string("Content/PanelContainer/BattlePanel/") + control), path);
}

Shown open_on_pve_tab(WindowTableTest& t, const char* control, const char* path) {
    t.ShowTab(Tab::PveIdle);
    return t.OpenBy(t.TapMain(std::string("Content/PanelContainer/PvePanel/") + control), path);
}

// The first pass row down the list whose free reward is a chest; its reward box opens the preview.
Transform* pass_chest_box(Transform& node) {
    if (!node.gameObject().IsActiveInHierarchy()) return nullptr;
    if (node.gameObject().Name() == "Chest" && node.Parent() && node.Parent()->Parent() &&
        node.Parent()->Parent()->gameObject().Name() == "RewardBox" &&
        node.Parent()->Parent()->Parent()->gameObject().Name() == "FreeBox")
        return node.Parent()->Parent();
    for (std::size_t k = 0; k < node.ChildCount(); ++k)
        if (Transform* found = pass_chest_box(*node.GetChild(k))) return found;
    return nullptr;
}

// The first pass row's free reward box: a new player's first reward is ready to claim.
Transform* first_free_reward(Transform& node) {
    if (!node.gameObject().IsActiveInHierarchy()) return nullptr;
    if (node.gameObject().Name() == "RewardBox" && node.Parent() &&
        node.Parent()->gameObject().Name() == "FreeBox")
        return &node;
    for (std::size_t k = 0; k < node.ChildCount(); ++k)
        if (Transform* found = first_free_reward(*node.GetChild(k))) return found;
    return nullptr;
}

Shown open_pass_reward(WindowTableTest& t) {
    const Shown pass = open_on_battle_tab(t, "GradesBox/BattlePassBox", "RizeMain/RizeMain_BattlePass");
    Transform* box = pass.Root ? first_free_reward(*pass.Root) : nullptr;
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return {};
    EXPECT_TRUE(t.ScrollTo(pass.Root->Find("Content/BattleBox/ScrollView"), *box));
    // A single reward of the pass is shown by the single-reward window.
    return t.OpenBy(t.Tap(*box), "Common/Common_RewardReceive");
}

Shown open_chest_preview(WindowTableTest& t) {
    const Shown pass = open_on_battle_tab(t, "GradesBox/BattlePassBox", "RizeMain/RizeMain_BattlePass");
    if (pass.Root == nullptr) return {};
    Transform* chest = pass_chest_box(*pass.Root);
    EXPECT_NE(chest, nullptr) << "no pass row gives a chest";
    if (chest == nullptr) return {};
    EXPECT_TRUE(t.ScrollTo(pass.Root->Find("Content/BattleBox/ScrollView"), *chest));
    return t.OpenBy(t.Tap(*chest), "RizeMain/RizeMain_StoreCardDetail");
}

// The seasoned player's next road reward offers a choice: scrolled to and tapped, it opens the chooser.
Shown open_medal_road_chooser(WindowTableTest& t) {
    const Shown road = open_on_battle_tab(t, "MapBox/Map", "RizeMain/RizeMain_MapPanel");
    auto* window = road.Root ? road.Root->gameObject().GetComponent<RizeMainMapMainUI>() : nullptr;
    if (window == nullptr) return {};
    for (const auto& entry : window->MedalList())
        if (entry.Type == RizeMainMapMainUI::MapItemType::Reward && entry.Item && entry.Item->IsNextClaim()) {
            const Transform& box = entry.Item->Button()->transform();
            EXPECT_TRUE(t.ScrollTo(road.Root->Find("Content/ScrollView"), box));
            return t.OpenBy(t.Tap(box), "RizeMain/RizeMain_MapChooseReward");
        }
    ADD_FAILURE() << "no reward on the road is ready to claim";
    return {};
}

Shown open_card_information(WindowTableTest& t) {
    t.ShowTab(Tab::Card);
    auto* cards = dynamic_cast<RizeMainCardUI*>(t.Main()->FindTab(Tab::Card)->TabPanelUI);
    EXPECT_NE(cards, nullptr);
    if (cards == nullptr || cards->BagCells().empty()) return {};
    EXPECT_TRUE(t.Tap(cards->BagCells().front()));
    return t.OpenBy(t.Tap(*cards->TipUI()->transform().Find("InfoButtom")), "Common/Common_CardInfo");
}

// A shop cell below the shop's fold, scrolled into view and tapped.
Shown open_from_shop(WindowTableTest& t, Transform* (*cell_of)(RizeMainStoreUI&), const char* path) {
    t.ShowTab(Tab::Shop);
    auto* shop = dynamic_cast<RizeMainStoreUI*>(t.Main()->FindTab(Tab::Shop)->TabPanelUI);
    EXPECT_NE(shop, nullptr);
    Transform* cell = shop ? cell_of(*shop) : nullptr;
    EXPECT_NE(cell, nullptr);
    if (cell == nullptr) return {};
    EXPECT_TRUE(t.ScrollTo(LobbyFlowDriver::FindActive(shop->transform(), "ScrollView"), *cell));
    return t.OpenBy(t.Tap(*cell), path);
}

Shown open_gift_card_information(WindowTableTest& t) {
    return open_from_shop(
        t,
        [](RizeMainStoreUI& shop) {
            return LobbyFlowDriver::FindActive(*shop.GiftPackSlot(), "InformationButton");
        },
        "GiftPack/CardGiftPack/CardGiftPack_CardInfo");
}

Shown open_pause(WindowTableTest& t) {
    if (!t.StartBattle(Tab::PveIdle)) return {};
    WindowUI* centre = t.Opened<WindowUI>("BattleMain/BattleMain_Center_PVE");
    EXPECT_NE(centre, nullptr);
    if (centre == nullptr || !t.TapIn(centre, "pause/pausegroup/pausebutton")) return {};
    t.Frames(5);
    return {"BattleMain/BattleMain_Center_PVE", centre->transform().Find("pause/pausegroup/bottomgroup")};
}

Shown open_exit_dialog(WindowTableTest& t) {
    const Shown pause = open_pause(t);
    if (pause.Root == nullptr) return {};
    return t.OpenBy(t.Tap(*pause.Root->Find("exitbutton")), "Common/CommonWindow");
}

const WindowRow kRows[] = {
    {"Settings", open_settings, "Content/TitleGroup/CloseButton"},
    {"Nickname", open_nickname, "Content/CommonPopUpsTitleGroup/CloseButton"},
    {"DeveloperPanel", open_developer_panel, "Content/Title/CloseButton"},
    {"MedalRoad",
     [](WindowTableTest& t) { return open_on_battle_tab(t, "MapBox/Map", "RizeMain/RizeMain_MapPanel"); },
     "Content/CloseBox/Button"},
    {"MedalRoadChooser", open_medal_road_chooser, "CloseBox/Button"},
    {"BattlePass",
     [](WindowTableTest& t) {
         return open_on_battle_tab(t, "GradesBox/BattlePassBox", "RizeMain/RizeMain_BattlePass");
     },
     "Content/BottomBox/Close"},
    {"ChestPreview", open_chest_preview, "Content/RewardGroup/ConfirmButton"},
    {"ShopChestDetail",
     [](WindowTableTest& t) {
         return open_from_shop(
             t, [](RizeMainStoreUI& shop) { return &shop.TreasureGroup()->Cells().front()->transform(); },
             "RizeMain/RizeMain_StoreCardDetail");
     },
     "Content/TitleGroup/CloseButton"},
    {"PurchaseConfirmation",
     [](WindowTableTest& t) {
         return open_from_shop(
             t, [](RizeMainStoreUI& shop) { return &shop.CoinGroup()->Cells().front()->transform(); },
             "RizeMain/RizeMain_ShopPurchaseConfirmation");
     },
     "Content/TitleGroup/CloseButton"},
    {"CardInformation", open_card_information, "Content/CloseButton"},
    {"GiftCardInformation", open_gift_card_information, "Content/CloseButton"},
    {"IdleReward",
     [](WindowTableTest& t) {
         return open_on_pve_tab(t, "PveShowGroup/BoxRewardGroup/RewardButtonLv1",
                                "BattlePveIdle/PveIdle_ConfirmationReward");
     },
     "Content/TitleGroup/CloseButton"},
    {"PveChestReward",
     [](WindowTableTest& t) {
         return open_on_pve_tab(t, "GradesBox/PVETreasureBox", "Common/Common_RewardBox");
     },
     "CountinueButton", [](WindowTableTest& t, Transform& chest) { t.RevealAll(chest); }},
    {"PvpChestReward",
     [](WindowTableTest& t) {
         return open_on_battle_tab(t, "GradesBox/TreasureBox", "Common/Common_RewardBox");
     },
     "CountinueButton", [](WindowTableTest& t, Transform& chest) { t.RevealAll(chest); }},
    {"PassReward", open_pass_reward, "MaskButton"},
    {"Matching",
     [](WindowTableTest& t) {
         return open_on_battle_tab(t, "ButtonBox/BattleButton", "RizeMain/RizeMain_WaitMaching");
     },
     "Button"},
    {"PveSettle",
     [](WindowTableTest& t) {
         return t.StartBattle(Tab::PveIdle) ? t.WinToResult("BattleMain/BattleMain_SettlePVE") : Shown{};
     },
     "Content/ExitButton"},
    {"PvpSettle",
     [](WindowTableTest& t) {
         return t.StartBattle(Tab::Battle) ? t.WinToResult("BattleMain/BattleMain_SettlePVP") : Shown{};
     },
     "Content/ExitButton",
     // The result page's Continue turns to the summary that holds the exit.
     [](WindowTableTest& t, Transform& window) {
         Transform* next = window.Find("Content/ContinueButton");
         ASSERT_NE(next, nullptr);
         ASSERT_TRUE(t.Tap(*next));
         t.Settle();
     }},
    {"Pause", open_pause, "playbutton"},
    {"ExitDialog", open_exit_dialog, "Content/Bottom/CancelButton"},
};

TEST_P(WindowTableTest, ClosesOnItsControlAndNothingUnderItTakesTheTap) {
    const WindowRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsSeasonedPlayer());
    const Shown shown = row.Open(*this);
    ASSERT_NE(shown.Root, nullptr) << row.Name << " did not open";
    const platform::engine::Handle<platform::engine::GameObject> root(&shown.Root->gameObject());
    if (row.BeforeClose) {
        ASSERT_NO_FATAL_FAILURE(row.BeforeClose(*this, *shown.Root));
    }
    Transform* close = shown.Root->Find(row.Close);
    ASSERT_NE(close, nullptr) << row.Close;
    const std::string close_name = close->gameObject().Name();
    ControlEvents events(framework());
    ASSERT_TRUE(Tap(*close));
    Settle();
    Frames(5);
    EXPECT_TRUE(!root.IsAlive() || !root.Get()->IsActiveInHierarchy()) << row.Name << " is still shown";
    // Only the close control was clicked: no button under the window took the tap.
    ASSERT_EQ(events.Buttons.size(), 1u) << ::testing::PrintToString(events.Buttons);
    const std::string& target = events.Buttons.front();
    EXPECT_EQ(target.substr(target.size() - std::min(target.size(), close_name.size())), close_name)
        << "the tap reached " << target;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<WindowRow>& info) {
                             return std::string(info.param.Name);
                         });

// Each bottom tab's button shows its own panel; the tap reaches the tab and nothing else.
TEST_F(WindowTableTest, EveryLobbyTabOpensByItsButton) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsSeasonedPlayer());
    for (const Tab tab : {Tab::Shop, Tab::Card, Tab::Battle, Tab::PveIdle}) {
        SCOPED_TRACE(static_cast<int>(tab));
        ControlEvents events(framework());
        ASSERT_TRUE(Tap(Main()->FindTab(tab)->TabToggle));
        Frames(10);
        EXPECT_EQ(Main()->CurrentBottomTab(), tab);
        ASSERT_NE(PanelOf(tab), nullptr);
        EXPECT_TRUE(PanelOf(tab)->gameObject().IsActiveInHierarchy());
        EXPECT_TRUE(events.Buttons.empty()) << ::testing::PrintToString(events.Buttons);
        ASSERT_FALSE(events.Toggles.empty());
        EXPECT_EQ(events.Toggles.front().substr(events.Toggles.front().rfind('/') + 1),
                  Main()->FindTab(tab)->TabToggle->gameObject().Name());
    }
}

}  // namespace
}  // namespace DIDadezazev
