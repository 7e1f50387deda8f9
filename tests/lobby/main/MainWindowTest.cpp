// The main window: which tab opens first, which tabs the player's progress shows, the red dots,
// the top bar and the settings window.
#include <gtest/gtest.h>

#include "battle/context/BattleContext.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "lobby/common/TarvaneCommonReminder.h"
#include "lobby/main/RizeMainSettingUI.h"
#include "lobby/main/RizeMainTopBoxUI.h"
#include "tests/support/lobby_main/LobbyMainGame.h"

namespace lobby_main_test {
namespace {

using Tab = RizeMainUI::BottomTabType;

// Fills in only the battle and its level type and passes null for the rest, so the result is good
// for telling which kind of battle came last and not for running one.
std::shared_ptr<Battle::BattleContext> context_of(Common::LevelType type) {
    auto battle = std::make_shared<Battle::Battle>();
    battle->BattleLevel = std::make_shared<Battle::BattleLevel>();
    battle->BattleLevel->Type = type;
    return std::make_shared<Battle::BattleContext>(nullptr, nullptr, battle, nullptr);
}

// Reads the button's own flag, not that of the row around it: TabsFollowTheUnlocks expects the
// idle button to be shown even in the case where the whole row is hidden. A missing tab or toggle
// counts as hidden.
bool button_shown(const RizeMainUI& window, Tab type) {
    const auto* tab = window.FindTab(type);
    return tab && tab->TabToggle && tab->TabToggle->gameObject().IsActiveSelf();
}

bool panel_shown(const RizeMainUI& window, Tab type) {
    const auto* tab = window.FindTab(type);
    return tab && tab->TabPanelUI && tab->TabPanelUI->gameObject().IsActiveSelf();
}

class MainWindowTest : public LobbyMainGame {};

TEST_F(MainWindowTest, OpensOnTheIdleTabUnlessTheLastBattleWasPvp) {
    struct Case {
        const char* name;
        std::shared_ptr<Battle::BattleContext> context;
        Tab expected;
    };
    Start();
    SetPlayer(MakePlayer());
    for (const Case& c : {Case{"no battle", nullptr, Tab::PveIdle},
                          Case{"after PVE", context_of(Common::LevelType_PVE), Tab::PveIdle},
                          Case{"after PVP", context_of(Common::LevelType_PVP), Tab::Battle}}) {
        SCOPED_TRACE(c.name);
        // Set before OpenMain(), because the choice of the first tab is made while the window
        // opens. A null context stands for a player who has not fought yet.
        battle_data()->SetBattleContext(c.context);
        RizeMainUI* window = OpenMain();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->CurrentBottomTab(), c.expected);
        EXPECT_TRUE(panel_shown(*window, c.expected));
        EXPECT_TRUE(window->FindTab(c.expected)->TabToggle->IsOn());
        // Checking the other panels too makes sure that exactly one of these four is visible, and
        // not the expected one on top of another.
        for (Tab other : {Tab::Shop, Tab::Card, Tab::Battle, Tab::PveIdle}) {
            if (other == c.expected) continue;
            EXPECT_FALSE(panel_shown(*window, other));
        }
        // The window is closed and given time to go, so the next pass opens a fresh one that has
        // to choose its first tab again.
        window->Close();
        Frames(30);
    }
}

TEST_F(MainWindowTest, TabsFollowTheUnlocks) {
    Start();
    const auto config = Configs().SingleConfig<TarvaneConfig>();
    ASSERT_TRUE(config);
    // The limits are read from the config, so the cases keep their meaning when the table changes.
    const int pvp = config->UnlockCondition_PVP;
    const int card = config->UnlockCondition_Card;
    struct Case {
        int wave_level;
        int chest_opens;
        bool row, shop, card, battle;
    };
    // Each value is tried one below its limit and exactly at it, which shows that both limits are
    // inclusive. The wave level opens shop and battle together, the chest count opens card, and
    // the row appears as soon as either is reached.
    const Case cases[] = {
        {pvp - 1, card - 1, false, false, false, false},
        {pvp - 1, card, true, false, true, false},
        {pvp, card - 1, true, true, false, true},
        {pvp, card, true, true, true, true},
    };
    auto player = MakePlayer();
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave_level << " chests " << c.chest_opens);
        player->BattleData->PveData->WaveLevel = c.wave_level;
        player->BattleData->PveData->PveTreasureChestOpenTimes = c.chest_opens;
        // Emptied before the notification, so the list compared at the end of the pass holds only
        // what this case raised.
        DrainGuideTriggers();
        // The record was changed in place, which the window cannot notice by itself; this
        // notification makes it read the unlocks again.
        common_data()->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
        Frames(4);
        EXPECT_EQ(window->BottomTabGroup()->gameObject().IsActiveSelf(), c.row);
        EXPECT_EQ(button_shown(*window, Tab::Shop), c.shop);
        EXPECT_EQ(button_shown(*window, Tab::Battle), c.battle);
        EXPECT_EQ(button_shown(*window, Tab::Card), c.card);
        EXPECT_TRUE(button_shown(*window, Tab::PveIdle));
        EXPECT_FALSE(button_shown(*window, Tab::Activity));
        // The diamond amount opens the shop only while the shop tab is there.
        EXPECT_EQ(window->TopUI()->DiamondButton()->Interactable(), c.shop);
        // Triggers are raised for every open tab, not only for newly opened ones: battle and shop
        // are already open in the third case and are expected again in the fourth. The order is
        // checked too: card, battle, shop.
        std::vector<GuideTriggerType> expected;
        if (c.card) expected.push_back(GuideTriggerType::MainTabOpen_Card);
        if (c.battle) {
            expected.push_back(GuideTriggerType::MainTabOpen_Battle);
            expected.push_back(GuideTriggerType::MainTabOpen_Shop);
        }
        EXPECT_EQ(GuideTriggers(), expected);
    }
}

