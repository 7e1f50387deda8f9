#include <gtest/gtest.h>

#include <string>

#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "devtools/DevtoolsManager.h"
#include "devtools/panel/DebugPanelRequests.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "devtools/panel/TarvaneDebugPanelUI.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/game/Game.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/TarvaneToggle.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/guide/GuideDirectMaskUI.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/scene/TarvaneSingleModeScene.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/InputField.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/TelemetryService.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"
#include "schemas/Debug.msg.h"
#include "schemas/Login.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/BIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/WindowTaps.h"

namespace DIDadezazev {
namespace {

using Panel = TarvaneDebugPanelUI;
using DebugScene = TarvaneDebugPanelUI::DebugScene;

// The same id is used for the fixture's device, for the login and as the key of the player's row
// in the server's table, so server_player() finds the record that login() made.
constexpr const char* kUuid = "devtools-panel-test-device";
// In milliseconds. The server's clock stands still at this moment, so the tests can compare times
// against it with a narrow margin.
constexpr std::int64_t kServerNow = 1'800'000'000'000;

// The game as the executable runs it headless, logged in on the in-process host.
class DebugPanelTest : public tarvane_test_support::WholeGameFixture {
protected:
    DebugPanelTest()
        : WholeGameFixture(
              Options::InFolder("devtools").Device(kUuid).StillServerClock(kServerNow).StartedAfter(120)) {}

    std::shared_ptr<CommonShareData> common() const {
        return framework().ShareDataManager()->Data<CommonShareData>();
    }
    TarvaneFakeProtocolServer& host() const {
        return *dispatcher().GetFakeProtocolServer<TarvaneFakeProtocolServer>();
    }
    // The server's own record of the player.
    std::shared_ptr<Common::PlayerData> server_player() const {
        // The row is read from storage at each call. The result is null until a login has made a
        // row for this device.
        auto table = framework().StorageManager()->Storage<FakeServerDataBaseStorage>();
        const auto* row = table->ClientInfoDict().Find(kUuid);
        return row ? (*row)->PlayerData : nullptr;
    }

    void login() {
        // Logs in directly on the host without touching the login window. The token, the player
        // record and the server time are then stored by hand, because the panel's commands work on
        // them. Tests that send commands to the server call this before open().
        const auto reply = log_in_on_host(kUuid);
        ASSERT_TRUE(reply);
        dispatcher().TokenPropertyName = "Token";
        dispatcher().InsertToken = reply->Token;
        common()->SetPlayerData(reply->PlayerData);
        common()->OnReceivedServerTimestamp(reply->Timestamp);
        frames(2);
    }

