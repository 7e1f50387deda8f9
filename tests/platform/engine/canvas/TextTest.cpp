/*
 * Splits rich text into styled runs and converts colours between text, packed integers and hue,
 * saturation and value. Each run is compared as its text plus a short string naming only what
 * differs from the base look, so a plain run has an empty look. The label case checks that Text
 * passes its own size and colour in as that base.
 */
#include "platform/engine/canvas/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Color.h"

namespace platform::engine {
namespace {

struct RunCase {
    const char* text;
    std::vector<std::pair<std::string, std::string>> runs;  // text, look ("b", "i", "#RRGGBBAA", "s30")
};

// Parts are added in a fixed order, bold, italic, colour, size, and expected strings must keep to
// it. The colour prints without a leading #, so it is added here.
std::string look_of(const TextRun& run, const TextRun& base) {
    std::string look;
    if (run.Bold) look += "b";
    if (run.Italic) look += "i";
    if (!(run.TextColor == base.TextColor)) look += "#" + run.TextColor.ToHtmlStringRGBA();
    if (run.Size != base.Size) look += "s" + std::to_string(run.Size);
    return look;
}

TEST(RichTextTest, TagsSplitTheTextIntoRuns) {
    // Closing a tag returns to the look outside it, and an unclosed one lasts to the end. Unknown
    // tags, a stray <, a mismatched closing tag and a size that is no number stay in the text as
    // written. Tags around nothing give no run.
    const RunCase cases[] = {
        {"plain", {{"plain", ""}}},
        {"a <b>bold</b> word", {{"a ", ""}, {"bold", "b"}, {" word", ""}}},
        {"<color=#ff0000>red <size=30>big</size></color>!",
         {{"red ", "#FF0000FF"}, {"big", "#FF0000FFs30"}, {"!", ""}}},
        {"<color=\"yellow\"><i>x</i></color>", {{"x", "i#FFFF00FF"}}},
        {"<b>open to the end", {{"open to the end", "b"}}},
        {"1 < 2 and <u>u</u>", {{"1 < 2 and <u>u</u>", ""}}},
        {"<b>mis</i>match</b>", {{"mis</i>match", "b"}}},
        {"<size=big>x", {{"<size=big>x", ""}}},
        {"<b></b>", {}},
    };
    TextRun base;
    // Must differ from the 30 used in the cases, or look_of would leave the size out.
    base.Size = 20;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<std::string, std::string>> got;
        for (const TextRun& run : RichText::Parse(c.text, base))
            got.emplace_back(run.Text, look_of(run, base));
        EXPECT_EQ(got, c.runs);
    }
    EXPECT_EQ(RichText::Strip("<color=#00ff00>12</color>/<b>30</b>"), "12/30");
}

TEST(RichTextTest, ALabelUsesItsOwnLookAsTheBase) {
    Text text;
    text.SetText("<b>9</b>/10");
    // Set after the text, yet the runs still use it.
    text.FontSize = 32;
    text.SetColor(Color::Black());
    const std::vector<TextRun> runs = text.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].Bold);
    EXPECT_EQ(runs[1].Size, 32);
    EXPECT_EQ(runs[1].TextColor, Color::Black());
    text.SupportRichText = false;
    EXPECT_EQ(text.PlainText(), "<b>9</b>/10");
}

TEST(ColorTest, HtmlTextParsesAndPrints) {
    // Packed as RRGGBBAA. In the short forms each digit is doubled, so #f80 becomes FF8800, and a
    // missing alpha means FF. Names ignore case.
    const std::pair<const char*, std::uint32_t> good[] = {
        {"#ff8000", 0xFF8000FFu}, {"#FF800080", 0xFF800080u}, {"#f80", 0xFF8800FFu},
        {"#f808", 0xFF880088u},   {"red", 0xFF0000FFu},       {"White", 0xFFFFFFFFu}};
    for (const auto& [text, rgba] : good) {
        Color c;
        ASSERT_TRUE(Color::TryParseHtmlString(text, c)) << text;
        EXPECT_EQ(c.ToRgba32(), rgba) << text;
    }
    for (const char* text : {"", "#", "#12345", "#gg0000", "ff0000", "nocolour"}) {
        Color c;
        EXPECT_FALSE(Color::TryParseHtmlString(text, c)) << text;
    }
    EXPECT_EQ(Color::FromRgba32(0x336699CCu).ToHtmlStringRGBA(), "336699CC");
}

TEST(ColorTest, HueSaturationValueRoundTrip) {
    // Grey and black have no hue of their own, yet must come back exactly. All samples are opaque
    // because the three values carry no alpha.
    for (std::uint32_t rgba : {0xFF0000FFu, 0x00FF00FFu, 0x3366CCFFu, 0x808080FFu, 0x000000FFu}) {
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(Color::FromRgba32(rgba), h, s, v);
        EXPECT_EQ(Color::HSVToRGB(h, s, v).ToRgba32(), rgba) << std::hex << rgba;
    }
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(Color::FromRgba32(0x0000FFFFu), h, s, v);
    // Hue runs from 0 to 1, not in degrees: blue is 240 / 360.
    EXPECT_FLOAT_EQ(h, 2.0f / 3.0f);
}

}  // namespace
}  // namespace platform::engine
