/*
 * Drives the matching window against a scripted lobby server. Each test starts from a server and a
 * window newly set up by SetUp(). Cancel requests make the full trip to the server, which answers
 * with the result the test has chosen, while pushed messages go straight into the dispatcher as if
 * they had just arrived. After either, a few frames run before the test looks at the window, the
 * toasts or the recorded analytics steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneTipConfig.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Match.msg.h"
#include "tests/lobby/services/LobbyServicesFixture.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;

class MatchingWindowTest : public LobbyServicesFixture {
protected:
    // The tip as written in the table: the label breaks its lines between words.
    std::string tip() const {
        std::string text = window->TipText()->GetText();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        server = &StartScripted();
        server->On<C2S_MatchOperation>([this](const C2S_MatchOperation&) {
            S2C_MatchOperation reply;
            // Read when the request arrives, not when the handler is registered, so a test can
            // change cancel_answer between two taps and get a different reply.
            reply.Result = cancel_answer;
            server->Send(reply);
        });
        window = UI().OpenWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath, UILayer::Common);
        ASSERT_NE(window, nullptr);
        Frames(3);
    }
    // A window that plays its closing animation may still be found, so its state is checked too; a
    // test can then see the close without waiting for the animation to end.
    bool open() const {
        auto* found = UI().FindWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath);
        return found != nullptr && found->State() != WindowUI::WindowState::Closed &&
               found->State() != WindowUI::WindowState::CloseAnimation;
    }
    void push(const ProtocolPtr& message) {
        dispatcher().OnReceivedProtocol(message);
        Frames(3);
    }
    platform::engine::Button* tip_box() const {
        return window->transform().Find("TipBox")->gameObject().GetComponent<platform::engine::Button>();
    }

    ScriptedLobbyServer* server = nullptr;
    RizeMainMatchingUI* window = nullptr;
    Common::Result cancel_answer = Common::Result_Success;
};

TEST_F(MatchingWindowTest, ShowsATipOfTheTableAndDrawsAgainOnEveryTap) {
    std::set<std::string> contents;
    for (const auto& tip : framework->ConfigManager()->ConfigList<TarvaneTipConfig>())
        contents.insert(tip->Content);
    // With a single distinct text in the table the last check of this test could never pass.
    ASSERT_GT(contents.size(), 1u);
    ASSERT_NE(window->TipText(), nullptr);
    EXPECT_TRUE(contents.contains(tip()));

    auto* animator = window->gameObject().GetComponent<platform::engine::Animator>();
    ASSERT_NE(animator, nullptr);
    std::set<std::string> shown{tip()};
    // A draw may repeat the tip already shown, so single taps are not required to change it. With
    // two equally likely tips, 30 draws that all match the first would have a chance of 1 in 2^30.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(Tap(tip_box()));
        EXPECT_TRUE(animator->IsInState(RizeMainMatchingUI::TipBoxClickState));
        EXPECT_TRUE(contents.contains(tip()));
        shown.insert(tip());
        Frames(1);
    }
    EXPECT_GT(shown.size(), 1u) << "each tap draws from the whole table";
}

TEST_F(MatchingWindowTest, ARefusedCancelKeepsTheWindowAndASuccessfulOneClosesIt) {
    cancel_answer = Common::Result_PlayerStateError;
    ASSERT_TRUE(Tap(window->CancelButton()));
    Frames(5);
    EXPECT_EQ(server->Last<C2S_MatchOperation>()->Type, MatchOperationType_Cancel);
    EXPECT_TRUE(open());
    // A refused cancel records no step; only the successful one below adds PvpMatchCanceled, and
    // exactly once.
    EXPECT_TRUE(analytics->FteSteps.empty());

    cancel_answer = Common::Result_Success;
    ASSERT_TRUE(Tap(window->CancelButton()));
    Frames(5);
    EXPECT_FALSE(open());
    EXPECT_EQ(analytics->FteSteps, (std::vector<std::int32_t>{FTEStep::PvpMatchCanceled}));
}

TEST_F(MatchingWindowTest, AConfirmedMatchLocksCancelAndAFailedCreationClosesWithAToast) {
    EXPECT_TRUE(window->CancelButton()->Interactable());
    push(std::make_shared<S2C_MatchConfirm>());
    EXPECT_FALSE(window->CancelButton()->Interactable());

    auto failed = std::make_shared<S2C_EnterBattle>();
    failed->Result = Common::Result_StateError;
    push(failed);
    EXPECT_TRUE(HasToast(RizeMainMatchingUI::CreateBattleFailedText));
    EXPECT_FALSE(open());
    // The failure must not unlock the button again while the window goes away.
    EXPECT_FALSE(window->CancelButton()->Interactable());
}

// The dispatcher hands each message to a copy of its listener list, so a window's listener still
// runs when a newer listener of the same message has just destroyed the window: it must do nothing.
TEST_F(MatchingWindowTest, AListenerOfAWindowDestroyedInTheSameDispatchDoesNothing) {
    // Registered after the window's own listener from SetUp(), which makes this the newer one, the
    // one that runs first.
    dispatcher().RegisterProtocolListener<S2C_EnterBattle>(
        std::function<void(const std::shared_ptr<S2C_EnterBattle>&)>(
            [this](const std::shared_ptr<S2C_EnterBattle>&) { window->DestroySelf(); }));
    const std::size_t toasts = ToastCount();
    auto failed = std::make_shared<S2C_EnterBattle>();
    failed->Result = Common::Result_StateError;
    // After this call window points to a destroyed object, so the checks below use only the
    // toasts.
    push(failed);
    EXPECT_EQ(ToastCount(), toasts);
    EXPECT_FALSE(HasToast(RizeMainMatchingUI::CreateBattleFailedText));
}

}  // namespace
}  // namespace lobby_services_test
