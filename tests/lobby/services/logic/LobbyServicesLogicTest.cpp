/*
 * Checks lobby helpers that need no window: the censored word filter with its list parser, the
 * battle reconnect address, the refill countdown and the change notification of the stored player
 * record. The word tests follow the path of the list, from splitting text into lines through
 * parsing to matching a nickname. The table tests build a fresh object per row, so no row sees the
 * state of another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/sharedata/CommonShareData.h"
#include "lobby/CommonManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "platform/engine/scene/World.h"
#include "tests/support/BuildPaths.h"

namespace lobby_services_logic_test {

using namespace DIDadezazev;

struct CensoredCase {
    std::vector<std::string> words;
    std::string text;
    bool contained;
};

// Matching is by substring and only the text is lower-cased: "SirKnave" becomes "sirknave", which
// contains the second entry "knave". "acb" holds both letters of "bc" but not side by side, so it
// passes.
TEST(CensoredWordTest, MatchesLowerCasedTextAgainstEntriesAsStored) {
    const std::vector<CensoredCase> cases = {
        {{"bc"}, "ABC", true},   {{"BC"}, "ABC", false},  // an upper-case entry can never match
        {{"bc"}, "abc", true},   {{"bc"}, "acb", false}, {{"fool", "knave"}, "SirKnave", true},
        {{}, "anything", false}, {{"x"}, "", false},
    };
    for (const auto& c : cases) {
        CommonManager manager;
        manager.SetCensoredWords(c.words);
        EXPECT_EQ(manager.ContainCensoredWord(c.text), c.contained) << c.text;
    }
}

TEST(CensoredWordTest, SplitsAtEveryKindOfLineBreak) {
    EXPECT_EQ(CommonManager::SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // CR LF is one break, LF CR two.
    EXPECT_EQ(CommonManager::SplitLines("a\n\rb"), (std::vector<std::string>{"a", "", "b"}));
    // The splitter keeps the empty piece after a final break; leaving it out of the count is the
    // work of ParseCensoredWords.
    EXPECT_EQ(CommonManager::SplitLines("a\n"), (std::vector<std::string>{"a", ""}));
}

// An empty line would become an empty entry, which every text contains: every nickname would be
// refused. The list leaves such lines out.
TEST(CensoredWordTest, AnEmptyLineOfTheListRefusesNothing) {
    std::size_t empty_lines = 0;
    // The text splits into "fool", "", "knave", "" and the empty rest after the last CR LF. The
    // two inner empty lines are counted and the rest is not, which gives 2.
    const auto words = CommonManager::ParseCensoredWords("fool\n\nknave\r\n\r\n", empty_lines);
    EXPECT_EQ(words, (std::vector<std::string>{"fool", "knave"}));
    EXPECT_EQ(empty_lines, 2u);
    CommonManager manager;
    manager.SetCensoredWords(words);
    EXPECT_FALSE(manager.ContainCensoredWord("Gentle Player"));
    EXPECT_TRUE(manager.ContainCensoredWord("FOOLish"));

    // The counter still holds 2 from the call above, so the 0 expected here also shows that the
    // parser resets it instead of adding to it.
    CommonManager::ParseCensoredWords("a\nb\n", empty_lines);
    EXPECT_EQ(empty_lines, 0u) << "a final line break is no empty line";
}

TEST(CensoredWordTest, TheShippedListIsOneLowerCaseWordPerLine) {
    // Binary mode keeps the line breaks as stored, so a stray CR reaches the parser on platforms
    // that would translate it.
    std::ifstream in(tarvane_test_support::SourceDir() + "/assets/badwords.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    std::size_t empty_lines = 0;
    const auto words = CommonManager::ParseCensoredWords(text.str(), empty_lines);
    EXPECT_EQ(empty_lines, 0u);
    EXPECT_GT(words.size(), 5u);
    for (const auto& word : words) {
        // An upper-case letter would make the entry useless, because the text is lower-cased
        // before the comparison and the entry is not.
        for (char c : word)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << word;
        EXPECT_EQ(word.find(' '), std::string::npos) << word;
    }
}

struct AddressCase {
    std::string ip;
    std::int32_t port;
    bool use_wss;
    std::string expected;
};

TEST(BattleReconnectAddressTest, SchemeAndPortFollowTheAddressAndTheLoginSocket) {
    const std::vector<AddressCase> cases = {
        {"10.0.0.7", 9000, true, "ws://10.0.0.7:9000/battle"},  // numeric: never wss
        {"battle.example.net", 443, true, "wss://battle.example.net/battle"},
        {"battle.example.net", 9000, true, "wss://battle.example.net:9000/battle"},
        {"battle.example.net", 443, false, "ws://battle.example.net/battle"},
        {"battle.example.net", 80, false, "ws://battle.example.net/battle"},
        {"battle.example.net", 0, false, "ws://battle.example.net/battle"},
        {"10.0.0.7", 9000, false, "ws://10.0.0.7:9000/battle"},
        {"::1", 9000, true, "ws://::1:9000/battle"},
    };
    // For a host name, ports 443, 80 and 0 are left out of the expected address and 9000 is
    // written out. Port 443 is dropped under ws as well as wss.
    for (const auto& c : cases) {
        BattleAddress address;
        address.Ip = c.ip;
        address.Port = c.port;
        address.ServicePath = "battle";
        EXPECT_EQ(LobbyManager::BattleReconnectAddress(address, c.use_wss), c.expected)
            << c.ip << ":" << c.port;
    }
}

TEST(RefillCountdownTest, RunsToTheStartOfTheDayAfterTheLastReset) {
    constexpr std::int64_t day = 20000;                            // a UTC day number
    const std::int64_t reset = day * 86400 + 23 * 3600 + 59 * 60;  // 23:59:00
    // The reset is given in seconds and the current time in milliseconds. At 23:59:30 half a
    // minute of the day is left, hence 30000.
    EXPECT_EQ(BattleMainInsufficientUI::RefillRemainingMilliseconds(reset, (reset + 30) * 1000), 30000);
    // Five milliseconds past midnight the result stops at 0 and does not become -5.
    EXPECT_EQ(BattleMainInsufficientUI::RefillRemainingMilliseconds(reset, (day + 1) * 86400000 + 5), 0);
    // A reset exactly at midnight belongs to the day it starts, so a full day of 86400000 ms
    // remains.
    EXPECT_EQ(BattleMainInsufficientUI::RefillRemainingMilliseconds(day * 86400, day * 86400000), 86400000);
}

}  // namespace lobby_services_logic_test

namespace lobby_services_logic_test {

TEST(LobbyRecordTest, StoringTheHeldPlayerRecordAgainStillNotifies) {
    DIDadezazev::CommonShareData data;
    auto player = std::make_shared<DIDadezazev::Common::PlayerData>();
    int seen = 0;
    // The listener adds 1 for the held record and 100 for another one, so a total of 2 means two
    // notifications, both with the same pointer.
    data.AddPropertyListener(DIDadezazev::CommonShareData::PlayerDataProperty,
                             DIDadezazev::Action<DIDadezazev::CommonShareData::PlayerDataPtr>(
                                 [&](const auto& value) { seen += value == player ? 1 : 100; }));
    data.SetPlayerData(player);
    data.Tick(0);
    data.SetPlayerData(data.PlayerData());
    data.Tick(0);
    EXPECT_EQ(seen, 2);
}

}  // namespace lobby_services_logic_test