    // Whether the panel is gone or on its way out.
    bool panel_closing() const {
        // A command that closes the panel may leave it in its closing animation for some frames,
        // so both the missing window and that state count as closing.
        auto* panel = framework().UIManager()->FindWindow<Panel>(Panel::WindowPath);
        return panel == nullptr || panel->State() == WindowUI::WindowState::CloseAnimation;
    }
    // Opens the panel anew, once an earlier one has gone.
    Panel* open(DebugScene tab) {
        // An earlier panel may still be closing. Waiting for it first keeps the new panel from
        // being mixed up with the old one.
        settle_windows();
        auto* panel = framework().UIManager()->OpenWindow<Panel>(Panel::WindowPath);
        // The lambda runs only when the expectation fails. It then gathers the log lines that are
        // not informational, which tell why the window did not open.
        EXPECT_NE(panel, nullptr) << [this] {
            std::string errors;
            for (const auto& line : log.Texts())
                if (line.rfind("[I]", 0) != 0) errors += line + "\n";
            return errors;
        }();
        if (panel) panel->Refresh(tab);
        return panel;
    }
    // The panel's list mixes plain buttons and buttons with inputs, which have no common caption
    // accessor here. The "?" for any other kind makes such a widget show up as a mismatch when
    // lists are compared.
    static std::string caption(BaseUI* ui) {
        if (auto* plain = dynamic_cast<Panel::TarvaneDebugButtonUI*>(ui)) return plain->Caption();
        if (auto* input = dynamic_cast<Panel::TarvaneDebugInputButtonUI*>(ui)) return input->Caption();
        return "?";
    }
    static std::vector<std::string> captions(Panel& panel) {
        std::vector<std::string> list;
        for (BaseUI* ui : panel.DebugButtonList())
            list.push_back(caption(ui));
        return list;
    }
    // Finds a widget on the tab that is selected now, or null. The pointer must not be kept across
    // a change of tab, since that replaces the widgets.
    static BaseUI* widget(Panel& panel, const std::string& name) {
        for (BaseUI* ui : panel.DebugButtonList())
            if (caption(ui) == name) return ui;
        return nullptr;
    }
    // Types the texts into the widget's inputs and presses its button.
    void run(Panel& panel, const std::string& name, const std::string& text1 = "",
             const std::string& text2 = "") {
        BaseUI* ui = widget(panel, name);
        ASSERT_NE(ui, nullptr) << name;
        const auto type = [&](const char* path, const std::string& text) {
            // A missing input is skipped, so the same helper serves widgets with no, one or two
            // inputs. An input that is there is set even when the caller gave no text, which
            // clears whatever it held.
            if (auto* node = ui->transform().Find(path))
                node->gameObject().GetComponent<platform::engine::InputField>()->SetText(text);
        };
        type("InputField", text1);
        type("InputField2", text2);
        // A plain widget is itself the button, while one with inputs holds its button in a child.
        platform::engine::Transform* button_node = dynamic_cast<Panel::TarvaneDebugButtonUI*>(ui)
                                                       ? &ui->transform()
                                                       : ui->transform().Find("DebugButton");
        ASSERT_NE(button_node, nullptr) << name;
        // The windows have to be at rest before the button's place on the screen is worked out,
        // and scrolling comes last before the tap because it moves the button.
        ASSERT_TRUE(settle_windows());
        // An assertion that fails inside scroll_to() returns from that helper alone. The wrapper
        // passes the failure on, so no tap follows at a button that was not reached.
        ASSERT_NO_FATAL_FAILURE(scroll_to(panel, *button_node));
        ASSERT_TRUE(pointer().Tap(*button_node)) << name;
    }
    // Turns the mouse wheel over the panel's list until the node can be tapped.
    void scroll_to(Panel& panel, platform::engine::Transform& node) {
        tarvane_test_support::PointerDriver driver = pointer();
        platform::engine::Transform* list = panel.transform().Find("Content/ButtonList");
        ASSERT_NE(list, nullptr);
        const auto over_list = driver.ScreenOf(*list);
        ASSERT_TRUE(over_list);
        // The first 20 turns go down and the next 20 go back up, so a row above the current
        // position is found too. The loop stops as soon as the pointer would hit the node, and a
        // row already in view needs no turn at all.
        for (int i = 0; i < 40 && !driver.Reaches(node); ++i)
            driver.Wheel(*over_list, i < 20 ? -1.0f : 1.0f);  // down the list, then back up
        ASSERT_TRUE(driver.Reaches(node));
    }
    // The entry the developer tools put on the window.
    TarvaneDebugEntry* entry_on(const WindowUI& window) const {
        auto* devtools = framework().SubsystemContainer()->Subsystem<DevtoolsManager>();
        // Null both when the developer tools are not registered and when they have put no entry on
        // this window.
        return devtools ? devtools->EntryFor(window) : nullptr;
    }
    // Taps the entry's button; the panel it opened (none, with a failure, when it opened none).
    Panel* panel_from(TarvaneDebugEntry& entry) {
        // The panel is looked up right after the tap, with no frame between, so it may still be in
        // its opening animation. Callers settle the windows before they tap anything in it.
        EXPECT_TRUE(pointer().Tap(*entry.transform().Find("Button")));
        auto* panel = framework().UIManager()->FindWindow<Panel>(Panel::WindowPath);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Frames until the login window is open again, the panel gone, and the window carries its entry.
    TarvaneDebugEntry* login_entry_again(int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            frames(1);
            auto* login_window =
                framework().UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
            // All of the conditions have to hold in the same frame: the window fully open, the
            // panel gone and, below, the entry in place. A window that is open but has no entry
            // yet just costs another round.
            if (login_window == nullptr || login_window->State() != WindowUI::WindowState::Opened ||
                framework().UIManager()->FindWindow<Panel>(Panel::WindowPath) != nullptr)
                continue;
            if (TarvaneDebugEntry* entry = entry_on(*login_window)) return entry;
        }
        return nullptr;
    }
    // The entry that the developer tools put on the login window.
    TarvaneDebugEntry* login_entry() {
        // The developer tools are registered here and not by the fixture, so tests that need an
        // entry on a window must call this first, even when they have no use for the login
        // window's own entry.
        const platform::engine::Routine registering =
            framework().SubsystemContainer()->RegisterSubsystem<DevtoolsManager>();
        frames(3);
        EXPECT_TRUE(registering.Done());
        auto* login_window = framework().UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
        EXPECT_NE(login_window, nullptr);
        // Two more frames after the registration give the tools time to put their entry on the
        // window that was already open.
        frames(2);
        return login_window ? entry_on(*login_window) : nullptr;
    }
    // Single mode from the login window's own button, up to the first battle's tutorial mask.
    TarvaneBattleMainUI* first_battle_under_its_mask() {
        auto* login_window = framework().UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
        EXPECT_NE(login_window, nullptr);
        if (login_window == nullptr) return nullptr;
        EXPECT_TRUE(settle_windows());
        EXPECT_TRUE(pointer().Tap(*login_window->transform().Find("LoginButtonGroup/SingleModeButton")));
        GuideDirectMaskUI* mask = nullptr;
        // The bound is 3600 frames, so a mask that does not come ends in a failure and not in an
        // endless loop.
        for (int i = 0; i < 60 * 60 && mask == nullptr; ++i) {
            frames(1);
            mask = framework().UIManager()->FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
            // A mask still in its opening animation is treated as not found, so the loop goes on
            // until it is fully open and covers the screen.
            if (mask != nullptr && mask->State() != WindowUI::WindowState::Opened) mask = nullptr;
        }
        EXPECT_NE(mask, nullptr) << "no tutorial mask in the first battle";
        frames(2);
        auto* battle =
            framework().UIManager()->FindWindow<TarvaneBattleMainUI>(TarvaneBattleMainUI::WindowPath);
        EXPECT_NE(battle, nullptr);
        return battle;
    }
    // A tap on the battle's entry opens the panel on the Battle tab; its close button closes it.
    void expect_battle_tab_from(TarvaneDebugEntry& entry) {
        Panel* panel = panel_from(entry);
        ASSERT_NE(panel, nullptr);
        // The close button is tapped where it stands, so the opening animation has to be over
        // first.
        ASSERT_TRUE(settle_windows());
        EXPECT_EQ(captions(*panel),
                  (std::vector<std::string>{"Win", "Fail", "Unit", "Statistics", "AddEnergy", "ExceptLog"}));
        ASSERT_TRUE(pointer().Tap(*panel->transform().Find("Content/Title/CloseButton")));
        ASSERT_TRUE(settle_windows());
        EXPECT_EQ(framework().UIManager()->FindWindow<Panel>(Panel::WindowPath), nullptr);
    }
    bool toasted(const std::string& text) const {
        auto* toasts = framework().UIManager()->FindWindow<CommonMessageUI>();
        // No toast window means that nothing has been toasted, which is an ordinary answer and no
        // failure.
        if (toasts == nullptr) return false;
        for (CommonMessageUI::Message* message : toasts->Messages())
            if (message->EqualMessage(text)) return true;
        return false;
    }
    template <class T>
    std::shared_ptr<std::vector<std::shared_ptr<T>>> record() {
        // The listener holds its own share of the list, so a message that arrives after the test
        // has let go of it still has a place to go. It must be registered before the command whose
        // reply is of interest.
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        dispatcher().RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [list](const std::shared_ptr<T>& m) { list->push_back(m); }));
        return list;
    }

    // As a member of this fixture it exists before SetUp runs, so lines written while the game
    // starts are captured as well. Checks that need a smaller span take a count first and compare.
    tarvane_test_support::LogCapture log;
};

