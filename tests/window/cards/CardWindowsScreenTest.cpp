// The card tab and the card information window on screen: both draw their parts where a player
// can read them (bag cards, deck seats, property rows).
#include <SDL.h>

#include "framework/config/ConfigManager.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/lobby/cards/CardsFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/TestScreen.h"

namespace lobby_cards_test {

namespace fs = std::filesystem;
namespace {

class CardWindowsScreen : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        std::string why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
    }
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(world, 1.0f / 60.0f);
    }
    // Taps travel the window's own event queue as mouse clicks.
    tarvane_test_support::PointerSink* pointer_sink() override { return &_mouse; }
    void pointer_frame() override { Draw(1); }
    // The share of the screen's pixels that differ from the colour of the top-left corner.
    double DrawnShare() {
        std::vector<std::uint32_t> argb;
        int width = 0, height = 0;
        if (!_window.TryCapture(argb, width, height) || argb.empty()) return 0.0;
        std::size_t drawn = 0;
        for (std::uint32_t p : argb)
            if ((p & 0xFFFFFF) != (argb.front() & 0xFFFFFF)) ++drawn;
        return static_cast<double>(drawn) / static_cast<double>(argb.size());
    }
    void Save(const std::string& name) {
        _window.SaveScreenshot((tarvane_test_support::ProgramDir() / name).string());
    }

    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::SdlPointer _mouse{_window};
};

TEST_F(CardWindowsScreen, TheCardTabAndTheCardWindowAreDrawn) {
    StartWithHost();
    RizeMainCardUI& tab = OpenCardTab();
    ASSERT_TRUE(Tap(tab.KindToggle(RizeMainCardUI::TabType::Tower)));
    Draw(10);
    RizeMainCardBagCellUI* last = nullptr;
    for (auto* cell : tab.BagCells())
        if (cell->gameObject().IsActiveSelf()) last = cell;
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(Tap(last));
    Draw(20);
    Save("card_tab.bmp");
    // A card fully in view does not scroll the bag; the tip hangs from its top edge.
    auto* content = dynamic_cast<platform::engine::RectTransform*>(last->transform().Parent());
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    EXPECT_NEAR(tab.TipUI()->transform().Position().y, last->Tip()->Position().y, 1e-4f);
    EXPECT_GT(DrawnShare(), 0.3);

    // The card window from the tip's info button.
    ASSERT_TRUE(Tap(tab.TipUI()->transform(), "InfoButtom"));
    auto* info = UI().FindWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath);
    ASSERT_NE(info, nullptr);
    Draw(40);
    Save("card_info.bmp");
    EXPECT_GT(DrawnShare(), 0.3);

    // Its X closes it, and nothing under the window takes the click.
    const std::int32_t group = player()->ActivePrepareGroupId;
    ASSERT_TRUE(Tap(info->transform(), "Content/CloseButton"));
    Draw(40);
    Save("card_info_closed.bmp");
    EXPECT_EQ(UI().FindWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath), nullptr);
    EXPECT_FALSE(dispatcher().IsWaiting(&Protocol::S2C_SetActivePrepareGroupID::Descriptor()));
    EXPECT_EQ(player()->ActivePrepareGroupId, group);
    ASSERT_TRUE(Tap(tab.TipUI()->transform(), "InfoButtom"));  // the tip stays over its card
    info = UI().FindWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath);
    ASSERT_NE(info, nullptr);
    Draw(40);

    // Its deploy action: the tower row in front of the mask, the deploy panel instead of the bag.
    info->on_deploy_clicked();
    Draw(40);
    Save("card_deploy.bmp");
    EXPECT_TRUE(tab.Deploying());
    EXPECT_TRUE(tab.MaskActive());
}

}  // namespace
}  // namespace lobby_cards_test
