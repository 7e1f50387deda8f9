/*
 * Checks where SetWrappedText puts line breaks for a given width, reading each result back from
 * one reused label.
 */
#include <gtest/gtest.h>

#include "lobby/common/CommonUtilsExtension.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/World.h"

namespace lobby_common_logic_test {

// The labels measure a character as half the font size without a drawing backend.
TEST(WrappedTextTest, BreaksBetweenWordsWhereALineWouldGrowTooWide) {
    platform::engine::World world;
    auto& label = world.CreateGameObject("Label").AddComponent<platform::engine::Text>();
    label.FontSize = 10;  // 5 units a character
    // "aaaa bbbb" takes 9 * 5 = 45 of the 50 units; with " cccc" it would take 70.
    DIDadezazev::CommonUtilsExtension::SetWrappedText(&label, "aaaa bbbb cccc", 50.0f);
    EXPECT_EQ(label.GetText(), "aaaa bbbb\ncccc");
    DIDadezazev::CommonUtilsExtension::SetWrappedText(&label, "aa bb cc", 30.0f);
    EXPECT_EQ(label.GetText(), "aa bb\ncc");
    // The first word needs 60 units against a limit of 20, yet it is not split.
    DIDadezazev::CommonUtilsExtension::SetWrappedText(&label, "overlongword x", 20.0f);
    EXPECT_EQ(label.GetText(), "overlongword\nx");
    DIDadezazev::CommonUtilsExtension::SetWrappedText(&label, "a\nb", 500.0f);
    EXPECT_EQ(label.GetText(), "a\nb");
}

}  // namespace lobby_common_logic_test