TEST_F(DebugPanelTest, TabSwitchesLeaveExactlyTheSelectedTabsWidgetsInOrder) {
    Panel* panel = open(DebugScene::Main);
    ASSERT_NE(panel, nullptr);
    // The order counts as well as the names, because the whole lists are compared.
    const std::vector<std::string> main_tab = {
        "ResetStorage",    "ResourceID",      "SoulStone",  "Diamond",         "BP_Medal",
        "Medal",           "PVPTimes",        "PVETimes",   "AppointAreaName", "Timestamp",
        "ResumeTimestamp", "ClearDailyTimes", "IgnoreRuler"};
    EXPECT_EQ(captions(*panel), main_tab);
    const std::vector<std::string> net_tab = {"StartUDP", "UDPPing"};
    const std::vector<std::string> login_tab = {"SingleMode", "LocalServer", "DebugServer", "ReleaseServer"};
    // Two rounds go back and forth between a tab with two commands and one with four. Widgets left
    // over from an earlier tab would lengthen the list or leave extra children.
    for (int round = 0; round < 2; ++round) {
        panel->Refresh(DebugScene::Net);
        EXPECT_EQ(captions(*panel), net_tab);
        panel->Refresh(DebugScene::Login);
        EXPECT_EQ(captions(*panel), login_tab);
        // The list is right at once, but the objects of the replaced widgets are given a frame to
        // go before the children are counted.
        frames(1);
        EXPECT_EQ(panel->transform().Find("Content/ButtonList/Viewport/Content")->ChildCount(),
                  login_tab.size())
            << "the old widgets' objects are gone";
    }
    panel->Refresh(DebugScene::Login);
    EXPECT_EQ(captions(*panel), login_tab) << "selecting the selected tab changes nothing";
    panel->Refresh(DebugScene::Battle);
    EXPECT_EQ(captions(*panel),
              (std::vector<std::string>{"Win", "Fail", "Unit", "Statistics", "AddEnergy", "ExceptLog"}));
    panel->Refresh(DebugScene::Common);
    EXPECT_EQ(captions(*panel).size(), 9u);
    for (const DebugScene tab :
         {DebugScene::Login, DebugScene::Main, DebugScene::Battle, DebugScene::Common, DebugScene::Net})
        ASSERT_NE(panel->Tab(tab), nullptr);
    // The toggles have to follow a tab chosen by code, not just one chosen by a tap: Common is on
    // and Main, which was selected first, is off.
    EXPECT_TRUE(panel->Tab(DebugScene::Common)->GetToggle()->IsOn());
    EXPECT_FALSE(panel->Tab(DebugScene::Main)->GetToggle()->IsOn());
}

TEST_F(DebugPanelTest, TheWheelScrollsTheListAndEachTabOpensAtItsTop) {
    Panel* panel = open(DebugScene::Main);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settle_windows());
    auto* content = dynamic_cast<platform::engine::RectTransform*>(
        panel->transform().Find("Content/ButtonList/Viewport/Content"));
    ASSERT_NE(content, nullptr);
    // The resting position is measured and not assumed, so the comparisons below hold whatever the
    // layout makes of it.
    const float top = content->AnchoredPosition().y;
    tarvane_test_support::PointerDriver driver = pointer();
    const auto over_list = driver.ScreenOf(*panel->transform().Find("Content/ButtonList"));
    ASSERT_TRUE(over_list);
    driver.Wheel(*over_list, -2.0f);  // towards the player: further down the list
    EXPECT_GT(content->AnchoredPosition().y, top);
    // The Net tab, tapped while the Main tab's list is scrolled, starts at its top.
    ASSERT_TRUE(driver.Tap(panel->Tab(DebugScene::Net)->transform()));
    EXPECT_EQ(captions(*panel), (std::vector<std::string>{"StartUDP", "UDPPing"}));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, top);
}

TEST_F(DebugPanelTest, TheEntryOpensThePanelOnItsTab) {
    TarvaneDebugEntry* entry = login_entry();
    ASSERT_NE(entry, nullptr);
    // The entry on the login window stands for the Login tab. Init changes the tab it opens, which
    // shows that the panel follows the entry and not the window.
    entry->Init(DebugScene::Net);
    Panel* panel = panel_from(*entry);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(captions(*panel), (std::vector<std::string>{"StartUDP", "UDPPing"}));
}

// A panel opened on another tab than Main rebuilds its list at once; the list still shows its
// first command at the top of the view, tappable without scrolling.
TEST_F(DebugPanelTest, APanelOpenedOnATabShowsItsFirstCommandsAtTheTop) {
    TarvaneDebugEntry* entry = login_entry();
    ASSERT_NE(entry, nullptr);
    for (const DebugScene tab : {DebugScene::Login, DebugScene::Net, DebugScene::Common}) {
        SCOPED_TRACE(Panel::DebugSceneName(tab));
        entry->Init(tab);
        // The panel of the round before has to be gone, or the entry's button could not be tapped
        // and the old panel might be found in place of a new one.
        ASSERT_TRUE(settle_windows());
        Panel* panel = panel_from(*entry);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(settle_windows());
        const std::vector<BaseUI*> list = panel->DebugButtonList();
        ASSERT_FALSE(list.empty());
        // Reaches() is asked without scrolling first, unlike in run(), which would hide a list
        // that opens at the wrong offset.
        EXPECT_TRUE(pointer().Reaches(list.front()->transform())) << caption(list.front());
        auto* content = dynamic_cast<platform::engine::RectTransform*>(
            panel->transform().Find("Content/ButtonList/Viewport/Content"));
        ASSERT_NE(content, nullptr);
        // The half unit of tolerance allows for rounding in the layout.
        EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f) << "the list's top edge at the view's";
        ASSERT_TRUE(pointer().Tap(*panel->transform().Find("Content/Title/CloseButton")));
        ASSERT_TRUE(settle_windows());
        frames(2);
    }
}

