#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/CommonNetBlockWindow.h"
#include "framework/ui/CommonWindow.h"
#include "tests/framework/ui/UITestSupport.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::ui_test {
namespace {

using platform::engine::Button;
using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Text;
using platform::engine::Vector3;
using tarvane_test_support::LogCapture;
using Message = CommonMessageUI::Message;
using State = WindowUI::WindowState;

class CommonWindowsTest : public UITest {
protected:
    CommonMessageUI* toast() { return ui().FindWindow<CommonMessageUI>("Common/CommonMessage"); }
    std::vector<std::string> toast_texts() {
        std::vector<std::string> texts;
        for (Message* message : toast()->Messages())
            texts.push_back(message->transform().Find("Text")->gameObject().GetComponent<Text>()->GetText());
        return texts;
    }
    std::string label(CommonWindow* dialog, const char* path) {
        return dialog->transform().Find(path)->gameObject().GetComponent<Text>()->GetText();
    }
    bool active(CommonWindow* dialog, const char* path) {
        return dialog->transform().Find(path)->gameObject().IsActiveSelf();
    }
    Button* button(CommonWindow* dialog, const char* path) {
        return dialog->transform().Find(path)->gameObject().GetComponent<Button>();
    }
};

// ---- toast ----

TEST_F(CommonWindowsTest, TheToastWindowOpensOnItsLayerAndSurvivesSceneChanges) {
    CommonMessageUI* window = ui().AddCommonMessage("saved");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Layer(), UILayer::Message);
    EXPECT_TRUE(window->Property().DontCloseWhenCleanupScene);
    EXPECT_EQ(ui().AddCommonMessage("again"), window);
    EXPECT_FALSE(window->transform().Find("MessageGroup/Message")->gameObject().IsActiveSelf());
    EXPECT_EQ(toast_texts(), (std::vector<std::string>{"saved", "again"}));
}

TEST_F(CommonWindowsTest, TheSameTextIsShownOnceAndAddingItAgainKeepsItLonger) {
    ui().AddCommonMessage("No coins");
    game.Frames(50, 0.02f);  // 1 s
    ui().AddCommonMessage("No coins");
    ASSERT_EQ(toast()->Messages().size(), 1u);
    EXPECT_FLOAT_EQ(toast()->Messages().front()->DelayRemoveTime(), CommonMessageUI::C_DelayRemoveTime);
    game.Frames(50, 0.02f);  // 2 s after the first: it would have gone by now
    EXPECT_EQ(toast_texts(), (std::vector<std::string>{"No coins"}));
    game.Frames(20, 0.02f);
    EXPECT_TRUE(toast()->Messages().empty());
    // Texts compare exactly.
    ui().AddCommonMessage("a");
    ui().AddCommonMessage("A");
    ui().AddCommonMessage("a ");
    EXPECT_EQ(toast()->Messages().size(), 3u);
}

