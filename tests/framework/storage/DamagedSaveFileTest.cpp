/*
 * Puts a damaged preferences file on disk, starts the framework on it and checks that the player
 * begins with defaults, gets one notice and can find the damaged bytes in a kept copy. The cases
 * come from one table, which says for each file which layer is broken: the preferences file itself
 * or the storage document held inside it as text. The bytes must be in place before the start,
 * because the start is what reads them. A second suite on the same fixture covers saves that fail
 * to reach the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/storage/StorageRegistry.h"
#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Files.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using platform::engine::Files;
using platform::engine::KeptCopies;
using platform::engine::Prefs;
using tarvane_test_support::LogCapture;

// A preferences file as a player of a few sessions has it: a guest id, music off.
std::string played_document() {
    return R"({"CommonStorage":{"_uuid":"guest-7","_musicopen":false,"_soundopen":true,)"
           R"("_autoapplelogin":false,"_timestampdict":{"1":1700000000000}},)"
           R"("FakeServerDataBaseStorage":{"_clientinfodict":{},"_newestplayerid":3}})";
}

// The storage document goes in as a JSON string, not as a nested object. The outer file can
// therefore be sound while the document in it is broken, and reading a saved value back takes two
// parses.
std::string prefs_file_with(const std::string& storage_document) {
    nlohmann::json file = nlohmann::json::object();
    file["Tarvane_DeviceID"] = "device-7";
    file["Storage"] = storage_document;
    return file.dump();
}

// Inverts all eight bits of each named byte, so '{' (0x7B) becomes 0x84. Every offset must lie
// inside the string.
std::string flipped(std::string bytes, std::initializer_list<std::size_t> offsets) {
    for (std::size_t offset : offsets)
        bytes[offset] = static_cast<char>(~static_cast<unsigned char>(bytes[offset]));
    return bytes;
}

// Depth 2 gives "[[]]": the brackets always balance, so what such a case tests is the nesting and
// not the syntax.
std::string deep_array(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Which file holds what was on disk after the start.
enum class KeptCopy { PrefsFile, StorageDocument };

struct DamagedFile {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string on_disk;  // the whole preferences file
    KeptCopy kept;
    std::string kept_bytes;  // what the kept copy must hold, byte for byte
    bool device_id_kept;     // the preferences file itself still read
};

std::vector<DamagedFile> damaged_files() {
    // nlohmann::json sorts its keys, so "Storage" comes before "Tarvane_DeviceID". Half of this
    // text ends inside the storage string, before the device id.
    const std::string whole = prefs_file_with(played_document());
    // The length is passed because the data holds zero bytes; without it the string would end at
    // the first one, which here is the very first byte.
    const std::string random_bytes("\x00\xff\x13{\"\x80\xfe\x7f\x00garbage\n\r\xc3", 16);
    const std::string deep_storage = R"({"CommonStorage":{"_uuid":)" + deep_array(100000) + "}}";
    // The cut falls right after "_musicopen":false, and two characters of the next key. The guest
    // id and the music switch are complete in the text, yet the test expects defaults: a document
    // that does not parse is not used in part.
    const std::string cut_storage = played_document().substr(0, 57);
    // Readable as an object, but its first save would recurse once per level.
    const std::string deep_member = R"({"Tarvane_DeviceID":"device-7","x":)" + deep_array(100000) + "}";
    // The device id survives in exactly the rows whose damage is in the storage document, since
    // there the outer file still parses. Valid JSON that is not an object, such as [1,2,3] or [],
    // counts as damaged too.
    return {
        {"TruncatedFile", whole.substr(0, whole.size() / 2), KeptCopy::PrefsFile,
         whole.substr(0, whole.size() / 2), false},
        {"TruncatedAtOneByte", whole.substr(0, 1), KeptCopy::PrefsFile, whole.substr(0, 1), false},
        {"ZeroBytes", "", KeptCopy::PrefsFile, "", false},
        {"RandomBytes", random_bytes, KeptCopy::PrefsFile, random_bytes, false},
        {"TwoFlippedBytes", flipped(whole, {0, whole.size() / 3}), KeptCopy::PrefsFile,
         flipped(whole, {0, whole.size() / 3}), false},
        {"TopLevelArray", "[1,2,3]", KeptCopy::PrefsFile, "[1,2,3]", false},
        {"TopLevelText", "\"Storage\"", KeptCopy::PrefsFile, "\"Storage\"", false},
        {"DeepArray", deep_array(100000), KeptCopy::PrefsFile, deep_array(100000), false},
        {"DeepMember", deep_member, KeptCopy::PrefsFile, deep_member, false},
        {"StorageDocumentCut", prefs_file_with(cut_storage), KeptCopy::StorageDocument, cut_storage, true},
        {"StorageDocumentArray", prefs_file_with("[]"), KeptCopy::StorageDocument, "[]", true},
        {"StorageDocumentDeep", prefs_file_with(deep_storage), KeptCopy::StorageDocument, deep_storage, true},
    };
}

class DamagedSaveFileTest : public tarvane_test_support::FrameworkFixture,
                            public ::testing::WithParamInterface<DamagedFile> {
protected:
    fs::path prefs_file() const { return prefs_folder / Prefs::FileName; }

    // The engine opens the preferences file as it finds it.
    void open_prefs_file(const std::string& bytes) {
        // Prefs points at another folder while the bytes are written, so that it meets them as a
        // file already there when it is turned back.
        Prefs::SetFolder(prefs_folder / "parked");
        std::string error;
        ASSERT_TRUE(Files::TryWriteAtomically(prefs_file(), bytes, error)) << error;
        Prefs::SetFolder(prefs_folder);
    }
    void start() {
        // The registry has to be on the context before the framework starts.
        context.StorageRegistry = std::make_shared<StorageRegistry>();
        started_framework();
    }
    std::shared_ptr<CommonStorage> common() const {
        return framework->StorageManager()->Storage<CommonStorage>();
    }
    void one_second() {
        for (int i = 0; i < 64; ++i)
            frame();
    }
    static std::string bytes_of(const fs::path& file) {
        std::string text;
        std::string error;
        EXPECT_TRUE(Files::TryReadAllText(file, text, error)) << error;
        return text;
    }
};

// Each case: what is on disk, what the player gets (a new player, told once where the copy is),
// and which copy is kept. The next save writes a sound file and leaves the copy alone.
TEST_P(DamagedSaveFileTest, TheDamagedSaveIsKeptAndThePlayerToldWhereItIs) {
    const DamagedFile& damaged = GetParam();
    LogCapture log;
    open_prefs_file(damaged.on_disk);
    start();

    // The played document holds "guest-7" and music off, so an empty id and music on show that
    // nothing was taken from it.
    EXPECT_EQ(common()->UUID(), "");
    EXPECT_TRUE(common()->MusicOpen());
    EXPECT_EQ(Prefs::GetString("Tarvane_DeviceID"), damaged.device_id_kept ? "device-7" : "");

    // Copies are listed by the name of what they were taken from, and a broken storage document
    // has a file name of its own.
    const fs::path named_after = damaged.kept == KeptCopy::PrefsFile
                                     ? prefs_file()
                                     : prefs_folder / StorageManager::DamagedDocumentFileName;
    const std::vector<fs::path> copies = KeptCopies::List(named_after);
    ASSERT_EQ(copies.size(), 1u);
    // Compared as a plain bool: on a mismatch EXPECT_EQ would print both texts, and the deep rows
    // are 200,000 bytes and more.
    EXPECT_TRUE(bytes_of(copies.front()) == damaged.kept_bytes)
        << "the kept copy differs from the damaged bytes";
    EXPECT_TRUE(log.AnyContaining(copies.front().string())) << "the error names the copy";

    const auto& notices = framework->Notices().Pending();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front().Title, StorageManager::SaveUnreadableTitle);
    EXPECT_NE(notices.front().Content.find(copies.front().string()), std::string::npos);

    common()->SetUUID("guest-new");
    frame();
    one_second();
    const auto saved = nlohmann::json::parse(bytes_of(prefs_file()));
    EXPECT_EQ(nlohmann::json::parse(saved["Storage"].get<std::string>())["CommonStorage"]["_uuid"],
              "guest-new");
    EXPECT_TRUE(bytes_of(copies.front()) == damaged.kept_bytes);
    // The save made in between neither overwrote the copy nor added a second one.
    EXPECT_EQ(KeptCopies::List(named_after).size(), 1u);
    EXPECT_EQ(framework->Notices().Pending().size(), 1u) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSaveFileTest, ::testing::ValuesIn(damaged_files()),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, because GoogleTest does not let TEST_F and TEST_P share one. Its tests have
// no parameter and must not call GetParam.
class FailedSaveTest : public DamagedSaveFileTest {};

// A save that cannot be written (here a folder stands where its temporary file goes) is told once a
// session and tried again at every save decision until it works.
TEST_F(FailedSaveTest, IsToldOnceAndTriedAgainAtTheSavePeriod) {
    start();
    const fs::path blocker = prefs_file().string() + ".tmp";
    // A folder under the temporary file's name keeps the save from writing there, while the
    // preferences folder itself stays usable.
    fs::create_directories(blocker);
    common()->SetMusicOpen(false);
    one_second();
    one_second();
    // Nothing reaches the disk in these two seconds, so the count includes attempts that failed.
    EXPECT_GE(framework->StorageManager()->SaveCount(), 2);
    ASSERT_EQ(framework->Notices().Pending().size(), 1u);
    EXPECT_EQ(framework->Notices().Pending().front().Title, StorageManager::SaveFailedTitle);
    EXPECT_NE(framework->Notices().Pending().front().Content.find(prefs_folder.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(prefs_file()));

    fs::remove(blocker);
    // No setting is changed after the blocker goes, so this write comes from the change that is
    // still unsaved.
    one_second();
    const auto saved = nlohmann::json::parse(bytes_of(prefs_file()));
    EXPECT_EQ(nlohmann::json::parse(saved["Storage"].get<std::string>())["CommonStorage"]["_musicopen"],
              false);
    // A new change after a good save fails again, and the number of notices stays at one: success
    // does not reset the once-a-session rule.
    common()->SetMusicOpen(true);
    fs::create_directories(blocker);
    one_second();
    EXPECT_EQ(framework->Notices().Pending().size(), 1u) << "once a session";
    fs::remove(blocker);
}

}  // namespace
}  // namespace DIDadezazev