TEST_F(DebugPanelTest, InputsPassOnlyTheirAsciiCharacters) {
    using Input = Panel::TarvaneDebugInputButtonUI;
    EXPECT_EQ(Input::KeepAscii(""), "");
    // The literal is split because a hex escape takes in every hex digit that follows it. Written
    // in one piece, the 2 and 3 would become part of the escape after C3.
    EXPECT_EQ(Input::KeepAscii("1\xC3\xA9"
                               "23"),
              "123")
        << "an accented letter between digits";
    EXPECT_EQ(Input::KeepAscii("\xE4\xB8\xAD\xE6\x96\x87"), "");
    EXPECT_EQ(Input::KeepAscii("ab c"), "ab c");

    login();
    Panel* panel = open(DebugScene::Main);
    // Only the typed digits reach the command, the placeholder never does.
    run(*panel, "Diamond",
        "7\xE4\xB8\xAD"
        "5");
    frames(5);
    EXPECT_EQ(common()->PlayerData()->ResourceDict.At(Common::CurrencyID_Diamond)->Count, 75);
    panel = open(DebugScene::Main);
    // With an empty input the command has to store an empty name, not the hint text shown in the
    // field.
    run(*panel, "AppointAreaName", "");
    EXPECT_EQ(common()->AppointAreaName(), "");
}

TEST_F(DebugPanelTest, AnInputThatIsNotANumberOrNoTimeTheClockHoldsToastsAndSendsNothing) {
    login();
    // Both listeners are in place before the first command, so any reply at all would be noticed
    // by the end.
    auto sent = record<Protocol::S2C_DebugResource>();
    auto clock_set = record<Protocol::S2C_DebugTimestamp>();
    const std::int64_t clock_before = Progression::ServerEnvironment::TotalMilliseconds();
    struct Case {
        const char* widget;
        const char* text1;
        const char* text2;
        const char* refusal;
    };
    // The rows cover each input on its own: "abc" is refused in the first and "5x" in the second,
    // although the other one is valid. 253402300800 lies one second past the last value that the
    // clock test below has accepted.
    const Case cases[] = {
        {"ResourceID", "abc", "5", "Value Must Int"},
        {"ResourceID", "201001", "5x", "Value Must Int"},
        {"Diamond", "", "", "Value Must Int"},
        {"Medal", "1.5", "", "Value Must Int"},
        {"Timestamp", "soon", "", "Please input timestamp(seconds)"},
        // Numbers, but no time the clock can hold: in milliseconds they would not even fit 64 bits.
        {"Timestamp", "9223372036854775807", "", "Please input timestamp(seconds)"},
        {"Timestamp", "-9223372036854775808", "", "Please input timestamp(seconds)"},
        {"Timestamp", "253402300800", "", "Please input timestamp(seconds)"},
        {"IgnoreRuler", "y", "", "IgnoreRuler Was Int"},
    };
    for (const Case& c : cases) {
        Panel* panel = open(DebugScene::Main);
        run(*panel, c.widget, c.text1, c.text2);
        frames(2);
        EXPECT_TRUE(toasted(c.refusal)) << c.widget << " " << c.text1;
        // A refusal must leave the same panel in place, so that the player can correct the text
        // and try again.
        EXPECT_EQ(framework().UIManager()->FindWindow<Panel>(Panel::WindowPath), panel)
            << "the panel stays open";
    }
    EXPECT_TRUE(sent->empty());
    EXPECT_TRUE(clock_set->empty());
    // An exact comparison works because the server's clock stands still, so any difference would
    // come from a command.
    EXPECT_EQ(Progression::ServerEnvironment::TotalMilliseconds(), clock_before);
    // A refused command must not leave the screen blocked as if a request were still under way.
    EXPECT_EQ(framework().UIManager()->NetBlockTimes(), 0);
}

TEST_F(DebugPanelTest, FiveCopiesOfALockedTowerUnlockItAtItsBaseLevelAndAutoUpgrade) {
    login();
    const auto& tables = framework().ConfigManager()->Tables();
    std::shared_ptr<const TarvaneResourceConfig> tower;
    for (const auto& row : tables.ConfigList<TarvaneResourceConfig>()) {
        const auto held = common()->PlayerData()->ResourceDict.Find(row->ID);
        // A card can be missing from the record or be there but still locked. Either will do for
        // this test, and the first such row is taken.
        if (row->Type == Common::ResourceType_Tower && (held == nullptr || !(*held)->Unlock)) {
            tower = row;
            break;
        }
    }
    ASSERT_TRUE(tower) << "the shipped tables have a tower card a new player lacks";
    // What the rules make of 4 copies at the base level.
    auto expected = std::make_shared<Common::ResourceData>();
    expected->Id = tower->ID;
    expected->Unlock = true;
    expected->Level = tower->BaseLevel;
    expected->Count = 4;
    // The rules run on a clone, so working out the expectation cannot change the record under
    // test. Level and count then follow the tables and need no fixed numbers here.
    auto scratch = common()->PlayerData()->Clone();
    Progression::CommonExtension::CheckAutoUpgrade(*scratch, *expected, *tower, tables);

    Panel* panel = open(DebugScene::Main);
    run(*panel, "ResourceID", std::to_string(tower->ID), "5");
    EXPECT_TRUE(panel_closing()) << "the command closes";
    // This is checked before any frame has run, so a change visible here could not have come from
    // the server's reply.
    EXPECT_FALSE(common()->PlayerData()->ResourceDict.Find(tower->ID) &&
                 (*common()->PlayerData()->ResourceDict.Find(tower->ID))->Unlock)
        << "nothing changes before the server answers";
    frames(5);
    // The client's copy and the server's record are held to the same expectation, since the
    // command has to reach both.
    for (const auto& player : {common()->PlayerData(), server_player()}) {
        ASSERT_TRUE(player);
        const auto* entry = player->ResourceDict.Find(tower->ID);
        ASSERT_TRUE(entry);
        EXPECT_TRUE((*entry)->Unlock);
        EXPECT_EQ((*entry)->Level, expected->Level);
        EXPECT_EQ((*entry)->Count, expected->Count);
    }
    EXPECT_TRUE(toasted("SetResource Success: " + std::to_string(tower->ID) + "=>5"));

    // No copies: sent as asked, nothing unlocked.
    const auto entry = DebugPanelRequests::MakeResourceEntry(*common()->PlayerData(), 999999, 0, tables);
    EXPECT_EQ(entry->Count, 0);
    EXPECT_FALSE(entry->Unlock);
}

