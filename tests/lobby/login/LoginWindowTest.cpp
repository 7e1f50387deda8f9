/*
 * Opens the login window twice in one running game, first without and then with a stored Apple
 * login, and reads the save button, the guest label and the server id from the window just opened.
 */
#include <gtest/gtest.h>

#include "tests/lobby/flow/LobbyFlowFixture.h"

namespace DIDadezazev::lobby_flow_test {

// Without sign-in with Apple the save-progress button is hidden; the guest button reads "Guest",
// or "Play" once an Apple login has been stored on this device.
TEST_F(LobbyFlowTest, TheLoginWindowOffersGuestOrPlayAndHidesSaveProgressWithoutApple) {
    for (const bool apple_stored : {false, true}) {
        SCOPED_TRACE(apple_stored ? "Apple login stored" : "no Apple login");
        ASSERT_TRUE(flow->RunUntil([&] { return game->InitGameRoutine().Done(); }, 300));
        // The flag goes into storage before the window is opened, so the label read below belongs
        // to a window that opened with it in place.
        framework().StorageManager()->Storage<CommonStorage>()->SetAutoAppleLogin(apple_stored);
        framework().UIManager()->OnCleanupScene();
        // The condition never holds, so the call runs to its limit and is just a short wait; that
        // is why its result is dropped.
        flow->RunUntil([] { return false; }, 3);
        auto* login = framework().UIManager()->OpenWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
        ASSERT_NE(login, nullptr);
        flow->RunUntil([] { return false; }, 3);
        platform::engine::Transform* save = login->transform().Find("RegisterButtonGroup/LoginButton");
        ASSERT_NE(save, nullptr);
        EXPECT_FALSE(save->gameObject().IsActiveSelf());
        platform::engine::Transform* label = login->transform().Find("RegisterButtonGroup/GuestButton/Label");
        ASSERT_NE(label, nullptr);
        auto* text = label->gameObject().GetComponent<platform::engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), apple_stored ? "Play" : "Guest");
        EXPECT_EQ(login->LobbyServerId(), TarvaneLoginUI::ReleaseServerId);
    }
}

}  // namespace DIDadezazev::lobby_flow_test