TEST_F(CommonWindowsTest, DifferentTextsAreSeparateToastsThatGoOnTheirOwnSchedules) {
    ui().AddCommonMessage("first");
    game.Frames(25, 0.02f);
    ui().AddCommonMessage("second");
    const std::vector<Message*> messages = toast()->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_LT(messages[0]->transform().GetSiblingIndex(), messages[1]->transform().GetSiblingIndex());
    const Handle<GameObject> first_object(&messages[0]->gameObject());
    game.Frames(60, 0.02f);  // 1.7 s after the first, 1.2 s after the second
    EXPECT_FALSE(first_object.IsAlive());
    EXPECT_EQ(toast_texts(), (std::vector<std::string>{"second"}));
    for (Message* message : toast()->Messages())
        EXPECT_EQ(message->transform().LocalPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    game.Frames(25, 0.02f);
    EXPECT_TRUE(toast()->Messages().empty());
    EXPECT_EQ(toast()->State(), State::Opened);  // the window stays, with an empty group
}

TEST_F(CommonWindowsTest, AToastPopsThroughItsFramesAndThenHolds) {
    ui().AddCommonMessage("pop");
    Message* message = toast()->Messages().front();
    Handle<GameObject> object(&message->gameObject());
    // Driven by hand here; the window's own per-frame step is stopped.
    toast()->SetEnabled(false);
    const auto scale = [&] { return message->transform().LocalScale().x; };
    EXPECT_FLOAT_EQ(scale(), 0.6f);
    EXPECT_EQ(message->transform().LocalScale().z, 0.0f);
    EXPECT_FALSE(message->Tick(0.03f));
    EXPECT_FLOAT_EQ(scale(), 0.84f);  // half way to 1.08
    EXPECT_FALSE(message->Tick(0.03f));
    EXPECT_EQ(message->CurrentFrameIndex(), 1u);
    EXPECT_FLOAT_EQ(scale(), 1.08f);
    EXPECT_FALSE(message->Tick(0.16f));
    EXPECT_FLOAT_EQ(scale(), 0.96f);
    // A long frame moves one animation frame only; the rest of it is dropped.
    EXPECT_FALSE(message->Tick(0.5f));
    EXPECT_EQ(message->CurrentFrameIndex(), 3u);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(message->DelayRemoveTime(), 1.2f);
    EXPECT_FALSE(message->Tick(0.7f));
    EXPECT_FALSE(message->Tick(0.7f));
    EXPECT_TRUE(message->Tick(0.1f));
    const auto* image = message->gameObject().GetComponent<platform::engine::Image>();
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
}

TEST_F(CommonWindowsTest, TheToastTimelineInFrames) {
    ui().AddCommonMessage("timeline");
    Message* message = toast()->Messages().front();
    const Handle<GameObject> object(&message->gameObject());
    game.Frames(18, 0.02f);  // 0.34 s and a frame or two (each frame change drops what is left)
    EXPECT_FLOAT_EQ(message->transform().LocalScale().x, 1.0f);
    game.Frames(54, 0.02f);  // 1.44 s
    EXPECT_TRUE(object.IsAlive());
    game.Frames(10, 0.02f);  // 1.64 s
    EXPECT_FALSE(object.IsAlive());
}

// ---- dialog ----

TEST_F(CommonWindowsTest, TheDialogShowsItsDataOnTheNoticeLayer) {
    CommonWindowData data;
    data.Title = "Quit";
    data.Content = "Leave the battle?";
    data.Confirm = "Yes";
    data.ShowCancel = false;
    CommonWindow* dialog = ui().OpenCommonWindow(data);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Layer(), UILayer::Notice);
    EXPECT_EQ(label(dialog, "Content/Title"), "Quit");
    EXPECT_EQ(label(dialog, "Content/Content"), "Leave the battle?");
    EXPECT_EQ(label(dialog, "Content/Bottom/ConfirmButton/Text"), "Yes");
    EXPECT_EQ(label(dialog, "Content/Bottom/CancelButton/Text"), "Cancel");
    EXPECT_TRUE(active(dialog, "Content/CloseButton"));
    EXPECT_TRUE(active(dialog, "Content/Bottom/ConfirmButton"));
    EXPECT_FALSE(active(dialog, "Content/Bottom/CancelButton"));

    // Opening it again while it is open refreshes the same window.
    CommonWindowData other;
    other.Title = "Other";
    other.ShowClose = false;
    EXPECT_EQ(ui().OpenCommonWindow(other), dialog);
    EXPECT_EQ(label(dialog, "Content/Title"), "Other");
    EXPECT_EQ(label(dialog, "Content/Bottom/ConfirmButton/Text"), "Confirm");
    EXPECT_FALSE(active(dialog, "Content/CloseButton"));
    EXPECT_TRUE(active(dialog, "Content/Bottom/CancelButton"));
}

TEST_F(CommonWindowsTest, EachButtonClosesTheDialogFirstThenCallsItsOwnCallback) {
    const struct {
        const char* button;
        std::string called;
    } cases[] = {{"Content/CloseButton", "close"},
                 {"Content/Bottom/ConfirmButton", "confirm"},
                 {"Content/Bottom/CancelButton", "cancel"}};
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        CommonWindow* dialog = nullptr;
        const auto record = [&](const char* name) {
            return [&calls, &dialog, name] {
                calls.push_back(std::string(name) +
                                (dialog->State() == State::CloseAnimation ? " closing" : ""));
            };
        };
        CommonWindowData data;
        data.OnClose = record("close");
        data.OnConfirm = record("confirm");
        data.OnCancel = record("cancel");
        dialog = ui().OpenCommonWindow(data);
        game.Frames(30);
        EXPECT_TRUE(tap(button(dialog, c.button)));
        EXPECT_EQ(calls, (std::vector<std::string>{c.called + " closing"})) << c.button;
        game.Frames(30);
        EXPECT_EQ(ui().FindWindow<CommonWindow>(), nullptr) << c.button;
    }
}