TEST_F(DebugPanelTest, MedalPlaysAndClockCommandsChangeTheServerRecordAndTheClientCopy) {
    login();
    Panel* panel = open(DebugScene::Main);
    run(*panel, "Medal", "350");
    frames(5);
    EXPECT_EQ(server_player()->BattleData->MedalCount, 350);
    EXPECT_EQ(common()->PlayerData()->BattleData->MedalCount, 350);
    EXPECT_EQ(common()->PlayerData()->BattleData->MaxMedalCount, server_player()->BattleData->MaxMedalCount);
    // The highest count may not lag behind the current one, so raising the medals has to lift it
    // to at least 350.
    EXPECT_GE(common()->PlayerData()->BattleData->MaxMedalCount, 350);

    panel = open(DebugScene::Main);
    // Spaces around a number are accepted, so this counts as 3.
    run(*panel, "PVPTimes", " 3 ");
    frames(5);
    panel = open(DebugScene::Main);
    run(*panel, "PVETimes", "7");
    frames(5);
    // Both values are checked after both commands. This shows that setting the second one kept the
    // first: the 3 is still there once the 7 has been stored.
    EXPECT_EQ(server_player()->BattleData->PvpDailyPlayTimes, 3);
    EXPECT_EQ(server_player()->BattleData->PveData->PvePlayTimes, 7);
    EXPECT_EQ(common()->PlayerData()->BattleData->PvpDailyPlayTimes, 3);
    EXPECT_EQ(common()->PlayerData()->BattleData->PveData->PvePlayTimes, 7);

    panel = open(DebugScene::Main);
    run(*panel, "BP_Medal", "40");
    frames(5);
    // The two sides are compared with each other and not with 40, so this tells whether the client
    // took over the server's value.
    EXPECT_EQ(common()->PlayerData()->BattlePassData->BpCoin, server_player()->BattlePassData->BpCoin);

    panel = open(DebugScene::Main);
    // The input is in seconds and the clock in milliseconds, so 2000000000 becomes
    // 2'000'000'000'000.
    run(*panel, "Timestamp", "2000000000");
    frames(5);
    // The reply's time, and the client's reckoning has run on only by the frames since.
    EXPECT_GE(common()->GetServerTimestamp(), 2'000'000'000'000);
    // The margin of 1000 milliseconds leaves room for the few frames in which the client's clock
    // has run on.
    EXPECT_LT(common()->GetServerTimestamp(), 2'000'000'001'000);
    panel = open(DebugScene::Main);
    run(*panel, "Timestamp", "253402300799");  // the last second the clock holds
    frames(5);
    EXPECT_GE(common()->GetServerTimestamp(), 253'402'300'799'000);
    panel = open(DebugScene::Main);
    run(*panel, "ResumeTimestamp");
    frames(5);
    // The moved clock has to return to the fixture's fixed time, not just go on from the last
    // second set above.
    EXPECT_GE(common()->GetServerTimestamp(), kServerNow);
    EXPECT_LT(common()->GetServerTimestamp(), kServerNow + 1000);
}

TEST_F(DebugPanelTest, AHostWithDebugOffRefusesEveryCheatAndTheClientCopyStays) {
    login();
    host().AllowDebug = false;
    // Clones are needed because the live records could be changed in place, and would then still
    // equal themselves.
    const auto before = common()->PlayerData()->Clone();
    const auto server_before = server_player()->Clone();
    const std::int64_t clock_before = common()->GetServerTimestamp();
    // Every row is a widget with its one or two texts. The texts are all valid, so the panel's own
    // checks let them through and the refusal has to come from the host.
    const char* commands[][3] = {{"ResourceID", "2", "999"}, {"Diamond", "999", ""}, {"BP_Medal", "999", ""},
                                 {"Medal", "999", ""},       {"PVPTimes", "9", ""},  {"PVETimes", "9", ""},
                                 {"Timestamp", "100", ""}};
    for (const auto& command : commands) {
        Panel* panel = open(DebugScene::Main);
        run(*panel, command[0], command[1], command[2]);
        frames(5);
    }
    EXPECT_TRUE(*common()->PlayerData() == *before);
    EXPECT_TRUE(*server_player() == *server_before);
    // The Timestamp command above asks for 100 seconds. Had it been carried out, the clock would
    // have dropped far below its earlier value.
    EXPECT_GE(common()->GetServerTimestamp(), clock_before);
    EXPECT_FALSE(toasted("Success"));
    EXPECT_FALSE(toasted("SetResource Success: 2=>999"));
}

TEST_F(DebugPanelTest, AReplyForARecordReplacedMeanwhileIsDropped) {
    login();
    Panel* panel = open(DebugScene::Main);
    run(*panel, "Diamond", "4321");
    // A new login replaces the record before the reply is dispatched.
    auto replaced = common()->PlayerData()->Clone();
    common()->SetPlayerData(replaced);
    frames(5);
    EXPECT_NE(replaced->ResourceDict.At(Common::CurrencyID_Diamond)->Count, 4321);
    // The request did reach the server and was carried out there. It is just the client that
    // leaves the new record alone.
    EXPECT_EQ(server_player()->ResourceDict.At(Common::CurrencyID_Diamond)->Count, 4321);
}

TEST_F(DebugPanelTest, TheBattleAndLoginTabsOutsideTheirScenesOnlyToast) {
    login();
    Panel* panel = open(DebugScene::Battle);
    run(*panel, "Win");
    // The number is valid, so the refusal is about the scene and not about the input. The panel
    // has to survive both commands for the second one to be found on it.
    run(*panel, "AddEnergy", "10");
    EXPECT_TRUE(toasted("Only usable on BattleScene!"));
    EXPECT_EQ(framework().UIManager()->FindWindow<Panel>(Panel::WindowPath), panel) << "the panel stays open";
    panel->Refresh(DebugScene::Login);
    frames(2);
    EXPECT_NE(framework().UIManager()->FindWindow<Panel>(Panel::WindowPath), nullptr);
}

TEST_F(DebugPanelTest, TheChestTestLogsTotalsAndGrantsNothing) {
    login();
    const auto before = common()->PlayerData()->Clone();
    Panel* panel = open(DebugScene::Common);
    // Zero rounds are asked for, so no line of the shape "]: [" may appear.
    run(*panel, "PvpTreasureTest", "0");
    EXPECT_TRUE(panel_closing());
    for (const auto& line : log.Texts())
        EXPECT_EQ(line.find("]: ["), std::string::npos) << line;
    panel = open(DebugScene::Common);
    // With 200 rounds the test turns to the record, which has to stay as it was before both runs.
    run(*panel, "PvpTreasureTest", "200");
    EXPECT_TRUE(*common()->PlayerData() == *before);
}

