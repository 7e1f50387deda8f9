/*
 * Tests when the storage manager writes its records to the preferences and what it restores from a
 * stored document, damaged or not. A stored document has to be in Prefs before start(), because it
 * is read while the framework starts. After that the tests change records through their setters,
 * run single frames or a full second, and read the result back from Prefs or from SaveCount. An
 * urgent change is saved in the next frame, an ordinary one waits for the periodic decision.
 */
#include "framework/storage/StorageManager.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/event/EventManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageRegistry.h"
#include "platform/engine/prefs/Prefs.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Prefs;
using tarvane_test_support::LogCapture;

// Compared as text, so the order of the members counts. There is no "_uuid" in it: an id that was
// never set is left out, not written as an empty string.
constexpr const char* DefaultDocument =
    R"({"CommonStorage":{"_musicopen":true,"_soundopen":true,"_autoapplelogin":false,"_timestampdict":{}},)"
    R"("FakeServerDataBaseStorage":{"_clientinfodict":{},"_newestplayerid":0}})";

class StorageManagerTest : public tarvane_test_support::FrameworkFixture {
protected:
    void start(const char* stored_document = nullptr) {
        // Without a document the key stays absent, which is what a first start looks like.
        if (stored_document != nullptr) Prefs::SetString("Storage", stored_document);
        context.StorageRegistry = std::make_shared<StorageRegistry>();
        started_framework();
        storage = framework->StorageManager();
    }
    // Asks the manager each time, since Reset replaces the record objects and a stored pointer
    // would then show the old one.
    std::shared_ptr<CommonStorage> common() const { return storage->Storage<CommonStorage>(); }
    std::shared_ptr<FakeServerDataBaseStorage> server() const {
        return storage->Storage<FakeServerDataBaseStorage>();
    }
    nlohmann::ordered_json document() const {
        // Parsing throws if no readable document is stored, so call this only after a save.
        return nlohmann::ordered_json::parse(Prefs::GetString("Storage"));
    }
    // Frames of 16 ms until the save decision a full second after the last one.
    void one_second() {
        // 64 frames of 16 ms make 1024 ms, just over the period.
        for (int i = 0; i < 64; ++i)
            frame();
    }

    StorageManager* storage = nullptr;
};

TEST_F(StorageManagerTest, ResetWritesEveryRecordAtItsDefaults) {
    start();
    storage->Reset();
    // Read without running a frame: Reset writes within the call.
    EXPECT_EQ(Prefs::GetString("Storage"), DefaultDocument);
}

TEST_F(StorageManagerTest, AFirstStartKeepsTheDefaultsAndWritesNothingUntilAChange) {
    start();
    EXPECT_EQ(common()->UUID(), "");
    EXPECT_TRUE(common()->MusicOpen());
    EXPECT_TRUE(common()->SoundOpen());
    EXPECT_FALSE(common()->AutoAppleLogin());
    EXPECT_EQ(common()->TimestampDict().Count(), 0);
    EXPECT_EQ(server()->ClientInfoDict().Count(), 0);
    // Sets the value it already has, so no save becomes due even after a full second.
    common()->SetMusicOpen(true);
    one_second();
    EXPECT_FALSE(Prefs::HasKey("Storage"));
    EXPECT_EQ(storage->SaveCount(), 0);
}

TEST_F(StorageManagerTest, ANewGuestIdIsWrittenAtTheNextTickAnAudioSwitchAtTheNextDecision) {
    start();
    common()->SetUUID("guest-1");
    frame();
    EXPECT_EQ(document()["CommonStorage"]["_uuid"], "guest-1");
    one_second();
    // The forced save has already been counted, so the audio switch is measured from here.
    const std::int32_t saves = storage->SaveCount();
    common()->SetSoundOpen(false);
    frame();
    EXPECT_EQ(storage->SaveCount(), saves);
    one_second();
    EXPECT_EQ(storage->SaveCount(), saves + 1);
    EXPECT_EQ(document()["CommonStorage"]["_soundopen"], false);
}

