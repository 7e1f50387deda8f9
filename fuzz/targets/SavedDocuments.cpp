/*
 * Damages one saved document at a time and checks that loading it either restores the content or
 * logs the failure. RunSavedDocuments picks the document from the input and passes the rest on as
 * its text. The storage and analytics runs write a preferences file first and then start the
 * shared game over it, so that order matters; the preferences run also puts the file through a
 * bare store before the start. A table run uses no preferences file: it places the text among the
 * shipped tables and logs a player in on a small lobby. The FuzzLog opened first is where the
 * checks look for the expected error.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRegistry.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzLog.h"
#include "fuzz/support/HostClient.h"
#include "fuzz/support/PlayerInvariants.h"
#include "fuzz/support/TablesLobby.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/SavedDocumentsInput.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/text/Base64.h"
#include "platform/text/JsonNesting.h"
#include "schemas/Login.msg.h"
#include "server/lobby/LobbyServerExtension.h"
#include "services/analytics/BISendManager.h"
#include "services/kit/OstrelProtocolManager.h"

namespace DIDadezazev::Fuzz {

namespace {

using nlohmann::ordered_json;
using platform::engine::PrefsStore;

// Limits the time spent on a damaged table that holds many players.
constexpr int kMaxLogins = 3;
// Enough frames for the storage to write its document (at most once a second).
constexpr int kSaveFrames = 70;

// Hands out the game without starting it, because the preferences file has to be in place before
// the start.
FuzzGame& saved_game() {
    static FuzzGame& game = FuzzGame::ForProcess("saved");
    return game;
}

std::filesystem::path prefs_file() {
    return saved_game().PrefsFolder() / platform::engine::Prefs::FileName;
}

void write_prefs_file(const std::string& bytes) {
    saved_game().ReplacePrefsFile(bytes);
}

// The preferences file as the store would write one holding only this text under the key; none
// when the text is no string the store could hold.
std::optional<std::string> prefs_with(const std::string& key, const std::string& text) {
    try {
        ordered_json file = ordered_json::object();
        file[key] = text;
        // dump throws on text that is not valid UTF-8, such as a lone 0xFF byte; the catch turns
        // that into no file.
        return file.dump();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool start_game() {
    return Check(saved_game().Start(), "start-up goes on over a damaged file");
}

void check_records_round_trip(FuzzGame& game) {
    StorageManager& storage = *game.Game().StorageManager();
    if (const auto common = storage.Storage<CommonStorage>()) {
        CommonStorage reloaded;
        std::string error;
        // Compares the loaded record with a fresh one filled from its JSON, not with the damaged
        // text, so values that loading dropped or replaced do not count as a difference.
        Check(reloaded.TryFillFromJson(common->ToJson(), error) && reloaded.ToJson() == common->ToJson(),
              "a loaded record round-trips through storage", "CommonStorage " + error);
    }
    CheckTableRoundTrip(game.PlayerTable());
}

void save_and_reload(FuzzGame& game) {
    Storage::DispatchDirty(true);
    // 70 frames of 16 ms make 1120 ms, just over the one second the storage may wait between
    // writes.
    for (int i = 0; i < kSaveFrames; ++i)
        game.Frame(16);
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the check below instead of throwing.
    const auto saved = ordered_json::parse(
        platform::engine::Prefs::GetString(StorageManager::LocalStorageKey, "{}"), nullptr, false);
    Check(saved.is_object(), "the storage document is written back whole");
}

// Every stored player logs in, as on a device that kept this table.
void log_in_stored_players(FuzzGame& game) {
    // The ids are copied out first, because a login can change the table and must not do so while
    // it is being iterated.
    std::vector<std::string> uuids;
    for (const auto& [uuid, row] : game.PlayerTable().ClientInfoDict()) {
        if (static_cast<int>(uuids.size()) >= kMaxLogins) break;
        uuids.push_back(uuid);
    }
    if (uuids.empty()) return;
    if (!game.AttachHost()) return;
    HostClient client(game);
    for (const std::string& uuid : uuids)
        client.LoginAs(uuid);
    // Checked again because the logins may have rewritten rows that passed when they were first
    // loaded.
    CheckTableRoundTrip(game.PlayerTable());
    game.DetachHost();
}

void run_prefs_file(const std::string& bytes, FuzzLog& log) {
    write_prefs_file(bytes);
    const auto parsed = ordered_json::parse(bytes, nullptr, false);
    // States which files the store must load without an error: text that parses, has an object at
    // the top and stays within the nesting limit. JSON that is well formed but nested too deep
    // therefore has to be logged as well.
    const bool valid = !parsed.is_discarded() && parsed.is_object() && platform::text::JsonNestsWithin(bytes);
    {
        // The block ends the life of both stores before the game starts over the same file.
        PrefsStore store(prefs_file());
        Check(valid || log.HasErrorContaining("does not parse"),
              "a preferences file that does not parse is logged");
        bool saved = false;
        try {
            saved = store.Save();
        } catch (const std::exception& error) {
            // An exception becomes a failed check, so the input is reported with its message;
            // saved stays false.
            Check(false, "the preferences store saves what it loaded", error.what());
        }
        Check(saved, "the preferences store saves what it loaded");
        PrefsStore again(prefs_file());
        // The second store is compared with the first, not with the JSON, since a value need not
        // be a string or a number. Whatever the first store returns for either getter, the
        // reloaded one must return too.
        if (valid)
            for (const auto& [key, value] : parsed.items())
                Check(again.HasKey(key) && again.GetString(key) == store.GetString(key) &&
                          again.GetInt(key) == store.GetInt(key),
                      "the preferences store round-trips", key);
    }
    if (!start_game()) return;
    check_records_round_trip(saved_game());
}

// Starts the game over a preferences file that holds only the text under the key; false when the
// store could not hold it or the game does not start.
bool start_with_saved(const std::string& key, const std::string& text) {
    const auto file = prefs_with(key, text);
    if (!file) return false;
    write_prefs_file(*file);
    return start_game();
}

void run_storage_document(const std::string& text, FuzzLog& log) {
    // Text that cannot be stored as a JSON string ends the run here, as the game could not have
    // written it.
    if (!start_with_saved(StorageManager::LocalStorageKey, text)) return;
    FuzzGame& game = saved_game();
    const auto document = ordered_json::parse(text, nullptr, false);
    // Text such as [1] parses but is an array, so it has to be logged just like broken JSON.
    if (document.is_discarded() || !document.is_object())
        Check(log.HasErrorContaining("StorageManager load"),
              "a storage document that does not parse is logged");
    // The order matters: the record is checked as loaded, then written back, and the logins, which
    // may change rows, come last.
    check_records_round_trip(game);
    save_and_reload(game);
    log_in_stored_players(game);
}

void run_analytics_queue(const std::string& text, FuzzLog& log) {
    if (!start_with_saved(BISendManager::LocalBIKey, text)) return;
    FuzzGame& game = saved_game();
    SubsystemContainer* container = game.Game().SubsystemContainer();
    game.RunUntil(container->RegisterSubsystem<OstrelProtocolManager>());
    game.RunUntil(container->RegisterSubsystem<BISendManager>());
    auto* sender = container->Subsystem<BISendManager>();
    if (!Check(sender != nullptr, "the analytics sender starts over a damaged queue")) return;
    std::string bytes;
    std::shared_ptr<BISendManager::CSendEvents> saved;
    // Decodes the text a second time, independently of the sender, to learn what it should have
    // restored. Both the Base64 and the message must be good; valid Base64 around a broken message
    // belongs to the other branch. A queue longer than MaxQueueSize is expected to be cut to that
    // size.
    if (platform::text::TryDecodeBase64(text, bytes) &&
        BISendManager::CSendEvents::Parser().TryParseFrom(std::string_view(bytes), saved))
        Check(
            sender->QueueSize() == std::min<std::size_t>(saved->BiEvents.size(), BISendManager::MaxQueueSize),
            "a saved analytics queue is restored whole", std::to_string(sender->QueueSize()));
    else
        Check(log.HasErrorContaining("BISendManager") &&
                  !platform::engine::Prefs::HasKey(BISendManager::LocalBIKey),
              "an analytics queue that does not parse is logged and discarded");
    // 210 frames of 16 ms, about 3.4 seconds, let the sender work on whatever it restored.
    for (int i = 0; i < 3 * kSaveFrames; ++i)
        game.Frame(16);
}

// The shipped text of every table, read once.
const std::vector<ConfigRegistration>& shipped_registrations() {
    // Static, because callers keep references into the list this registry owns.
    static const std::shared_ptr<ConfigRegistry> registry = ConfigRegistry::CreateFull();
    return registry->GetRegisteredConfig();
}

const std::vector<std::string>& shipped_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> list;
        // The shipped texts come through the game's resources, so a game must be running; it is
        // started here if no earlier input did so.
        if (!saved_game().Started() && !saved_game().Start()) std::abort();
        for (const auto& registration : shipped_registrations()) {
            const auto asset =
                saved_game().Game().ResourcesManager()->LoadResource<platform::engine::TextAsset>(
                    registration.Path);
            // A missing asset still adds an entry, which keeps the texts at the same index as
            // their registrations.
            list.emplace_back(asset ? std::string(asset->Text()) : std::string());
        }
        return list;
    }();
    return texts;
}

// One registration, for loading one table by itself.
class SingleTableRegistry : public IConfigRegistry {
public:
    explicit SingleTableRegistry(ConfigRegistration registration) : _list{std::move(registration)} {}
    const std::vector<ConfigRegistration>& GetRegisteredConfig() const override { return _list; }

private:
    std::vector<ConfigRegistration> _list;
};

// The shipped tables with one of them as the damaged text left it (or missing).
class DamagedTables : public IConfigSource {
public:
    DamagedTables(const ConfigRegistration& registration, const std::string& text)
        : _type(registration.Class.Type()) {
        // The path is ignored: the registry holds a single table, so the damaged text answers the
        // one request there is.
        _damaged.Load(SingleTableRegistry(registration),
                      [&](const std::string&) -> std::optional<std::string> { return text; });
    }

protected:
    const ConfigTableBase* find_table(std::type_index type) const override {
        // The damaged type is looked up in _damaged alone, even if it failed to load. Falling back
        // to the shipped table would hide the failure from the check and from the login.
        return type == _type ? _damaged.FindTable(type) : shipped().FindTable(type);
    }

private:
    static const ConfigTables& shipped() {
        // Parsed once and shared by later inputs, so an input pays just for loading its own
        // damaged table.
        static const ConfigTables tables = [] {
            ConfigTables loaded;
            const auto& texts = shipped_texts();
            const auto& registrations = shipped_registrations();
            loaded.Load(*ConfigRegistry::CreateFull(),
                        [&](const std::string& path) -> std::optional<std::string> {
                            // Texts are found by path, since the registry being loaded is another
                            // object than the one that gave the indexes.
                            for (std::size_t i = 0; i < registrations.size(); ++i)
                                if (registrations[i].Path == path) return texts[i];
                            return std::nullopt;
                        });
            return loaded;
        }();
        return tables;
    }

    std::type_index _type;
    ConfigTables _damaged;
};

// One table replaced by the damaged text: it loads, or it is logged and left out; a new player's
// first login then runs over the tables as they are.
void run_config_table(std::size_t index, const std::string& text, FuzzLog& log) {
    // The index is in range because the choice was limited to FirstTable plus the number of
    // registrations.
    const ConfigRegistration& registration = shipped_registrations()[index];
    auto tables = std::make_shared<DamagedTables>(registration, text);
    Check(
        tables->FindTable(registration.Class.Type()) != nullptr || log.HasErrorContaining(registration.Path),
        "a damaged table is loaded or logged and left out", registration.Path);
    TablesLobby lobby(tables);
    auto login = std::make_shared<Protocol::C2S_Login>();
    login->Uuid = "fuzz-saved-device-0001";
    // Calls the login handler directly, without a connection or frames, so the damaged table is
    // used at once.
    Server::LobbyServerExtension::OnLogin(lobby, login, {});
    Server::ClientPtr client;
    // A login refused for want of a table leaves no player, and then there is nothing to check.
    // Table limits are left out, since the table they come from may be the damaged one.
    if (lobby.FindClientByUUID(login->Uuid, client) && client->Data()->PlayerData)
        CheckPlayerRecord(*client->Data()->PlayerData, *tables, TableLimits::Unchecked);
}

}  // namespace

// The first byte chooses the document (SavedDocument); the rest is its damaged text.
void RunSavedDocuments(const std::uint8_t* data, std::size_t size) {
    FuzzLog log;
    FuzzInput input(data, size);
    // FirstTable is 3, so with 20 tables the choice runs from 0 to 22, and 5 means the table at
    // index 2.
    const std::size_t choice = input.Choose(SavedDocument::FirstTable + shipped_registrations().size());
    const auto rest = input.Rest();
    const std::string text(rest.begin(), rest.end());
    switch (choice) {
        case SavedDocument::PrefsFile:
            run_prefs_file(text, log);
            break;
        case SavedDocument::StorageDocument:
            run_storage_document(text, log);
            break;
        case SavedDocument::AnalyticsQueue:
            run_analytics_queue(text, log);
            break;
        default:
            run_config_table(choice - SavedDocument::FirstTable, text, log);
            break;
    }
}

}  // namespace DIDadezazev::Fuzz