TEST_F(DebugPanelTest, FromTheLoginWindowTheEntryAndTheSingleModeCommandEnterTheGame) {
    TarvaneDebugEntry* entry = login_entry();
    ASSERT_NE(entry, nullptr) << "the login window carries the entry";
    // The entry already stands for the Login tab here, without a call to Init.
    EXPECT_EQ(entry->DebugScene(), DebugScene::Login);
    Panel* panel = panel_from(*entry);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(captions(*panel),
              (std::vector<std::string>{"SingleMode", "LocalServer", "DebugServer", "ReleaseServer"}));
    auto* analytics = framework().SubsystemContainer()->Subsystem<BIManager>();
    ASSERT_NE(analytics, nullptr);
    int panel_closings = 0;
    // The handler is kept in a variable because Remove needs the same one again. It refers to a
    // local counter, so it has to be removed before this test returns.
    const Event<std::shared_ptr<BI>>::Handler count_closings([&](std::shared_ptr<BI> bi) {
        if (bi->EventType == "WindowClosed" && bi->Target.find("DebugPanel") != std::string::npos)
            ++panel_closings;
    });
    analytics->OnAddBI.Add(count_closings);
    run(*panel, "SingleMode");
    // A new player is put straight into the tutorial battle; a known one gets the lobby scene.
    const auto in_game = [&] {
        BaseScene* scene = framework().SceneManager()->CurrentScene();
        return dynamic_cast<TarvaneSingleModeScene*>(scene) != nullptr ||
               dynamic_cast<TarvaneBattleScene*>(scene) != nullptr;
    };
    // Entering the game takes many frames, so this waits for either scene and gives up after 900.
    for (int i = 0; i < 900 && !in_game(); ++i)
        frames(1);
    EXPECT_TRUE(in_game());
    // The command may close the panel, and so may the change of scene. The count shows that the
    // two do not add up to a second closing event.
    EXPECT_EQ(panel_closings, 1) << "the panel closes once, whatever closes it";
    analytics->OnAddBI.Remove(count_closings);
    EXPECT_TRUE(common()->PlayerData());
    EXPECT_NE(dispatcher().GetFakeProtocolServer(), nullptr);
}

// The tutorial's mask covers the whole screen but its hole; the developer tools stay reachable.
TEST_F(DebugPanelTest, TheEntryAndTheBattleStripAreTappableOverTheTutorialsMask) {
    // The entry itself is not used here, but this call registers the developer tools, without
    // which the battle window would get no entry.
    ASSERT_NE(login_entry(), nullptr);
    TarvaneBattleMainUI* battle = nullptr;
    ASSERT_NO_FATAL_FAILURE(battle = first_battle_under_its_mask());
    TarvaneDebugEntry* entry = entry_on(*battle);
    ASSERT_NE(entry, nullptr);

    // The battle's control strip opens over the mask, and so does the panel from the entry.
    auto* strip = dynamic_cast<BaseUI*>(battle->DebugControllerUI());
    ASSERT_NE(strip, nullptr);
    // The strip is opened and closed by real taps, so this fails if the mask takes the pointer,
    // even when the strip is drawn above it.
    ASSERT_TRUE(pointer().Tap(*strip->transform().Find("ShowButton")));
    EXPECT_TRUE(strip->transform().Find("Content")->gameObject().IsActiveSelf());
    ASSERT_TRUE(pointer().Tap(*strip->transform().Find("HideButton")));
    ASSERT_NO_FATAL_FAILURE(expect_battle_tab_from(*entry));
}

// Over the tutorial's mask the panel sits above the top layer; its refusals still show above it.
TEST_F(DebugPanelTest, RefusalToastsShowAboveThePanelOverTheTutorialsMask) {
    ASSERT_NE(login_entry(), nullptr);
    TarvaneBattleMainUI* battle = nullptr;
    ASSERT_NO_FATAL_FAILURE(battle = first_battle_under_its_mask());
    TarvaneDebugEntry* entry = entry_on(*battle);
    ASSERT_NE(entry, nullptr);
    Panel* panel = panel_from(*entry);
    ASSERT_NE(panel, nullptr);
    // In a battle the scene check passes, so the command gets as far as refusing the text. The
    // panel stays open, which the comparison of orders below needs.
    run(*panel, "AddEnergy", "lots");
    frames(2);
    ASSERT_TRUE(toasted("EnergyValue Was Int"));
    // The order each part is drawn at: the panel's content, the toasts' group, the mask.
    const auto order = [](const WindowUI& window, const char* child) {
        const platform::engine::Transform* node =
            child ? window.transform().Find(child) : &window.transform();
        const auto* canvas = node ? platform::engine::Canvas::Of(node->gameObject()) : nullptr;
        return canvas ? canvas->EffectiveSortingOrder() : 0;
    };
    auto* toasts = framework().UIManager()->FindWindow<CommonMessageUI>();
    ASSERT_NE(toasts, nullptr);
    const auto* mask = framework().UIManager()->FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
    ASSERT_NE(mask, nullptr);
    // Together with the next check this fixes the order mask, panel, toasts, each strictly above
    // the one before.
    EXPECT_GT(order(*panel, "Content"), order(*mask, nullptr)) << "the panel is above the mask";
    EXPECT_GT(order(*toasts, "MessageGroup"), order(*panel, "Content"))
        << "the toast is drawn under the panel";

    ASSERT_TRUE(pointer().Tap(*panel->transform().Find("Content/Title/CloseButton")));
    ASSERT_TRUE(settle_windows());
    frames(2);
    // The toast window may have gone by now, in which case there is no order left to check.
    if (auto* still = framework().UIManager()->FindWindow<CommonMessageUI>()) {
        EXPECT_LT(order(*still, "MessageGroup"), order(*mask, nullptr))
            << "without the panel the toasts keep their own layer";
    }
}