TEST_F(StorageManagerTest, TwentyChangesWithinASecondGiveOneWrite) {
    start();
    // Gets past one decision first. The 20 frames below take only 320 ms, so they fit before the
    // next one.
    one_second();
    for (int i = 0; i < 20; ++i) {
        // Music starts on and the first pass turns it off, so every pass is a real change.
        common()->SetMusicOpen(i % 2 == 0 ? false : true);
        common()->TimestampDict().Set(1, i);
        frame();
    }
    one_second();
    EXPECT_EQ(storage->SaveCount(), 1);
    // The one write holds the last value, that of i = 19.
    EXPECT_EQ(document()["CommonStorage"]["_timestampdict"]["1"], 19);
}

TEST_F(StorageManagerTest, AnImmediateSaveSurvivesAnOrdinaryChangeInTheSameFrame) {
    start();
    one_second();
    common()->SetUUID("guest-2");
    // Raised after the urgent change and without the force flag; it must not turn the pending save
    // back into an ordinary one.
    common()->SetSoundOpen(false);
    frame();
    EXPECT_EQ(storage->SaveCount(), 1);
    EXPECT_EQ(document()["CommonStorage"]["_uuid"], "guest-2");
}

TEST_F(StorageManagerTest, AStoredDocumentIsRestoredMemberByMember) {
    // Holds a record that no class stands for, leaves out "_musicopen", and gives the player id as
    // the largest uint64, which neither a signed integer nor a double could carry exactly.
    start(R"({"CommonStorage":{"_uuid":"g","_soundopen":false,"_timestampdict":{"1":1700000000000123}},)"
          R"("Gone":{"x":1},"FakeServerDataBaseStorage":{"_newestplayerid":18446744073709551615}})");
    EXPECT_EQ(common()->UUID(), "g");
    EXPECT_TRUE(common()->MusicOpen());
    EXPECT_FALSE(common()->SoundOpen());
    EXPECT_EQ(common()->TimestampDict()[1], 1700000000000123);
    EXPECT_EQ(server()->NewestPlayerID(), 18446744073709551615ull);
    // Filling the records from the document raises no dirty events, so a load alone does not cause
    // a save.
    EXPECT_EQ(framework->EventManager()->QueuedCount(), 0u);
    storage->Reset();
    EXPECT_FALSE(document().contains("Gone"));
    EXPECT_FALSE(document()["CommonStorage"].contains("_uuid"));
}

struct UnreadableCase {
    const char* document;
    // True where "_musicopen":false could be read. Since the default is true, the test expects
    // MusicOpen to be the opposite of this.
    bool common_kept;
    std::uint64_t newest_player_id;
};

class UnreadableDocumentTest : public StorageManagerTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDocumentTest, IsLoggedAndTheBadValuesStartAtTheirDefaults) {
    // Must exist before start(), because the errors are logged while the document is loaded.
    LogCapture log;
    start(GetParam().document);
    EXPECT_GE(log.CountOf(platform::engine::LogChannel::Error), 1u);
    EXPECT_EQ(common()->MusicOpen(), !GetParam().common_kept);
    EXPECT_EQ(common()->TimestampDict().Count(), 0);
    EXPECT_EQ(server()->NewestPlayerID(), GetParam().newest_player_id);
    // No setter is called, so the write that follows comes from the repair itself.
    one_second();
    EXPECT_TRUE(document()["CommonStorage"].is_object());
    EXPECT_EQ(document()["CommonStorage"]["_musicopen"], !GetParam().common_kept);
}

// The first two documents fail as a whole. In the others the damage stays local: a bad music
// switch leaves the player id 5 intact, and a negative id leaves the music switch intact. The key
// "one" cannot be an entry of a dictionary with integer keys.
INSTANTIATE_TEST_SUITE_P(
    Documents, UnreadableDocumentTest,
    ::testing::Values(
        UnreadableCase{R"({"CommonStorage":{"_musicopen":fal)", false, 0},
        UnreadableCase{R"([1,2])", false, 0},
        UnreadableCase{
            R"({"CommonStorage":{"_musicopen":"no"},"FakeServerDataBaseStorage":{"_newestplayerid":5}})",
            false, 5},
        UnreadableCase{
            R"({"CommonStorage":{"_musicopen":false},"FakeServerDataBaseStorage":{"_newestplayerid":-5}})",
            true, 0},
        UnreadableCase{R"({"CommonStorage":{"_timestampdict":{"one":1}}})", false, 0},
        UnreadableCase{R"({"CommonStorage":7})", false, 0}));