TEST_F(CommonWindowsTest, WithoutDataAButtonOnlyClosesTheDialog) {
    CommonWindow* dialog = ui().OpenCommonWindow();
    game.Frames(30);
    EXPECT_EQ(label(dialog, "Content/Bottom/ConfirmButton/Text"), "Confirm");  // the template's own
    EXPECT_TRUE(tap(button(dialog, "Content/Bottom/ConfirmButton")));
    EXPECT_EQ(dialog->State(), State::CloseAnimation);
    game.Frames(30);
    EXPECT_EQ(ui().FindWindow<CommonWindow>(), nullptr);
}

TEST_F(CommonWindowsTest, AConfirmCallbackThatOpensTheDialogAgainGetsTheSameWindowBack) {
    CommonWindow* reopened = nullptr;
    bool second_confirmed = false;
    CommonWindowData first;
    first.Title = "First";
    first.OnConfirm = [&] {
        CommonWindowData second;
        second.Title = "Second";
        second.OnConfirm = [&] { second_confirmed = true; };
        reopened = ui().OpenCommonWindow(second);
    };
    CommonWindow* dialog = ui().OpenCommonWindow(first);
    game.Frames(30);
    EXPECT_TRUE(tap(button(dialog, "Content/Bottom/ConfirmButton")));
    EXPECT_EQ(reopened, dialog);
    EXPECT_EQ(dialog->State(), State::OpenAnimation);
    game.Frames(30);
    EXPECT_EQ(dialog->State(), State::Opened);
    EXPECT_EQ(ui().FindWindow<CommonWindow>(), dialog);
    EXPECT_EQ(label(dialog, "Content/Title"), "Second");
    EXPECT_TRUE(tap(button(dialog, "Content/Bottom/ConfirmButton")));
    EXPECT_TRUE(second_confirmed);
}

// ---- waiting block ----

TEST_F(CommonWindowsTest, TheWaitingBlockIsHeldOpenByItsCounter) {
    LogCapture log;
    ui().AddCommonNetBlock();
    ui().AddCommonNetBlock();
    auto* block = ui().FindWindow<CommonNetBlockWindow>("Common/CommonWaitingBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Layer(), UILayer::Block);
    EXPECT_FALSE(block->Property().UseCommonAnimation);
    EXPECT_TRUE(block->Property().DontCloseWhenCleanupScene);
    ui().SubCommonNetBlock();
    EXPECT_EQ(ui().NetBlockTimes(), 1);
    EXPECT_EQ(ui().FindWindow<CommonNetBlockWindow>(), block);
    ui().SubCommonNetBlock();
    EXPECT_EQ(ui().NetBlockTimes(), 0);
    EXPECT_EQ(ui().FindWindow<CommonNetBlockWindow>(), nullptr);
    ui().SubCommonNetBlock();
    EXPECT_EQ(ui().NetBlockTimes(), 0);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[I]> AddCommonNetBlock: 0", "[I]> AddCommonNetBlock: 1",
                                                     "[I]> SubCommonNetBlock: 2", "[I]> SubCommonNetBlock: 1",
                                                     "[I]> SubCommonNetBlock: 0"}));
}

TEST_F(CommonWindowsTest, ClosingTheWaitingBlockForgetsEveryOutstandingRequest) {
    for (int i = 0; i < 3; ++i)
        ui().AddCommonNetBlock();
    game.Frames(3);
    ui().CloseCommonNetBlock();
    EXPECT_EQ(ui().NetBlockTimes(), 0);
    EXPECT_EQ(ui().FindWindow<CommonNetBlockWindow>(), nullptr);
    ui().SubCommonNetBlock();
    EXPECT_EQ(ui().NetBlockTimes(), 0);
    // A new request in the same frame opens a fresh block.
    ui().AddCommonNetBlock();
    auto* block = ui().FindWindow<CommonNetBlockWindow>();
    ASSERT_NE(block, nullptr);
    game.Frames(3);
    EXPECT_EQ(block->State(), State::Opened);
}

}  // namespace
}  // namespace DIDadezazev::ui_test