// A reset storage starts the game over as a new player: the login window carries the entry
// again, and in the tutorial battle that follows it is as reachable as at a fresh start.
TEST_F(DebugPanelTest, AfterResetStorageTheEntryIsOnTheLoginWindowAndReachableInTheTutorialBattle) {
    TarvaneDebugEntry* entry = login_entry();
    ASSERT_NE(entry, nullptr);
    // ResetStorage is on the Main tab, while the entry would open the panel on Login.
    entry->Init(DebugScene::Main);
    ASSERT_TRUE(settle_windows());
    Panel* panel = panel_from(*entry);
    ASSERT_NE(panel, nullptr);
    run(*panel, "ResetStorage");
    // The reset brings up a new login window, so the entry and panel from before it are not used
    // any more and the helper looks up the new ones.
    TarvaneDebugEntry* login_again = login_entry_again(600);
    ASSERT_NE(login_again, nullptr) << "the login window after the reset carries no entry";
    ASSERT_TRUE(settle_windows());
    frames(2);
    // The new entry is back on its default tab. The Main tab set through Init belonged to the old
    // one.
    EXPECT_EQ(login_again->DebugScene(), DebugScene::Login);
    EXPECT_TRUE(pointer().Reaches(*login_again->transform().Find("Button")));

    TarvaneBattleMainUI* battle = nullptr;
    ASSERT_NO_FATAL_FAILURE(battle = first_battle_under_its_mask());
    TarvaneDebugEntry* battle_entry = entry_on(*battle);
    ASSERT_NE(battle_entry, nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_battle_tab_from(*battle_entry));
}

// The same reset asked for from the tutorial battle, with its mask up.
TEST_F(DebugPanelTest, AResetFromTheTutorialBattleLeavesTheEntryOnTheLoginWindowAndOverTheNextMask) {
    ASSERT_NE(login_entry(), nullptr);
    TarvaneBattleMainUI* battle = nullptr;
    ASSERT_NO_FATAL_FAILURE(battle = first_battle_under_its_mask());
    TarvaneDebugEntry* entry = entry_on(*battle);
    ASSERT_NE(entry, nullptr);
    Panel* panel = panel_from(*entry);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settle_windows());
    // The battle's entry opens the panel on the Battle tab, so Main is selected with a tap, which
    // also has to get past the mask.
    ASSERT_TRUE(pointer().Tap(panel->Tab(DebugScene::Main)->transform()));
    run(*panel, "ResetStorage");
    TarvaneDebugEntry* login_again = login_entry_again(900);
    ASSERT_NE(login_again, nullptr) << "the login window after the reset carries no entry";
    ASSERT_TRUE(settle_windows());
    frames(2);
    EXPECT_TRUE(pointer().Reaches(*login_again->transform().Find("Button")));
    // The variable is filled again, because the earlier pointer belongs to the battle that the
    // reset ended.
    ASSERT_NO_FATAL_FAILURE(battle = first_battle_under_its_mask());
    TarvaneDebugEntry* battle_entry = entry_on(*battle);
    ASSERT_NE(battle_entry, nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_battle_tab_from(*battle_entry));
}

TEST_F(DebugPanelTest, TheHostStoresAnEntryUnderItsKeyAndKeepsPlaysAskedToStay) {
    login();
    std::shared_ptr<Protocol::S2C_DebugResource> resources;
    auto c2s = std::make_shared<Protocol::C2S_DebugResource>();
    auto entry = std::make_shared<Common::ResourceData>();
    entry->Id = 1;
    entry->Count = 77;
    // The map key decides where the server stores the entry, and the check below reads it back
    // under that key.
    c2s->ResourceDict.Set(Common::CurrencyID_Diamond, entry);
    dispatcher().Send<Protocol::S2C_DebugResource>(
        c2s, [&](const std::shared_ptr<Protocol::S2C_DebugResource>& s2c) { resources = s2c; });
    // The reply arrives during these frames. The callback writes to a local by reference, so the
    // frames have to run while this test is still on.
    frames(5);
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->Result, Common::Result_Success);
    EXPECT_EQ((*server_player()->ResourceDict.Find(Common::CurrencyID_Diamond))->Count, 77);

    const auto battle_before = server_player()->BattleData->Clone();
    std::shared_ptr<Protocol::S2C_DebugPvpPveTimes> times;
    auto keep = std::make_shared<Protocol::C2S_DebugPvpPveTimes>();
    // A value of -1 asks the server to keep the number of plays. With both at -1 the request has
    // to succeed and change nothing.
    keep->PvpTimes = -1;
    keep->PveTimes = -1;
    dispatcher().Send<Protocol::S2C_DebugPvpPveTimes>(
        keep, [&](const std::shared_ptr<Protocol::S2C_DebugPvpPveTimes>& s2c) { times = s2c; });
    frames(5);
    ASSERT_TRUE(times && times->BattleData);
    EXPECT_EQ(times->Result, Common::Result_Success);
    EXPECT_TRUE(times->BattleData->Equals(*battle_before));
}

TEST_F(DebugPanelTest, TheRewardWindowsShowTheFixedRewardsOnACopyOfTheRecord) {
    login();
    // The live record and a clone are both kept: the pointer shows at the end that the record was
    // not exchanged, the clone that its content is the same.
    const auto record = common()->PlayerData();
    const auto before = record->Clone();
    for (const char* command : {"OnlyRewardBox", "RewardBox", "SingleReward"}) {
        Panel* panel = open(DebugScene::Common);
        run(*panel, command);
        frames(3);
        auto* window =
            framework().UIManager()->FindWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
        ASSERT_NE(window, nullptr) << command;
        EXPECT_EQ(window->RewardList().size(), std::string(command) == "SingleReward" ? 2u : 19u) << command;
        // Each tap moves the reveal on, and 40 are allowed for at most 19 rewards. The window is
        // looked up again after every tap because a tap can close it.
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(tap_settled(window->MaskButton()));
            frames(3);
            window =
                framework().UIManager()->FindWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
            if (window == nullptr) break;
        }
        if (window != nullptr) window->Close();
        // Leaves time for the closing to finish, so that the next command does not find the old
        // window.
        frames(30);
    }
    EXPECT_EQ(common()->PlayerData(), record);
    EXPECT_TRUE(record->Equals(*before)) << "the reveal never writes into the player's own record";
}