TEST_F(MainWindowTest, SwitchingTabsKeepsOnePanelAndResizesTheButtons) {
    Start();
    auto player = MakePlayer();
    // Both values are set high so that all the unlocks are passed and the battle button can be
    // tapped.
    player->BattleData->PveData->WaveLevel = 1000;
    player->BattleData->PveData->PveTreasureChestOpenTimes = 1000;
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(window->FindTab(Tab::Battle)->TabToggle));
    Frames(2);
    EXPECT_EQ(window->CurrentBottomTab(), Tab::Battle);
    EXPECT_TRUE(panel_shown(*window, Tab::Battle));
    EXPECT_FALSE(panel_shown(*window, Tab::PveIdle));
    // The cast is to a reference, so a transform of another type would throw std::bad_cast here
    // instead of giving null.
    auto width = [&](Tab t) {
        return dynamic_cast<platform::engine::RectTransform&>(window->FindTab(t)->TabToggle->transform())
            .Size()
            .x;
    };
    // The selected button is wider than the others: the tapped one grows to 197 and the idle one,
    // selected until now, shrinks back to 144.
    EXPECT_FLOAT_EQ(width(Tab::Battle), 197.0f);
    EXPECT_FLOAT_EQ(width(Tab::PveIdle), 144.0f);
    // The Activity tab leaves the current tab on and says so. (Its button is hidden, so only
    // code selects it.)
    window->SelectTab(Tab::Activity);
    Frames(2);
    EXPECT_EQ(window->CurrentBottomTab(), Tab::Battle);
    EXPECT_TRUE(panel_shown(*window, Tab::Battle));
    EXPECT_TRUE(HasToast("Coming soon"));
}

TEST_F(MainWindowTest, RedDotStaysUntilEveryReminderOfItsTabIsCleared) {
    Start();
    SetPlayer(MakePlayer());
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    const auto* tab = window->FindTab(Tab::Battle);
    ASSERT_TRUE(tab && tab->TabPanelUI && tab->TabPanelUI->SetReminderAction);
    // The callback through which the panel reports its reminders, called here in the panel's place
    // with keys that belong to this test.
    const auto& set = tab->TabPanelUI->SetReminderAction;
    auto dot = [&] { return tab->Reminder->gameObject().IsActiveSelf(); };
    set(Tab::Battle, "x_treasure", true);
    set(Tab::Battle, "x_treasure", true);
    set(Tab::Battle, "x_map", true);
    // Reminders are kept by key and not counted. "x_treasure" is set twice but cleared once, and
    // the dot must go out when "x_map" follows; a plain counter would stand at 3 - 2 = 1 and keep
    // it lit.
    EXPECT_TRUE(dot());
    set(Tab::Battle, "x_treasure", false);
    EXPECT_TRUE(dot());
    set(Tab::Battle, "x_map", false);
    EXPECT_FALSE(dot());
    set(Tab::Task, "x_map", true);  // no such tab: nothing happens
}

TEST_F(MainWindowTest, TopBarShowsTheRecordAndEmptyTextsWithoutOne) {
    Start();
    // Opened without SetPlayer() before it, so the bar has to cope with having no record at all.
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    RizeMainTopBoxUI* top = window->TopUI();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->UserNameText()->GetText(), "");
    EXPECT_EQ(top->DiamondText()->GetText(), "");
    auto player = MakePlayer();
    // A record without InfoData leaves the name empty but must not keep the other amounts from
    // showing.
    player->InfoData = nullptr;
    // The two medal counts differ, so the text check proves that the bar shows the current count
    // and not the highest one.
    player->BattleData->MedalCount = 140;
    player->BattleData->MaxMedalCount = 300;
    SetCurrency(*player, Common::CurrencyID_Diamond, 55);
    SetCurrency(*player, Common::CurrencyID_PVEStone, 7);
    SetPlayer(player);
    // No frames run after SetPlayer(), so the open window has to update its texts within that
    // call.
    EXPECT_EQ(top->UserNameText()->GetText(), "");
    EXPECT_EQ(top->MedalText()->GetText(), "140");
    EXPECT_EQ(top->DiamondText()->GetText(), "55");
    EXPECT_EQ(top->StoneText()->GetText(), "7");
}