// One damaged value must not cost a record (or a player table) everything else: it is logged and
// keeps its default, a row that is no record is dropped, and the repaired document is written.
TEST_F(StorageManagerTest, ADamagedMemberCostsOnlyItselfAndTheDocumentIsWrittenAgain) {
    LogCapture log;
    start(R"({"CommonStorage":{"_uuid":"g","_musicopen":"no","_soundopen":false},)"
          R"("FakeServerDataBaseStorage":{"_clientinfodict":{)"
          R"("a":{"Id":"a","PlayerData":{"State":"x","InfoData":{"Id":"a","SequenceId":4}}},"b":7},)"
          R"("_newestplayerid":-5}})");
    EXPECT_EQ(common()->UUID(), "g");
    EXPECT_TRUE(common()->MusicOpen());
    EXPECT_FALSE(common()->SoundOpen());
    ASSERT_EQ(server()->ClientInfoDict().Count(), 1);
    const std::shared_ptr<ClientData>* row = server()->ClientInfoDict().Find("a");
    ASSERT_TRUE(row && (*row)->PlayerData && (*row)->PlayerData->InfoData);
    EXPECT_EQ((*row)->PlayerData->State, Common::PlayerState_None);
    EXPECT_EQ((*row)->PlayerData->InfoData->SequenceId, 4u);
    // The stored -5 falls back to 0, and the player with SequenceId 4 then lifts it to 4.
    EXPECT_EQ(server()->NewestPlayerID(), 4u) << "never below a stored player's number";
    // One for each damaged value: the music switch, the player's State, row "b" and the newest
    // player id.
    EXPECT_GE(log.CountOf(platform::engine::LogChannel::Error), 4u);
    one_second();
    EXPECT_EQ(document()["CommonStorage"]["_musicopen"], true);
    EXPECT_EQ(document()["CommonStorage"]["_uuid"], "g");
    EXPECT_EQ(document()["FakeServerDataBaseStorage"]["_newestplayerid"], 4);
    EXPECT_EQ(document()["FakeServerDataBaseStorage"]["_clientinfodict"].size(), 1u);
}

TEST_F(StorageManagerTest, APlayerRecordInsideStorageSurvivesASaveAndLoadWithItsMapOrder) {
    auto player = std::make_shared<Common::PlayerData>();
    player->State = Common::PlayerState_Lobby;
    // Neither ascending nor descending, so a map that sorted its keys at any point would be
    // noticed.
    for (std::int32_t id : {3, 1, 2}) {
        auto resource = std::make_shared<Common::ResourceData>();
        resource->Id = id;
        resource->Count = id * 10;
        player->ResourceDict.Set(id, resource);
    }
    auto client = std::make_shared<ClientData>();
    client->Id = "guest";
    client->PlayerData = player;
    nlohmann::ordered_json stored = nlohmann::ordered_json::parse(DefaultDocument);
    stored["FakeServerDataBaseStorage"]["_clientinfodict"]["guest"] = client->ToStorageJson();
    // The temporary string lives until the call returns, and start() has passed it to Prefs by
    // then.
    start(stored.dump().c_str());

    const std::shared_ptr<ClientData>* loaded = server()->ClientInfoDict().Find("guest");
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE((*loaded)->PlayerData, nullptr);
    EXPECT_TRUE((*loaded)->Equals(*client));
    EXPECT_EQ((*loaded)->PlayerData->ResourceDict.Keys(), (std::vector<std::int32_t>{3, 1, 2}));

    // The load was clean and left nothing to save, so one real change is needed to get the
    // document written.
    server()->SetNewestPlayerID(1);
    one_second();
    // ordered_json compares members in their order, so this covers the order of keys as well as
    // the values.
    EXPECT_EQ(document()["FakeServerDataBaseStorage"]["_clientinfodict"]["guest"], client->ToStorageJson());
    EXPECT_EQ(document()["FakeServerDataBaseStorage"]["_clientinfodict"]["guest"]["PlayerData"]["State"], 1);
}

TEST_F(StorageManagerTest, OnlyRegisteredClassesAreAnswered) {
    start();
    EXPECT_NE(storage->Storage<CommonStorage>(), nullptr);
    EXPECT_EQ(storage->Storage<Storage>(), nullptr);
    // Holding the old record keeps its memory in use, so the new one cannot get the same address
    // and the comparison means something.
    const std::shared_ptr<CommonStorage> old = common();
    storage->Reset();
    EXPECT_NE(common(), old);
}

}  // namespace
}  // namespace DIDadezazev
