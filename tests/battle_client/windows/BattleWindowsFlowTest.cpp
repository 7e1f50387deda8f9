/*
 * Drives the battle windows through whole flows: a battle starts on a level id, frames run,
 * buttons are tapped, and the windows' texts and visibility are compared with the battle's own
 * state. Several tests stop the logic with ChangePlayingStatus(false), write straight into the
 * player, the game record or the battle, and call Sync, so that the reaction to one exact value
 * can be seen. Taps that buy a card are checked through the driver's queue of cached operations.
 * The fixture looks windows up afresh at each call, so a closed window reads as null.
 */
#include <gtest/gtest.h>

#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/view/BattleRizeHpDisplay.h"
#include "battle_client/view/IBattleDisplayServices.h"
#include "battle_client/windows/BattleDebugWindows.h"
#include "battle_client/windows/BattleMainPVECenterUI.h"
#include "battle_client/windows/BattleMainPlayerControllerUI.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "battle_client/windows/BattlePVPWindows.h"
#include "battle_client/windows/DebugDropdown.h"
#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/ui/CommonWindow.h"
#include "framework/utils/Utils.h"
#include "tests/battle_client/windows/support/WindowsGame.h"
#include "tests/support/BuildPaths.h"

namespace tarvane_windows_test {
namespace {

// The ids go to StartBattle or to the harness, and the level decides which centre window opens:
// BattleMainPVECenterUI for level 2, BattleMainPVPCenterUI for level 1.
constexpr std::int32_t kPvpLevel = 1;
constexpr std::int32_t kPveLevel = 2;
constexpr std::int32_t kLockedPveLevel = 3;  // robot, pause and quit switched off

// The name is looked up under Content/Bottom of the dialog's root, so "CancelButton" means
// Content/Bottom/CancelButton. A missing dialog, node or button component each gives null instead
// of a crash inside the helper.
platform::engine::Button* DialogButton(CommonWindow* dialog, const char* name) {
    if (dialog == nullptr) return nullptr;
    platform::engine::Transform* node = dialog->transform().Find(std::string("Content/Bottom/") + name);
    return node ? node->gameObject().GetComponent<platform::engine::Button>() : nullptr;
}

// Activity is read through the hierarchy, so a button whose own flag is on still counts as hidden
// under an inactive parent. Null counts as hidden too, so a false result cannot tell a missing
// part from a hidden one.
bool Shown(const platform::engine::Component* component) {
    return component != nullptr && component->gameObject().IsActiveInHierarchy();
}

std::string TextOf(const platform::engine::Text* text) {
    return text ? text->GetText() : std::string("<none>");
}

// The tutorial's stand-in: a merge hint shown or not.
class MergeHint : public Subsystem, public IBattleGuide {
public:
    // Tests flip this directly. HasMergeGuide reads it on each call, so a change counts from the
    // next query on.
    bool Shown = false;
    void AddGuideTrigger(std::int32_t, const std::string&) override {}
    bool HasMergeGuide() const override { return Shown; }
};

// Shorthands over WindowsGame for the parts these tests read again and again. Panel passes a
// missing main window on as null, but Slot, SetEnergy and the player accessors dereference what
// they get, so they need a started battle with its main window open.
class BattleWindowsFlowTest : public WindowsGame {
protected:
    TarvaneBattleMainUI* Main() const { return Window<TarvaneBattleMainUI>(TarvaneBattleMainUI::WindowPath); }
    TarvanePlayerControlPanel* Panel() const { return Main() ? Main()->ControlPanel() : nullptr; }
    TarvaneCardUI* Slot(std::size_t index) const { return Panel()->CardList().at(index); }
    const std::shared_ptr<Battle::BattlePlayer>& Player() const { return Driver()->BattlePlayer(); }
    // The price is read from the player's card pool, not from a card, so the tests use one figure
    // for both slots.
    std::int32_t Price() const { return Player()->CardPool->TotalPrice; }
    // The write alone leaves the buttons as the last sync set them; Sync on the main window
    // carries the new energy to the slots. Callers stop the battle first, so that running logic
    // cannot change the value between the write and the check.
    void SetEnergy(std::int32_t energy) {
        Player()->Energy = energy;
        Main()->Sync();
    }
    // Counts just the UseCard entries, so operations of other types in the queue do not disturb a
    // test. The callers read it while the battle is stopped, when a tapped card's operation stays
    // in the queue.
    std::size_t QueuedUseCards() const {
        std::size_t count = 0;
        for (const auto& cached : Driver()->CachedOperations())
            count += cached.Operation->Type == Protocol::OperationType_UseCard ? 1 : 0;
        return count;
    }
};

TEST_F(BattleWindowsFlowTest, APveBattleOpensTheMainAndCentreWindowsButNoReadyBanner) {
    StartBattle(kPveLevel);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->State(), WindowUI::WindowState::Opened);
    EXPECT_FALSE(Shown(Main()->InfoText()));
    ASSERT_NE(Window<BattleMainPVECenterUI>(), nullptr);
    EXPECT_EQ(Window<BattleMainReadyUI>(), nullptr);
    EXPECT_EQ(Window<BattleMainPVPCenterUI>(), nullptr);
    ASSERT_EQ(Panel()->CardList().size(), 2u);
    // The expected texts below read the energy after these frames, not before, so whatever the
    // battle changed meanwhile is in them too. With energy 7 and price 10 the price text would be
    // "7/10".
    Frames(10);
    EXPECT_EQ(TextOf(Panel()->EnergyText()), std::to_string(Player()->Energy));
    EXPECT_EQ(TextOf(Panel()->PriceText()), std::to_string(Player()->Energy) + "/" + std::to_string(Price()));
    EXPECT_EQ(Slot(0)->CurrentCard(), Player()->CurrentCardList[0]);
    EXPECT_EQ(Slot(1)->CurrentCard(), Player()->CurrentCardList[1]);
    EXPECT_TRUE(Slot(0)->ResourceConfig()) << "the slot reads the card's resource row";
}

// Tests both sides of the boundary: one below the price must refuse, the exact price must buy.
TEST_F(BattleWindowsFlowTest, ATapBuysACardWhoseEnergyCoversThePriceExactlyAndIgnoresAnExpensiveOne) {
    StartBattle(kPveLevel);
    Driver()->ChangePlayingStatus(false);
    SetEnergy(Price() - 1);
    EXPECT_FALSE(Slot(0)->ContentButton()->Interactable());
    // Tap reports true even though the button is not interactable, so the proof of the refusal is
    // the empty queue on the next line and not this return value.
    EXPECT_TRUE(Tap(Slot(0)->ContentButton()));
    EXPECT_EQ(QueuedUseCards(), 0u);
    SetEnergy(Price());
    EXPECT_TRUE(Slot(0)->IsFull());
    EXPECT_TRUE(Slot(0)->ContentButton()->Interactable());
    ASSERT_TRUE(Tap(Slot(0)->ContentButton()));
    ASSERT_EQ(QueuedUseCards(), 1u);
    // The queued operation names the card by slot, so a tap on slot 0 has to carry index 0.
    EXPECT_EQ(Driver()->CachedOperations().back().Operation->CardIndex, 0);
}

// The finger appears once 99 frames have passed since the first affordable one, and an
// interruption sends the count back to the start. The frame counter is written by hand, so the
// test can jump to the exact edges.
TEST_F(BattleWindowsFlowTest, TheTowerFingerShowsOnTheNinetyNinthAffordableFrameAndRestartsWhenPaused) {
    StartBattle(kPveLevel);
    Driver()->ChangePlayingStatus(false);
    SetEnergy(0);  // not affordable: no count yet
    // Written without a sync on purpose: the count then begins at the first call of at(), on frame
    // 100, and not on whatever frame the record holds now.
    Player()->Energy = Price();
    // The deal decides which slot holds the tower card. There are two slots, so when slot 0 holds
    // another kind, slot 1 is taken.
    std::size_t tower = Slot(0)->CurrentCard()->Card->ResourceType == Common::ResourceType_Tower ? 0 : 1;
    TarvaneCardUI* slot = Slot(tower);
    ASSERT_NE(slot->GuideFinger(), nullptr);
    auto& record = *Context().GameRecord;
    // Sets the frame counter, syncs once and reports the finger's state after that sync. No battle
    // logic runs in between.
    const auto at = [&](std::int32_t frame) {
        record.FrameCount = frame;
        Main()->Sync();
        return slot->GuideShown();
    };
    EXPECT_FALSE(at(100));
    EXPECT_EQ(slot->FirstFullFrame(), 100);
    // 198 - 100 is 98 frames, one short; 199 - 100 is 99, and the finger appears.
    EXPECT_FALSE(at(198));
    EXPECT_TRUE(at(199));
    // Pausing hides the finger and clears the start frame to 0. After the pause the count begins
    // anew at 201, so 299 (98 frames) is still too early and 300 (99 frames) shows it.
    Context().PauseBattle = true;
    EXPECT_FALSE(at(200));
    EXPECT_EQ(slot->FirstFullFrame(), 0);
    Context().PauseBattle = false;
    EXPECT_FALSE(at(201));
    EXPECT_FALSE(at(299));
    EXPECT_TRUE(at(300));
    MergeHint& hint = Register<MergeHint>();
    hint.Shown = true;
    EXPECT_FALSE(at(301));
    EXPECT_EQ(slot->FirstFullFrame(), 0) << "a merge hint restarts the count";
    hint.Shown = false;
    // The first sync without the hint is the new start, so 302 is the frame the last check
    // expects.
    EXPECT_FALSE(at(302));
    // The level flag 8 hides the finger at the next sync and keeps the count.
    Context().Battle->BattleLevel->CloseModuleValue = 8;
    // 500 - 302 is 198 frames, twice the wait, so it is the flag that holds the finger back. The
    // start stays at 302, where a pause or a merge hint would have cleared it to 0.
    EXPECT_FALSE(at(500));
    EXPECT_EQ(slot->FirstFullFrame(), 302);
}

// Once the battle is decided the result window opens over the board; the finger goes with it.
TEST_F(BattleWindowsFlowTest, TheTowerFingerGoesWhenTheBattleIsDecided) {
    StartBattle(kPveLevel);
    Driver()->ChangePlayingStatus(false);
    Player()->Energy = Price();
    const std::size_t tower =
        Slot(0)->CurrentCard()->Card->ResourceType == Common::ResourceType_Tower ? 0 : 1;
    TarvaneCardUI* slot = Slot(tower);
    auto& record = *Context().GameRecord;
    // Frame 100 starts the count and frame 300 lies 200 frames on, past the 99 needed, so the
    // finger is certainly up before the battle is decided.
    record.FrameCount = 100;
    Main()->Sync();
    record.FrameCount = 300;
    Main()->Sync();
    ASSERT_TRUE(slot->GuideShown());
    // The battle has to run again, because the result window is awaited by running frames. The
    // wait ends after 200 frames, so a window that never opens fails the test instead of hanging
    // it.
    Driver()->ChangePlayingStatus(true);
    Driver()->DebugWin();
    for (int i = 0; i < 200 && Window<TarvaneBattleMainSettlePVE>() == nullptr; ++i)
        Frame(0.05f);
    ASSERT_NE(Window<TarvaneBattleMainSettlePVE>(), nullptr) << "no result window";
    EXPECT_FALSE(slot->GuideShown()) << "the finger stays drawn under the result window";
}

// Lock and energy are separate conditions and the button needs both. The energy stays well above
// the price throughout, so each change of the button comes from the lock alone.
TEST_F(BattleWindowsFlowTest, ALockedSlotStaysUnusableWhateverTheEnergyUntilItsKindIsUnlocked) {
    StartBattle(kPveLevel);
    Driver()->ChangePlayingStatus(false);
    SetEnergy(Price() * 3);
    const auto kind = Slot(0)->CurrentCard()->Card->ResourceType;
    // Cards are locked by resource kind, not by slot index, so the kind is taken from the card
    // that slot 0 holds at this moment.
    Main()->HideCard(kind);
    EXPECT_TRUE(Slot(0)->IsGuideHide());
    EXPECT_FALSE(Slot(0)->ContentButton()->Interactable());
    SetEnergy(Price() * 5);
    EXPECT_FALSE(Slot(0)->ContentButton()->Interactable());
    // Unlocking the other kind must leave this slot locked.
    Main()->ShowCard(kind == Common::ResourceType_Tower ? Common::ResourceType_Producer
                                                        : Common::ResourceType_Tower);
    EXPECT_FALSE(Slot(0)->ContentButton()->Interactable());
    Main()->ShowCard(kind);
    EXPECT_TRUE(Slot(0)->ContentButton()->Interactable());
}

// Goes through pause, exit with cancel, then exit with confirm. Cancelling has to leave the battle
// paused and undecided; confirming has to decide it although the logic stands still.
TEST_F(BattleWindowsFlowTest, ThePveExitIsALossAfterOneForcedFrameWhilePausedAndCancelKeepsThePause) {
    StartBattle(kPveLevel, false);
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_NE(centre, nullptr);
    EXPECT_FALSE(Shown(centre->ResumeButton()));
    ASSERT_TRUE(Tap(centre->PauseButton()));
    EXPECT_FALSE(Driver()->IsPlaying);
    EXPECT_TRUE(centre->ResumeGroup()->IsActiveSelf());
    EXPECT_TRUE(centre->PauseMask()->IsActiveSelf());
    EXPECT_FALSE(Shown(centre->PauseButton()));
    // Taken after the pause, this count serves twice: 20 paused frames must not move it, and the
    // confirmed exit must move it by exactly one.
    const std::int32_t frames = Context().GameRecord->FrameCount;
    Frames(20);
    EXPECT_EQ(Context().GameRecord->FrameCount, frames) << "paused";

    ASSERT_TRUE(Tap(centre->ExitButton()));
    auto* dialog = UI().FindWindow<CommonWindow>();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    ASSERT_TRUE(Tap(DialogButton(dialog, "CancelButton")));
    Frames(30);
    EXPECT_FALSE(Driver()->IsPlaying);
    EXPECT_TRUE(centre->ResumeGroup()->IsActiveSelf());
    EXPECT_EQ(Context().Battle->Status, Battle::BattleStatus_Playing);

    ASSERT_TRUE(Tap(centre->ExitButton()));
    // The first dialog was dismissed by its cancel button, so its pointer must not be used again;
    // the second tap on exit needs a new lookup.
    dialog = UI().FindWindow<CommonWindow>();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    ASSERT_TRUE(Tap(DialogButton(dialog, "ConfirmButton")));
    Frames(2);
    EXPECT_EQ(Context().GameRecord->FrameCount, frames + 1);
    // The local player stands on camp 1 in this battle, so a win for camp 2 is the loss.
    EXPECT_EQ(Context().Battle->Status, Battle::BattleStatus_Camp_2_Win);
}

TEST_F(BattleWindowsFlowTest, ALevelThatSwitchesTheControlsOffHidesTheirButtons) {
    StartBattle(kLockedPveLevel);
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_NE(centre, nullptr);
    EXPECT_FALSE(Shown(centre->OpenRobotButton()));
    EXPECT_FALSE(Shown(centre->PauseButton()));
    // This checks the button's own flag, whereas the two checks above would also pass for a button
    // hidden through its parent.
    EXPECT_FALSE(centre->ExitButton()->gameObject().IsActiveSelf());
}

TEST_F(BattleWindowsFlowTest, TheWaveLabelReadsReadyThenTheWaveOfTheLevel) {
    StartBattle(kPveLevel);
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(TextOf(centre->WaveText()), "Ready");
    // Runs until the preparation time is over, with a cap of 2000 frames so that a scheduler that
    // never arrives ends in a failed label check. The two frames after the loop give the window
    // time to follow.
    for (int i = 0; i < 2000 && !Battle::CommonExtension::IsArrived(Context().Battle->BattlePrepareScheduler);
         ++i)
        Frame(0.05f);
    Frames(2);
    const auto waves = Context().Battle->BattleLevel->WaveList.size();
    EXPECT_EQ(TextOf(centre->WaveText()), "Wave 1/" + std::to_string(waves));
    EXPECT_EQ(TextOf(centre->NameText()), Player()->InfoData->Nickname);
}

// The tutorial syncs the display alone, between batches: the centre window follows it, and the
// battle's stone and hit point hooks reach the window through the display.
TEST_F(BattleWindowsFlowTest, ADisplaySyncAndTheBattleHooksRefreshTheCentreWindow) {
    StartBattle(kPveLevel);
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_NE(centre, nullptr);
    for (int i = 0; i < 2000 && !Battle::CommonExtension::IsArrived(Context().Battle->BattlePrepareScheduler);
         ++i)
        Frame(0.05f);
    // With the logic stopped, the wave index and stone written below cannot be overwritten by the
    // battle before they are checked.
    Driver()->ChangePlayingStatus(false);
    Frames(2);
    const auto waves = std::to_string(Context().Battle->BattleLevel->WaveList.size());
    ASSERT_EQ(TextOf(centre->WaveText()), "Wave 1/" + waves);
    // The index counts from 0 and the label from 1, so index 1 reads "Wave 2". The display manager
    // is the one thing synced afterwards, which shows that it passes the change on to the centre
    // window.
    Player()->WaveData->WaveIndex = 1;
    Driver()->BattleDisplayManager()->Sync(false);
    EXPECT_EQ(TextOf(centre->WaveText()), "Wave 2/" + waves);

    Player()->PveStone = 42;
    // The field is written directly, so the event is raised by hand. No sync follows, and the new
    // text therefore has to come through the hook.
    Context().OnPVEStoneChange.Invoke(Player());
    EXPECT_EQ(TextOf(centre->StoneText()), "42");
}

// The read-out's battle time counts logic frames of the table's length, whatever the speed.
TEST_F(BattleWindowsFlowTest, TheBattleTimeReadOutCountsLogicFramesAtAnySpeed) {
    StartBattle(kPveLevel);
    ASSERT_NE(Main()->InfoText(), nullptr);
    // The read-out starts hidden, so its object is switched on before the frames run.
    Main()->InfoText()->gameObject().SetActive(true);
    ASSERT_TRUE(Driver()->ChangeBattleSpeed(4.0f));
    for (int i = 0; i < 100; ++i)
        Frame(0.05f);
    const std::int32_t frames = Context().GameRecord->FrameCount;
    // More than two logic frames for each of the 100 frames run, so a clock that counted run
    // frames would show a different time.
    ASSERT_GT(frames, 200);
    const std::string text = TextOf(Main()->InfoText());
    // The expected time is the frame count times the length of one logic frame, with no speed in
    // it: 400 frames of 50 ms would read as 20000 ms at speed 1 and at speed 4 alike.
    const std::string time =
        Utils::FormatMillisecondToTimeString(Driver()->LogicFrameMillisecond() * frames, false);
    EXPECT_EQ(text.substr(0, text.find('\n')), time) << text;
    EXPECT_NE(text.find("FC: " + std::to_string(frames)), std::string::npos) << text;
}

// The two buttons take turns: tapping open hides it and brings up the mask and the close button,
// and closing turns that back. HasAI checks that the driver itself changed and not just the
// picture.
TEST_F(BattleWindowsFlowTest, AutomaticPlaySwitchesTheRobotAndItsButtons) {
    StartBattle(kPveLevel);
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_TRUE(Tap(centre->OpenRobotButton()));
    EXPECT_TRUE(Driver()->HasAI(Common::BattleCamp_Camp_1));
    EXPECT_TRUE(centre->RobotMask()->IsActiveSelf());
    EXPECT_FALSE(Shown(centre->OpenRobotButton()));
    ASSERT_TRUE(Tap(centre->CloseRobotButton()));
    EXPECT_FALSE(Driver()->HasAI(Common::BattleCamp_Camp_1));
    EXPECT_FALSE(centre->RobotMask()->IsActiveSelf());
}

TEST_F(BattleWindowsFlowTest, ReplyCallbacksAndTicksThatArriveAfterTheWindowClosedDoNothing) {
    StartBattle(kPveLevel, false);
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_TRUE(Tap(centre->PauseButton()));
    ASSERT_TRUE(Tap(centre->ExitButton()));
    auto* dialog = UI().FindWindow<CommonWindow>();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    // The centre window goes while the dialog it opened is still up, so the confirm callback
    // outlives the window it was made for.
    centre->Close();
    Frames(30);
    EXPECT_EQ(Window<BattleMainPVECenterUI>(), nullptr);
    ASSERT_TRUE(Tap(DialogButton(dialog, "ConfirmButton")));
    Frames(3);
    EXPECT_EQ(Context().Battle->Status, Battle::BattleStatus_Playing) << "the closed window's confirm ran";
    // The main window's screen handler stays subscribed only while it lives.
    auto common = framework->ShareDataManager()->Data<CommonShareData>();
    // Other subscribers may exist, so the test compares with the count before closing: exactly one
    // handler has to go.
    const std::size_t handlers = common->OnScreenSizeChanged.Count();
    Main()->Close();
    Frames(30);
    EXPECT_EQ(common->OnScreenSizeChanged.Count(), handlers - 1);
    // The event is raised once more after the window is gone; a handler left behind would now run
    // on a closed window.
    common->OnScreenSizeChanged.Invoke(540.0f, 720.0f);
}

TEST_F(BattleWindowsFlowTest, TheCardPanelShrinksAndDropsOnWideScreens) {
    StartBattle(kPveLevel);
    auto& panel = *Panel();
    auto* rect = dynamic_cast<platform::engine::RectTransform*>(&panel.transform());
    const auto origin = rect->AnchoredPosition();
    const auto scale = panel.transform().LocalScale();
    // The height to width ratio decides: 1.75 leaves the panel where it was, while 1.333 moves it
    // to y = 8 and scales it by 0.8.
    Main()->AdaptScreen(1000.0f, 1750.0f);
    EXPECT_EQ(rect->AnchoredPosition().y, origin.y);
    EXPECT_EQ(panel.transform().LocalScale().x, scale.x);
    Main()->AdaptScreen(1000.0f, 1333.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 8.0f);
    EXPECT_FLOAT_EQ(panel.transform().LocalScale().x, scale.x * 0.8f);
    // A still wider screen, ratio 1.0, goes no further than 0.8. It also shows that the factor
    // applies to the original scale, as a second step from the current one would give 0.64.
    Main()->AdaptScreen(1000.0f, 1000.0f);
    EXPECT_FLOAT_EQ(panel.transform().LocalScale().x, scale.x * 0.8f);
}

TEST_F(BattleWindowsFlowTest, TheBuildControllerBuysWhenTheEnergyCoversThePrice) {
    StartBattle(kPveLevel);
    Driver()->ChangePlayingStatus(false);
    // The controller is built by hand from its template under the scene layer and not opened as a
    // window, so the test also destroys it at the end.
    auto* loaded =
        UI().LoadUIGameObject(BattleMainPlayerControllerUI::TemplatePath, UI().LayerRoot(UILayer::SceneUI));
    ASSERT_NE(loaded, nullptr);
    auto* controller = BaseUI::Create<BattleMainPlayerControllerUI>(&loaded->transform(), &UI());
    controller->Init(data, Driver(), false);
    // One below the price keeps the build button off; the exact price switches it on.
    Player()->Energy = Price() - 1;
    controller->Sync();
    EXPECT_FALSE(controller->TowerCell()->BuildButton()->Interactable());
    EXPECT_EQ(TextOf(controller->TowerCell()->PriceText()), TextOf(controller->ProducerCell()->PriceText()));
    Player()->Energy = Price();
    controller->Sync();
    EXPECT_EQ(TextOf(controller->EnergyText()), std::to_string(Price()));
    ASSERT_TRUE(controller->TowerCell()->BuildButton()->Interactable());
    ASSERT_TRUE(Tap(controller->ProducerCell()->BuildButton()));
    EXPECT_EQ(QueuedUseCards(), 1u);
    controller->DestroySelf();
}

// The local player is put on camp 2 here, so a window that took camp 1 for the player's own side
// would show the names the wrong way round.
TEST_F(BattleWindowsFlowTest, APvpBattleKeepsTheLocalPlayerOnThePlayerSideAndShowsTheBanner) {
    StartFramework();
    std::string error;
    ASSERT_TRUE(harness.TryLoad(tarvane_test_support::SourceDir() + "/assets", error)) << error;
    auto context = harness.Create(kPvpLevel, 7, error);
    ASSERT_TRUE(context) << error;
    const auto own = Battle::BattleExtension::FindPlayer(*context->Battle, Common::BattleCamp_Camp_2);
    const auto rival = Battle::BattleExtension::FindPlayer(*context->Battle, Common::BattleCamp_Camp_1);
    own->InfoData->Nickname = "Me";
    own->InfoData->MedalCount = 120;
    rival->InfoData->Nickname = "Rival";
    // The context, the player id and the camp are stored before the scene loads, because the
    // scene's windows take the battle and the local side from this shared data.
    data = framework->ShareDataManager()->Data<BattleShareData>();
    data->SetBattleContext(context);
    data->SetBattlePlayerID(own->InfoData->BattlePlayerId);
    data->SetBattlePlayerCamp(Common::BattleCamp_Camp_2);
    RunUntil(framework->SceneManager()->StartLoadScene<TarvaneBattleScene>(
        "Prefab/Tarvane/Scene/TarvaneBattleScene"));
    Frames(3);
    auto* ready = Window<BattleMainReadyUI>();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(TextOf(ready->NameText(2)), "Me");
    EXPECT_EQ(TextOf(ready->MedalText(2)), "120");
    EXPECT_EQ(TextOf(ready->NameText(1)), "Rival");
    for (int i = 0; i < 200 && Window<BattleMainReadyUI>() != nullptr; ++i)
        Frame(0.05f);
    EXPECT_EQ(Window<BattleMainReadyUI>(), nullptr) << "the banner leaves the board after a while";
    auto* centre = Window<BattleMainPVPCenterUI>();
    ASSERT_NE(centre, nullptr);
    const auto* mine = centre->Status(Common::BattleCamp_Camp_2);
    ASSERT_NE(mine, nullptr);
    // The node belongs to the player's own side of the board, and camp 2 must land there because
    // it is the local camp, whatever its number.
    EXPECT_EQ(mine->transform().gameObject().Name(), "playerinformation");
    EXPECT_EQ(TextOf(mine->NameText()), "Me");
    EXPECT_EQ(centre->ScoreText(Common::BattleCamp_Camp_2)->gameObject().Name(), "playertext");
    EXPECT_EQ(TextOf(centre->TimeText()), "Ready");
    // The score help button lies clear of the opponent's name.
    const auto box = [](const platform::engine::Component& part) {
        // The cast to a reference throws if the part has no RectTransform, so a wrong part fails
        // the test at once.
        return dynamic_cast<const platform::engine::RectTransform&>(part.transform()).GetWorldCorners();
    };
    const auto help = box(*centre->HelpButton());
    const auto rival_name = box(*centre->Status(Common::BattleCamp_Camp_1)->NameText());
    // Corner 0 serves as the low corner and corner 2 as the high one. Two boxes are clear of each
    // other when, on at least one axis, one ends before the other begins.
    EXPECT_TRUE(help[2].x <= rival_name[0].x || rival_name[2].x <= help[0].x ||
                help[2].y <= rival_name[0].y || rival_name[2].y <= help[0].y)
        << "the help button covers the opponent's name";
    // A negative score: 0 in the centre window, exact in the score rules.
    context->Battle->BattleLevel->ScoreKillFactor = platform::fix64::Fix64(-1.5f).Raw();
    // One kill times the factor of -1.5 gives -1.5: the centre window stops at 0, while the ruler
    // window opened below shows the exact value.
    own->InfoData->KillCount = 1;
    centre->Sync();
    EXPECT_EQ(TextOf(centre->ScoreText(Common::BattleCamp_Camp_2)), "0");
    ASSERT_TRUE(Tap(centre->HelpButton()));
    auto* ruler = Window<BattlePVPRulerUI>();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(TextOf(ruler->PlayerSelf()->ScoreText()), "-1.5");
    EXPECT_EQ(TextOf(ruler->PlayerSelf()->NameText()), "Me");
    EXPECT_EQ(TextOf(ruler->KillFactorText()), "x-1.5");
    // The clock: seconds left while playing, then "Time Up" after a decision at the limit.
    auto& battle = *context->Battle;
    // Making the elapsed value equal to the full one ends the preparation; until then the clock
    // reads "Ready".
    battle.BattlePrepareScheduler->EscapeValue = battle.BattlePrepareScheduler->Value;
    // This leaves 12.9 seconds on the limit, which the label cuts down to "12s" and does not round
    // to 13.
    battle.BattleLimitTime->EscapeValue = battle.BattleLimitTime->Value - platform::fix64::Fix64(12.9f).Raw();
    centre->Sync();
    EXPECT_EQ(TextOf(centre->TimeText()), "12s");
    battle.Status = Battle::BattleStatus_Camp_1_Win;
    centre->Sync();
    EXPECT_EQ(TextOf(centre->TimeText()), "12s") << "decided before the limit";
    // The decision alone left the label at "12s"; with the limit used up as well it turns to "Time
    // Up".
    battle.BattleLimitTime->EscapeValue = battle.BattleLimitTime->Value;
    centre->Sync();
    EXPECT_EQ(TextOf(centre->TimeText()), "Time Up");
}

// The waiting window needs just the framework, so no battle is started.
TEST_F(BattleWindowsFlowTest, TheWaitingWindowOpensOnTheBlockLayerAndCloses) {
    StartFramework();
    BattleWindows::SyncWaitingWindow(UI(), 1, 3, 7);
    auto* waiting = Window<BattleMainWaitingUI>(BattleMainWaitingUI::WindowPath);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->Layer(), UILayer::Block);
    EXPECT_EQ(TextOf(waiting->ContentText()), "Other player lose connection (1/3)\nWaiting... (7s)");
    // A second call while the window is open has to update that same window; the pointer
    // comparison would catch a second one.
    BattleWindows::SyncWaitingWindow(UI(), 2, 3, 9);
    EXPECT_EQ(Window<BattleMainWaitingUI>(BattleMainWaitingUI::WindowPath), waiting);
    BattleWindows::CloseWaitingWindow(UI());
    Frames(30);
    EXPECT_EQ(Window<BattleMainWaitingUI>(BattleMainWaitingUI::WindowPath), nullptr);
}

}  // namespace
}  // namespace tarvane_windows_test
