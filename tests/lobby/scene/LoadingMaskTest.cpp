#include <gtest/gtest.h>

#include "tests/lobby/flow/LobbyFlowFixture.h"

namespace DIDadezazev::lobby_flow_test {

// The black mask: its fades, a fade-out that cuts a fade-in short, and its survival of the
// scene's window clean-up.
TEST_F(LobbyFlowTest, TheLoadingMaskFadesInAtOnceOutSlowlyAndSurvivesTheSceneWindowCleanup) {
    ASSERT_TRUE(flow->RunUntil([&] { return game->InitGameRoutine().Done(); }, 300));
    auto* mask = framework().UIManager()->OpenWindow<TarvaneCommonLoadingMask>(
        TarvaneCommonLoadingMask::WindowPath, UILayer::Block);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->IsAppearFinished());
    EXPECT_FALSE(mask->IsDisappearFinished());
    mask->Appear();
    mask->Update(0.016f);
    EXPECT_TRUE(mask->IsAppearFinished());
    EXPECT_FLOAT_EQ(mask->Alpha(), 1.0f);

    // A fade-out during the fade-in: from then on alpha is one minus the fade-out's fraction.
    mask->Appear();
    mask->Update(0.005f);
    mask->Disappear();
    EXPECT_FALSE(mask->IsAppearFinished());
    EXPECT_FALSE(mask->IsDisappearFinished());
    mask->Update(0.05f);
    EXPECT_NEAR(mask->Alpha(), 0.5f, 1e-4f);
    mask->Update(0.06f);
    EXPECT_TRUE(mask->IsDisappearFinished());
    EXPECT_FLOAT_EQ(mask->Alpha(), 0.0f);

    framework().UIManager()->OnCleanupScene();
    flow->RunUntil([] { return false; }, 3);
    EXPECT_EQ(
        framework().UIManager()->FindWindow<TarvaneCommonLoadingMask>(TarvaneCommonLoadingMask::WindowPath),
        mask);
}

}  // namespace DIDadezazev::lobby_flow_test