// The test opens the window itself and stores it in setting, which tap_row() dereferences; it must
// be set before the first tap.
class SettingWindowTest : public LobbyMainGame {
protected:
    // The setting rows take a press anywhere on them (the window watches the pointer, the rows
    // have no button): a tap at the row's centre.
    void tap_row(const char* path) {
        const platform::engine::Transform* row = setting->transform().Find(path);
        ASSERT_NE(row, nullptr) << path;
        // The row's place on the screen is measured only after the windows have come to rest, or
        // the tap could land where the row no longer is.
        ASSERT_TRUE(tarvane_test_support::SettleWindows(UI(), [this] { Frame(); }));
        tarvane_test_support::PointerDriver pointer(world, [this] { Frame(); });
        const auto centre = pointer.ScreenOf(*row);
        ASSERT_TRUE(centre.has_value()) << path;
        pointer.TapAt(*centre);
    }
    CommonStorage& storage() { return *framework->StorageManager()->Storage<CommonStorage>(); }
    AudioManager& audio() { return *framework->AudioManager(); }

    RizeMainSettingUI* setting = nullptr;
};

TEST_F(SettingWindowTest, RowsToggleAudioAndStorageAndSlidersDoNothing) {
    Start();
    auto player = MakePlayer();
    // The label does not show the raw number: a SequenceId of 0 is expected to read 10010.
    player->InfoData->SequenceId = 0;
    SetPlayer(player);
    setting = UI().OpenWindow<RizeMainSettingUI>(RizeMainSettingUI::WindowPath);
    ASSERT_NE(setting, nullptr);
    setting->Init();
    Frames(2);
    // The taps below flip the switches, so the values expected after them hold only if both start
    // switched on.
    ASSERT_TRUE(audio().IsMusicOpen());
    ASSERT_TRUE(audio().IsSoundOpen());
    EXPECT_EQ(setting->transform()
                  .Find("Content/ID")
                  ->gameObject()
                  .GetComponent<platform::engine::Text>()
                  ->GetText(),
              "Your ID: 10010");

    // Dragging a slider changes neither the switch nor the stored flag.
    setting->MusicSlider()->SetValue(0.0f);
    setting->SoundSlider()->SetValue(0.0f);
    EXPECT_TRUE(audio().IsMusicOpen());
    EXPECT_TRUE(audio().IsSoundOpen());
    EXPECT_TRUE(storage().MusicOpen());
    EXPECT_TRUE(storage().SoundOpen());

    // Despite its name the VoiceSetting row switches the music and leaves the sound alone. An
    // ASSERT that fails inside tap_row() ends only the helper, so the wrapper is needed to end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(tap_row("Content/SettingBox/VoiceSetting"));
    EXPECT_FALSE(audio().IsMusicOpen());
    EXPECT_FALSE(storage().MusicOpen());
    EXPECT_TRUE(audio().IsSoundOpen());
    EXPECT_FLOAT_EQ(setting->MusicSlider()->Value(), 0.0f);

    ASSERT_NO_FATAL_FAILURE(tap_row("Content/SettingBox/SoundSetting"));
    EXPECT_FALSE(audio().IsSoundOpen());
    EXPECT_FALSE(storage().SoundOpen());
    // The music was switched off before and must stay off: the two rows do not affect each other.
    EXPECT_FALSE(audio().IsMusicOpen());

    ASSERT_NO_FATAL_FAILURE(tap_row("Content/SettingBox/VoiceSetting"));
    EXPECT_TRUE(audio().IsMusicOpen());
    EXPECT_TRUE(storage().MusicOpen());
    // The slider was put to 0 by hand earlier, so its return to 1 is what shows that the switch
    // moves the slider, though the slider does not move the switch.
    EXPECT_FLOAT_EQ(setting->MusicSlider()->Value(), 1.0f);
}

}  // namespace
}  // namespace lobby_main_test

namespace lobby_main_test {
namespace {

TEST_F(MainWindowTest, StoneAmountOpensTheShopEvenWhileItsTabIsHidden) {
    Start();
    SetPlayer(MakePlayer());  // nothing unlocked: no tab row
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    RizeMainTopBoxUI* top = window->TopUI();
    // The diamond amount is the counterpart: it is locked and loses its plus sign while the shop
    // is not unlocked, whereas the stone amount can still be tapped.
    EXPECT_FALSE(top->DiamondButton()->Interactable());
    EXPECT_FALSE(top->DiamondPlus()->gameObject().IsActiveSelf());
    auto* stone = top->transform().Find("StoneAmount")->gameObject().GetComponent<platform::engine::Button>();
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(Tap(stone));
    Frames(2);
    // The shop becomes the current tab although its button is hidden, so selecting a tab does not
    // depend on its button being shown.
    EXPECT_EQ(window->CurrentBottomTab(), Tab::Shop);
    EXPECT_TRUE(window->FindTab(Tab::Shop)->TabPanelUI->gameObject().IsActiveSelf());
}

}  // namespace
}  // namespace lobby_main_test