TEST_F(DebugPanelTest, SettingsCommandsSetTheirFlagsAndTheNetTabNamesAMissingServer) {
    Panel* panel = open(DebugScene::Main);
    // Any number but 0 may turn the flag on, and what is kept is the flag and not the number: the
    // panel opened next shows "1", not "2".
    run(*panel, "IgnoreRuler", "2");
    EXPECT_TRUE(common()->IgnoreRuler());
    panel = open(DebugScene::Main);
    EXPECT_EQ(dynamic_cast<Panel::TarvaneDebugInputButtonUI*>(widget(*panel, "IgnoreRuler"))->Placeholder(),
              "1")
        << "the placeholder shows the current value";
    run(*panel, "IgnoreRuler", "0");
    EXPECT_FALSE(common()->IgnoreRuler());
    panel = open(DebugScene::Main);
    run(*panel, "AppointAreaName", "eu-west");
    EXPECT_EQ(common()->AppointAreaName(), "eu-west");

    panel = open(DebugScene::Battle);
    run(*panel, "ExceptLog", "0");
    EXPECT_FALSE(dispatcher().IsLogExcept);
    EXPECT_TRUE(panel_closing());

    panel = open(DebugScene::Net);
    // The first text is a number that no server goes by and the second is no number, so the
    // command has two different refusals. All three commands run on the same panel, which has to
    // stay open between them.
    run(*panel, "StartUDP", "999");
    run(*panel, "StartUDP", "x");
    run(*panel, "UDPPing", "y");
    frames(2);
    EXPECT_TRUE(toasted("Not Found Battle Server: 999"));
    EXPECT_TRUE(toasted("BattleServerID Must Int"));
    EXPECT_TRUE(toasted("Tag Must Int"));
    EXPECT_EQ(framework().UIManager()->FindWindow<Panel>(Panel::WindowPath), panel)
        << "the Net tab stays open";
}

// The exception test hands a non-fatal report of the null-reference kind to the crash-report
// service, besides its log line; nothing is raised and the panel stays open.
TEST_F(DebugPanelTest, TheExceptionCommandReportsANonFatalErrorToTheCrashService) {
    auto& crash_reports = platform::services::TelemetryService::Instance();
    // The service is one instance shared by the whole process, so reports from earlier tests are
    // cleared before counting.
    crash_reports.Exceptions.clear();
    Panel* panel = open(DebugScene::Common);
    // The command logs its message on the informational channel. Comparing this count afterwards
    // shows that no error line was added.
    const std::size_t errors_before = log.CountOf(platform::engine::LogChannel::Error);
    run(*panel, "Exception");
    ASSERT_EQ(crash_reports.Exceptions.size(), 1u);
    EXPECT_EQ(crash_reports.Exceptions[0].Kind, "NullReferenceException");
    EXPECT_EQ(crash_reports.Exceptions[0].Message, "Object reference not set to an instance of an object.");
    EXPECT_TRUE(log.Contains("[I]> Object reference not set to an instance of an object."));
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), errors_before);
    EXPECT_EQ(framework().UIManager()->FindWindow<Panel>(Panel::WindowPath), panel);
}

// The game as the executable runs it on the desktop: the advert stand-in always has an advert.
class DebugPanelOnTheDesktopTest : public DebugPanelTest {
protected:
    void SetUp() override {
        // The service outlives a single test, so its state is reset on both sides. The fill has to
        // be switched on before the base SetUp, because the game starts there and its adverts
        // should find it on.
        platform::services::AdMediationService::Instance().Reset();
        platform::services::AdMediationService::Instance().SetDesktopFill(true);
        DebugPanelTest::SetUp();
    }
    void TearDown() override {
        // The game is taken down first, while the service is still in the state it was used in.
        DebugPanelTest::TearDown();
        platform::services::AdMediationService::Instance().Reset();
    }
};

// The shipped advert units load on the desktop stand-in, so both show buttons show one.
TEST_F(DebugPanelOnTheDesktopTest, TheAdvertButtonsShowTheShippedUnits) {
    AdsManager* ads = framework().SubsystemContainer()->Subsystem<AdsManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->Tasks().size(), 3u);
    EXPECT_TRUE(ads->IsRewardedVideoLoaded());
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    Panel* panel = open(DebugScene::Common);
    run(*panel, "RewardedVideo Ads");
    EXPECT_TRUE(log.Contains("[I]> TryShowRewardedVideo: True"));
    // The advert closes within these frames, after which the closing line is in the log. It ends
    // with True for the rewarded video and with False for the interstitial.
    frames(2);
    EXPECT_TRUE(log.Contains("[I]> TryShowRewardedVideo Closed: True"));
    run(*panel, "Interstitial Ads");
    EXPECT_TRUE(log.Contains("[I]> TryShowInterstitial: True"));
    frames(2);
    EXPECT_TRUE(log.Contains("[I]> TryShowInterstitial Closed: False"));
    // Each shown unit loads again for the next show.
    frames(3);
    EXPECT_TRUE(ads->IsRewardedVideoLoaded());
    EXPECT_TRUE(ads->IsInterstitialLoaded());
}

TEST(DebugPanelParse, IntegersTakeSignAndSurroundingSpaceOnly) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // The limits are tested from both sides: 2147483648 is one above the largest 32-bit value and
    // is refused, while -2147483648 is the smallest and is accepted. Spaces may surround the
    // number but not split it, and a sign alone is no number.
    const Case cases[] = {
        {"12", true, 12},  {" -7 ", true, -7}, {"+3", true, 3},          {"", false, 0},
        {"1 2", false, 0}, {"0x10", false, 0}, {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
        {"-", false, 0}};
    for (const Case& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(DebugPanelRequests::TryParseInt32(c.text, value), c.ok) << c.text;
        // The value is compared only after a successful parse, so the test makes no demand on what
        // a failed one leaves behind.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    std::int64_t big = 0;
    EXPECT_TRUE(DebugPanelRequests::TryParseInt64("2000000000", big));
    // The product needs 64 bits, since 2000000000 still fits 32 but a thousand times that does
    // not.
    EXPECT_EQ(big * 1000, 2'000'000'000'000);
}

}  // namespace
}  // namespace DIDadezazev
