/*
 * Tests what the card window shows and which nicknames are accepted. The card tests build small
 * config tables in memory and compare the finished property rows as text; the rarity names and
 * colours are checked beside them. The nickname tests run typed names through trimming, validation
 * and the length limit, and check that the lobby server's rule agrees with the window's. The last
 * one makes sure that an escaped name cannot act as markup in a label.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneBattleUnitBattleMergeConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/config/records/TarvaneBattleUnitUpgradeCardConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "lobby/cards/NicknameRules.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "platform/engine/canvas/RichText.h"
#include "server/lobby/LobbyServerExtension.h"
#include "tests/support/BattleConfigTables.h"

namespace {

using namespace DIDadezazev;
using Row = RizeMainCardCardInfoUI::PropertyClass;

// The other ids are derived from these: card 301 refers to unit 3010, whose upgrade rows are 30101
// to 30103. New ids must not collide with that scheme.
constexpr std::int32_t kTower = 301;
constexpr std::int32_t kProducer = 201;
constexpr std::int32_t kMergeRow = 9001;

// A tower and an energy producer, three levels each, and one merge row with no growth.
class CardTables {
public:
    CardTables() {
        // Both cards share this row, and its growth fields keep their defaults.
        auto merge = std::make_shared<TarvaneBattleUnitBattleMergeConfig>();
        merge->ID = kMergeRow;
        merge->Level = 1;
        tables.Add(merge);
        // The values differ by level, so a row read from the wrong level shows up: attack is 11,
        // 12 and 13, and defence is 0 at level 1 and 2 after that.
        card(kTower, Common::ResourceType_Tower, [](TarvaneBattleUnitUpgradeCardConfig& up, int level) {
            up.Hp = 500 + 100 * level;
            up.UpgradeStageHp = 20;
            up.Attack = 10 + level;
            up.UpgradeAttack = 3;
            up.Defence = level == 1 ? 0 : 2;
            up.AttackRange = 4;
            up.AttackInterval = 1.5F;
        });
        // Hp is 300, 600 and 900 by level; the skill amount 5 and its interval 2 stay the same and
        // are shown together as "5/2s".
        card(kProducer, Common::ResourceType_Producer, [](TarvaneBattleUnitUpgradeCardConfig& up, int level) {
            up.Hp = 300 * level;
            up.UpgradeStageHp = 20;
            up.Skill1AffectType = 3;
            up.Skill1 = 5;
            up.Skill1Interval = 2.0F;
        });
    }

    std::vector<Row> Rows(std::int32_t card_id, std::int32_t level, std::int32_t stage) const {
        // The card must be in the tables, since the result of the lookup is dereferenced.
        return RizeMainCardCardInfoUI::BuildProperties(*tables.Config<TarvaneResourceConfig>(card_id), level,
                                                       stage, tables);
    }

    Battle::BattleConfigTables tables;

private:
    template <class F>
    void card(std::int32_t id, std::int32_t type, F fill) {
        // Builds the chain that BuildProperties depends on: resource to unit by ReferenceID, unit
        // to upgrade rows by UpgradeCardID, and unit to merge row by BattleMergeID.
        auto row = std::make_shared<TarvaneResourceConfig>();
        row->ID = id;
        row->Type = type;
        row->ReferenceID = id * 10;
        row->MaxLevel = 3;
        row->BaseLevel = 1;
        tables.Add(row);
        auto unit = std::make_shared<TarvaneBattleUnitConfig>();
        unit->ID = id * 10;
        // Names the row of level 1; the rows of levels 2 and 3 have the ids that follow.
        unit->UpgradeCardID = id * 100 + 1;
        unit->BattleMergeID = kMergeRow;
        tables.Add(unit);
        for (int level = 1; level <= 3; ++level) {
            auto up = std::make_shared<TarvaneBattleUnitUpgradeCardConfig>();
            up->ID = id * 100 + level;
            up->Level = level;
            fill(*up, level);
            tables.Add(up);
        }
    }
};

struct Expected {
    std::string name;
    std::string value;
    bool has_increase;
    std::string increase;
};

void expect_rows(const std::vector<Row>& rows, const std::vector<Expected>& expected) {
    // Ends this helper on a difference in length, so the loop cannot index past the shorter list.
    // The calling test goes on with its next case.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].Name, expected[i].name);
        EXPECT_EQ(rows[i].Value, expected[i].value);
        EXPECT_EQ(rows[i].HasIncrease, expected[i].has_increase);
        EXPECT_EQ(rows[i].Increase, expected[i].increase);
    }
}

TEST(CardInfoRows, ShowsTheBattleValuesOfEachKindAtItsLevel) {
    const CardTables t;
    struct Case {
        const char* what;
        std::int32_t card;
        std::int32_t level;
        std::int32_t stage;
        std::vector<Expected> rows;
    };
    // The increase is the number of copies times the growth per copy: 2 * 3 = 6 attack for the
    // tower, 1 * 20 = 20 Hp for the producer. Without growth a plain row has "0" as its increase,
    // while the energy row has an empty text.
    const std::vector<Case> cases = {
        // No "Hp" on a tower; a zero defence on both sides leaves its row out.
        {"tower, level 1, two copies held",
         kTower,
         1,
         2,
         {{"Attack Power", "11", true, "6"},
          {"Attack Interval", "1.5s", false, "0"},
          {"Attack Range", "4", false, "0"}}},
        {"tower, level 2, no copies",
         kTower,
         2,
         0,
         {{"Attack Power", "12", false, "0"},
          {"Defence", "2", false, "0"},
          {"Attack Interval", "1.5s", false, "0"},
          {"Attack Range", "4", false, "0"}}},
        // At the top level the copies count for nothing.
        {"tower at its max level",
         kTower,
         3,
         5,
         {{"Attack Power", "13", false, "0"},
          {"Defence", "2", false, "0"},
          {"Attack Interval", "1.5s", false, "0"},
          {"Attack Range", "4", false, "0"}}},
        {"energy producer, one copy",
         kProducer,
         1,
         1,
         {{"Hp", "300", true, "20"}, {"Energy Produce", "5/2s", false, ""}}},
        {"energy producer at its max level",
         kProducer,
         3,
         4,
         {{"Hp", "900", false, "0"}, {"Energy Produce", "5/2s", false, ""}}},
        {"a level above the maximum reads as the maximum",
         kProducer,
         7,
         4,
         {{"Hp", "900", false, "0"}, {"Energy Produce", "5/2s", false, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_rows(t.Rows(c.card, c.level, c.stage), c.rows);
    }
}

TEST(CardInfoRows, AMissingUpgradeOrMergeRowGivesNoRowsInsteadOfACrash) {
    CardTables with_gap;
    // The copy keeps the tower's ReferenceID, so it shares unit 3010 and its three upgrade rows.
    auto orphan =
        std::make_shared<TarvaneResourceConfig>(*with_gap.tables.Config<TarvaneResourceConfig>(kTower));
    orphan->ID = 999;
    orphan->MaxLevel = 9;  // levels past 3 have no upgrade row
    with_gap.tables.Add(orphan);
    // Level 5 is within the MaxLevel of 9 and so is not lowered, but it has no upgrade row. Level
    // 3 of the same card still gives rows, so the cause is the missing level and not the new id.
    EXPECT_TRUE(with_gap.Rows(999, 5, 0).empty());
    EXPECT_FALSE(with_gap.Rows(999, 3, 0).empty());

    // The copy has the same ID, so it takes the place of the tower's unit. This has to come after
    // the checks above, because card 999 uses that unit too.
    auto unit = std::make_shared<TarvaneBattleUnitConfig>(
        *with_gap.tables.Config<TarvaneBattleUnitConfig>(kTower * 10));
    unit->BattleMergeID = 4242;  // no such merge row
    with_gap.tables.Add(unit);
    EXPECT_TRUE(with_gap.Rows(kTower, 1, 0).empty());

    // Just the ID is set, so this resource has no battle unit to read values from.
    auto currency = std::make_shared<TarvaneResourceConfig>();
    currency->ID = 1;
    with_gap.tables.Add(currency);
    EXPECT_TRUE(with_gap.Rows(1, 1, 0).empty());
}

TEST(CardInfoRows, FormatsValuesAndIncreases) {
    using platform::fix64::Fix64;
    // Eight properties are added to this one list and seven rows are expected, in the order of the
    // calls.
    std::vector<Row> rows;
    // The two numbers after the key are the current and the next value; equal ones give no
    // increase. The second flag adds the "s" for seconds.
    RizeMainCardCardInfoUI::add_property("Interval", "i", 1.5F, 1.5F, 0, 0, false, true, false, rows);
    RizeMainCardCardInfoUI::add_property("Quarter", "q", 1.0F, 1.25F, 0, 0, false, false, false, rows);
    RizeMainCardCardInfoUI::add_property("Three", "t", 10.0F, 13.0F, 0, 0, false, false, false, rows);
    // A next value of 0 means no increase; the row does not show a change of -10.
    RizeMainCardCardInfoUI::add_property("Gone", "g", 10.0F, 0.0F, 0, 0, false, false, false, rows);
    // The last flag selects the amount per interval, with the current and the next interval given
    // after the amounts. The increase is 6 - 5 = 1, written over the interval of 2.
    RizeMainCardCardInfoUI::add_property("Energy", "e", 5.0F, 6.0F, 2.0F, 2.0F, false, false, true, rows);
    // A change of the interval alone still counts as an increase. Its text is the amount's
    // difference, 0, over the current interval 2, not over the next one, 1.5.
    RizeMainCardCardInfoUI::add_property("Interval change", "e", 5.0F, 5.0F, 2.0F, 1.5F, false, false, true,
                                         rows);
    // Through Fix64: computed exactly and turned into floats last; both zero adds nothing.
    RizeMainCardCardInfoUI::add_property("Fixed", "f", Fix64(1) / Fix64(4), Fix64(1) / Fix64(2), 0, 0, false,
                                         false, false, rows);
    RizeMainCardCardInfoUI::add_property("Zero", "z", Fix64::Zero, Fix64::Zero, 0, 0, false, false, false,
                                         rows);
    expect_rows(rows, {{"Interval", "1.5s", false, "0"},
                       {"Quarter", "1", true, "0.25"},
                       {"Three", "10", true, "3"},
                       {"Gone", "10", false, "0"},
                       {"Energy", "5/2s", true, "1/2s"},
                       {"Interval change", "5/2s", true, "0/2s"},
                       {"Fixed", "0.25", true, "0.25"}});
}

TEST(CardInfoRows, RarityNamesAndColours) {
    struct Case {
        std::int32_t rare;
        const char* name;
        const char* colour;
    };
    for (const Case& c :
         {Case{0, "Ordinarily", "#7dd3b0"}, Case{1, "Rare", "#9fcaff"}, Case{2, "Epic", "#cc82f3"},
          Case{3, "Legend", "#edae71"}, Case{7, "Legend", "#edae71"}}) {
        std::string name;
        platform::engine::Color colour, expected;
        RizeMainCardExtension::GetDisplayParameter(c.rare, name, colour);
        ASSERT_TRUE(platform::engine::Color::TryParseHtmlString(c.colour, expected));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(colour, expected) << c.rare;
    }
    // The sprite number is one above the rarity. A rarity out of range gives an empty name here
    // and does not fall back to the highest.
    EXPECT_EQ(RizeMianCommonUnit::RaritySpriteName(2), "bigcard_level3_bg");
    EXPECT_EQ(RizeMianCommonUnit::RaritySpriteName(5), "");
}

TEST(NicknameRules, ValidationTable) {
    // Stands in for the word list, so the test does not depend on real data.
    const auto censored = [](const std::string& text) { return text.find("darn") != std::string::npos; };
    struct Case {
        const char* typed;
        const char* toast;
    };
    // Lengths 3 and 10 are the limits that pass, 2 and 11 fail, and the length is taken after
    // trimming. The literal in the mixed case is split because d is a hex digit and would
    // otherwise be read as part of the escape before it.
    const Case cases[] = {
        {"ab", NicknameRules::LengthError},
        {"   ab  ", NicknameRules::LengthError},
        {"abcdefghijk", NicknameRules::LengthError},
        {"darnit", NicknameRules::CensoredError},
        // A censored word is reported before the non-ASCII letter.
        {"d\xC3\xA9"
         "darn",
         NicknameRules::CensoredError},
        {"Ren\xC3\xA9", NicknameRules::InvalidError},
        {"abc", ""},
        {"  Player10  ", ""},
        {"abcdefghij", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NicknameRules::Validate(NicknameRules::Trim(c.typed), censored), c.toast) << c.typed;
}

// The lobby keeps every name the window sends, and only those: the same rule, censored words
// aside (their list is the device's).
TEST(NicknameRules, TheLobbyAcceptsExactlyWhatTheWindowSends) {
    // Besides lengths at the limits, the names contain control characters, letters outside ASCII
    // and bytes that are not valid UTF-8. No result is written down for them: what counts is that
    // both sides agree.
    const char* typed[] = {"abc",
                           "  Player10  ",
                           "abcdefghij",
                           "tab\tname",
                           "\vabc\f",
                           "a\x01"
                           "bc",
                           "del\x7f",
                           "ab",
                           "abcdefghijk",
                           "   ab  ",
                           "Ren\xC3\xA9",
                           "\xC3\xA9\xC3\xA9\xC3\xA9",
                           "",
                           "\xFF\xFE\xFD"};
    for (const char* name : typed) {
        const std::string sent = NicknameRules::Trim(name);
        // The empty filter switches the censored-word check off, since the server does not have
        // that list.
        const bool window_sends = NicknameRules::Validate(sent, {}).empty();
        // The server is given both the raw and the trimmed text, so outer blanks must not change
        // its answer.
        EXPECT_EQ(Server::LobbyServerExtension::IsValidNickname(name), window_sends) << name;
        EXPECT_EQ(Server::LobbyServerExtension::IsValidNickname(sent), window_sends) << name;
    }
}

TEST(NicknameRules, LengthLimiterKeepsTenTrimmedCharacters) {
    EXPECT_EQ(NicknameRules::LimitLength("abcdefghijkl"), "abcdefghij");
    // The limit counts the trimmed text, so blanks after ten letters may stay while the user is
    // typing. Once the text is too long, the leading blanks go as well, as the next line shows.
    EXPECT_EQ(NicknameRules::LimitLength("abcdefghij  "), "abcdefghij  ");
    EXPECT_EQ(NicknameRules::LimitLength("  abcdefghijkl"), "abcdefghij");
    // Characters, not bytes.
    EXPECT_EQ(NicknameRules::LimitLength(
                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(NicknameRules, EscapedNamesOpenNoTagInARichTextLabel) {
    const std::string name = "<b>Boss</b><color=red>x";
    platform::engine::TextRun base;
    const auto runs = platform::engine::RichText::Parse(platform::engine::RichText::Escape(name), base);
    // One run with the look of the base means that no tag was opened; a tag that took effect would
    // split the text or change its look.
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_TRUE(runs[0].SameLook(base));
    std::string shown = runs[0].Text;
    // The bytes are a zero-width space, U+200B, three bytes long in UTF-8. Once these are removed,
    // the text must equal the name, so escaping adds invisible characters and loses none of the
    // typed ones.
    for (std::size_t at; (at = shown.find("\xE2\x80\x8B")) != std::string::npos;)
        shown.erase(at, 3);
    EXPECT_EQ(shown, name);
}

}  // namespace
