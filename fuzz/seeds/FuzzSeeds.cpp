/*
 * Builds the starting inputs for five fuzz targets and writes them to disk as numbered files.
 * WriteSeeds asks MakeSeeds for each target by name, and MakeSeeds picks the builder that packs
 * real data with a FuzzInputWriter into that target's byte layout. Four builders draw on
 * played_session(), which plays one game on first use and keeps the result for the rest of the
 * process; message_seeds also replays the recorded battles under source_dir, and battle_seeds uses
 * only those. The steps of the session have a fixed order, since each later step reads state that
 * an earlier one left behind.
 */
#include "fuzz/seeds/FuzzSeeds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "framework/analytics/BI.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/ConfigRegistry.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "fuzz/support/ClientBattleCopy.h"
#include "fuzz/support/ForgedRequests.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzLog.h"
#include "fuzz/support/HostClient.h"
#include "fuzz/support/HostRequests.h"
#include "fuzz/support/MessageClasses.h"
#include "fuzz/targets/BattleOperationsInput.h"
#include "fuzz/targets/FrameReceiverInput.h"
#include "fuzz/targets/HostSessionInput.h"
#include "fuzz/targets/SavedDocumentsInput.h"
#include "net/ProtocolManager.h"
#include "platform/engine/prefs/Prefs.h"
#include "schemas/ServerProtocol.msg.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "services/analytics/BIManager.h"
#include "services/analytics/BISendManager.h"
#include "services/kit/OstrelProtocolManager.h"
#include "tools/battle-harness/harness/BattleFixture.h"
#include "tools/battle-harness/harness/BattleHarness.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace DIDadezazev::Fuzz {

namespace {

namespace fs = std::filesystem;

// A frame step is 16 ms, so 600 frames make 9.6 seconds of PVP. The 300 PVE frames are played as
// 30 longer steps of 160, which cover the same 4800 ms.
constexpr int kPvpFrames = 600;
constexpr int kPveFrames = 300;
constexpr std::size_t kFramesPerSeed = 8;
// Limits only the client requests in a host seed; the messages between the servers are added on
// top of it.
constexpr std::size_t kMaxHostSteps = 64;

// Reads in binary mode so that the seed holds the file byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Layout: one byte with the class index, then the serialized body, so class 3 gives 0x03 followed
// by its bytes. A class without an index gives an empty string, which callers must drop.
std::string message_seed(const platform::proto::Message& message) {
    const int index = MessageClassIndex(message.GetDescriptor());
    if (index < 0) return {};
    FuzzInputWriter writer;
    writer.Byte(static_cast<std::uint8_t>(index)).Raw(message.SerializeToString());
    return writer.Bytes();
}

// A single-mode session played through the in-process host: the tutorial battle settled, a PVP
// battle against a robot for a while, a PVE battle entered and left. Keeps what the client sent
// and received, what the two servers sent each other, and the preferences file it left.
struct PlayedSession {
    std::vector<HostClient::SentMessage> Sent;
    std::vector<ProtocolPtr> Received;
    std::vector<ProtocolPtr> BetweenServers;
    std::string PrefsFile;
    // The text under StorageManager::LocalStorageKey. message_seeds parses it as JSON to get the
    // stored player rows back.
    std::string StorageDocument;
    std::string AnalyticsQueue;
    // The forged and extreme requests, for the player and the PVE battle the session ended with.
    std::vector<ForgedRequest> Forged;
};

// The listener holds a reference to the list, so the list must outlive the host. play_session
// ensures this by declaring its session before the game, which is therefore destroyed first.
template <class T>
void record_between_servers(TarvaneFakeProtocolServer& host, std::vector<ProtocolPtr>& list) {
    host.RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
        [&list](const std::shared_ptr<T>& m) { list.push_back(m); }));
}

void play_pvp(FuzzGame& game, HostClient& client) {
    // Aliasing an empty shared_ptr gives a pointer that owns nothing: the tables stay with the
    // game's ConfigManager, and the game must outlive the copy.
    auto config = std::shared_ptr<const IConfigSource>(std::shared_ptr<const IConfigSource>(),
                                                       &game.Game().ConfigManager()->Tables());
    ClientBattleCopy copy(*client.Room(), config);
    // Received() keeps growing, so this cursor makes sure each message is looked at once. It
    // starts at 0, and syncs of another room are ignored by the copy itself.
    std::size_t seen = 0;
    for (int i = 0; i < kPvpFrames; ++i) {
        // Uploads on frames 0, 3, 6 and so on, 200 in all, each reporting the server frame the
        // copy has reached by then.
        if (i % 3 == 0) client.Send(copy.NextSync());
        game.Frame(16);
        for (; seen < client.Received().size(); ++seen)
            if (const auto& m = client.Received()[seen];
                &m->GetDescriptor() == &Protocol::S2C_SyncFrameCmd::Descriptor())
                copy.OnSyncFrame(static_cast<const Protocol::S2C_SyncFrameCmd&>(*m), [](std::int32_t) {});
    }
}

// Enters a PVE battle, lets it run and leaves it as lost, then sends three small lobby requests.
// What matters is the traffic: play_session later copies it from the client into the session.
void play_pve(FuzzGame& game, HostClient& client) {
    auto enter = std::make_shared<Protocol::C2S_EnterPVE>();
    client.Send(enter);
    game.FramesUntil([&] { return client.Count<Protocol::S2C_EnterPVE>() > 0; }, 20);
    client.Frames(kPveFrames / 10, 160);
    auto exit = std::make_shared<Protocol::C2S_ExitPVE>();
    exit->BattleStatus = Protocol::Lose;
    // The exit carries clones, so the recorded request cannot change when the client's own battle
    // or record does. Either one may be absent, and the exit is sent all the same.
    if (client.PveBattle()) exit->Battle = client.PveBattle()->Clone();
    if (client.PveRecord()) exit->GameRecord = client.PveRecord()->Clone();
    client.Send(exit);
    client.Frames(10);
    client.Send(std::make_shared<Protocol::C2S_SyncTimestamp>());
    client.Send(std::make_shared<Protocol::C2S_DailyRefresh>());
    client.Send(std::make_shared<Protocol::C2S_ClaimPVEIdleReward>());
    client.Frames(10);
}

// Gets a real analytics queue by registering the sending subsystems, adding one event of each of
// three types and waiting for the queue to show up in the preferences. Without a BIManager no
// event is added, but the wait still takes place.
std::string analytics_queue(FuzzGame& game) {
    SubsystemContainer* container = game.Game().SubsystemContainer();
    game.RunUntil(container->RegisterSubsystem<OstrelProtocolManager>());
    game.RunUntil(container->RegisterSubsystem<BISendManager>());
    if (auto* hub = container->Subsystem<BIManager>()) {
        const std::pair<BIType, const char*> events[] = {{BIType::UIEvent, "ButtonClick"},
                                                         {BIType::GameEvent, "BattleStart"},
                                                         {BIType::ResourceEvent, "ResourceChange"}};
        for (const auto& [type, name] : events) {
            auto bi = std::make_shared<BI>();
            bi->BIType = type;
            bi->EventType = name;
            bi->EventParam = "1";
            bi->Target = "Lobby";
            bi->Reason = "Seed";
            hub->AddBI(bi);
        }
    }
    // The wait is bounded, so a queue that never gets stored cannot hang the seed build.
    game.FramesUntil([] { return platform::engine::Prefs::HasKey(BISendManager::LocalBIKey); }, 400);
    return platform::engine::Prefs::GetString(BISendManager::LocalBIKey);
}

PlayedSession play_session() {
    PlayedSession session;
    FuzzLog log;
    FuzzGame game("seeds");
    // When the game does not start, the session stays empty and the builders that rely on it have
    // little or nothing to write.
    if (!game.Start()) return session;
    {
        // This scope destroys the client before the host is detached below, so everything needed
        // from it is copied out before the closing brace.
        HostClient client(game);
        const auto record = [&session](TarvaneFakeProtocolServer& host) {
            record_between_servers<Protocol::L2B_CreateBattle>(host, session.BetweenServers);
            record_between_servers<Protocol::B2L_CreateBattle>(host, session.BetweenServers);
            record_between_servers<Protocol::B2L_OnBattleResult>(host, session.BetweenServers);
            record_between_servers<Protocol::L2B_OnBattleResult>(host, session.BetweenServers);
        };
        // The recorder is handed to Begin, so the listeners can be in place for the battles played
        // during the setup. If Begin fails, the messages exchanged so far are still kept.
        if (client.Begin(HostClient::State::PlayingPvp, "fuzz-seed-device-0001", record)) {
            play_pvp(game, client);
            play_pve(game, client);
            // The forged requests are built from the server's own data of this player, after both
            // battles, so that they fit the state the session ended in. They hold new or cloned
            // messages and stay valid once the client is gone.
            const auto& local = game.InProcessHost()->LobbyServer()->LocalClient;
            if (local && local->Data()->PlayerData)
                session.Forged = ForgedRequests(game.Game().ConfigManager()->Tables(),
                                                *local->Data()->PlayerData, client.PveBattle());
        }
        session.Sent = client.Sent();
        session.Received = client.Received();
    }
    game.DetachHost();
    // Pushes the changed storage out, then waits for its key to appear; reading the key straight
    // away could miss the document.
    Storage::DispatchDirty(true);
    game.FramesUntil([] { return platform::engine::Prefs::HasKey(StorageManager::LocalStorageKey); }, 100);
    session.StorageDocument = platform::engine::Prefs::GetString(StorageManager::LocalStorageKey);
    session.AnalyticsQueue = analytics_queue(game);
    // Save comes after both the storage document and the analytics queue, so that the file read
    // next contains them.
    platform::engine::Prefs::Save();
    session.PrefsFile = read_text(game.PrefsFolder() / platform::engine::Prefs::FileName);
    return session;
}

// The static is initialized once, so the builders share one playthrough and see the same messages.
// A session that failed to start is kept as well and is not tried again.
const PlayedSession& played_session() {
    static const PlayedSession session = play_session();
    return session;
}

struct RecordedBattle {
    BattleHarness::BattleFixture Fixture;
    std::vector<ProtocolPtr> States;  // battle and record at the start, a third in, the end
};

// Replays each readable fixture and keeps snapshots of its battle. The work is done anew on each
// call, unlike the cached session. Missing folders, worlds that do not load and unreadable
// fixtures are skipped.
std::vector<RecordedBattle> recorded_battles(const fs::path& source_dir) {
    std::vector<RecordedBattle> battles;
    for (const auto& [folder, overlay] :
         {std::pair<const char*, const char*>{"tests/fixtures/battles", ""},
          std::pair<const char*, const char*>{"bench/data/battles", "bench/data"}}) {
        std::error_code error;
        if (!fs::is_directory(source_dir / folder, error)) continue;
        BattleHarness::HarnessWorld world;
        std::string reason;
        // The overlay is tested first because joining source_dir with an empty name would still
        // give a path that is not empty.
        if (!world.TryLoad((source_dir / "assets").string(), reason,
                           *overlay ? (source_dir / overlay).string() : ""))
            continue;
        BattleHarness::BattleHarness harness(world);
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(source_dir / folder))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the seed numbers the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            RecordedBattle battle;
            if (!BattleHarness::BattleFixture::TryRead(file.string(), battle.Fixture, reason)) continue;
            const auto frames = static_cast<std::int32_t>(battle.Fixture.Hashes.size());
            // With 300 hashes this picks frames 0, 100 and 299. With none, the max keeps the last
            // one from becoming -1, and frame 0 is taken three times.
            for (const std::int32_t frame : {0, frames / 3, std::max(frames - 1, 0)}) {
                const auto context = harness.ReplayTo(battle.Fixture, frame, reason);
                // A frame that cannot be replayed costs only its two snapshots. The battle is
                // still kept, as battle_seeds needs nothing but its operations.
                if (!context) continue;
                // Cloned because the context goes away at the end of this iteration.
                battle.States.push_back(context->Battle->Clone());
                battle.States.push_back(context->GameRecord->Clone());
            }
            battles.push_back(std::move(battle));
        }
    }
    return battles;
}

// Gathers messages from four places: the client's traffic in both directions, the traffic between
// the servers, the replayed battles and the player rows in the saved storage. Classes without an
// index are dropped by add.
std::vector<std::string> message_seeds(const fs::path& source_dir) {
    const PlayedSession& session = played_session();
    std::vector<std::string> seeds;
    const auto add = [&](const platform::proto::Message& message) {
        if (std::string seed = message_seed(message); !seed.empty()) seeds.push_back(std::move(seed));
    };
    for (const auto& sent : session.Sent)
        add(*sent.Message);
    for (const auto& received : session.Received)
        add(*received);
    for (const auto& between : session.BetweenServers)
        add(*between);
    for (const auto& battle : recorded_battles(source_dir))
        for (const auto& state : battle.States)
            add(*state);
    FakeServerDataBaseStorage table;
    std::string error;
    // With exceptions turned off, malformed text gives a discarded value that fails is_object(),
    // so a bad document only loses the row seeds.
    const auto document = nlohmann::ordered_json::parse(session.StorageDocument, nullptr, false);
    if (document.is_object() && document.contains("FakeServerDataBaseStorage") &&
        table.TryFillFromJson(document["FakeServerDataBaseStorage"], error))
        for (const auto& [uuid, row] : table.ClientInfoDict())
            add(*row);
    return seeds;
}

// Packs the received messages twice: in batches of eight, which keep the order of the session, and
// once alone for the first message of each class. Twenty usable messages give batches of 8, 8 and
// 4 plus the single ones.
std::vector<std::string> frame_seeds() {
    // Fetched before the local game is created, so that a first call finishes its own game before
    // this one starts.
    const PlayedSession& session = played_session();
    FuzzGame game("seeds-frames");
    std::vector<std::string> seeds;
    if (!game.Start()) return seeds;
    const ProtocolManager& dispatcher = game.Dispatcher();
    FuzzInputWriter batch;
    std::size_t in_batch = 0;
    std::map<const platform::proto::MessageDescriptor*, bool> single;
    for (const auto& message : session.Received) {
        std::uint16_t id = 0;
        if (!dispatcher.TryGetProtocolID(&message->GetDescriptor(), id)) continue;
        const std::string body = message->SerializeToString();
        FrameStep::Write(batch, id, body);
        if (++in_batch == kFramesPerSeed) {
            seeds.push_back(batch.Bytes());
            // Without a fresh writer, each batch would also repeat all the earlier ones.
            batch = FuzzInputWriter();
            in_batch = 0;
        }
        // The map's operator[] inserts false for a class not seen yet, so the first message of a
        // class passes this test.
        if (!single[&message->GetDescriptor()]) {
            single[&message->GetDescriptor()] = true;
            FuzzInputWriter one;
            FrameStep::Write(one, id, body);
            seeds.push_back(one.Bytes());
        }
    }
    if (in_batch > 0) seeds.push_back(batch.Bytes());
    return seeds;
}

// Each seed is a choice byte followed by the document's text. Empty text is added too, so a
// missing table file leaves a seed with the choice byte alone.
std::vector<std::string> saved_seeds(const fs::path& source_dir) {
    const PlayedSession& session = played_session();
    std::vector<std::string> seeds;
    const auto add = [&](std::size_t choice, const std::string& text) {
        FuzzInputWriter writer;
        writer.Byte(static_cast<std::uint8_t>(choice)).Raw(text);
        seeds.push_back(writer.Bytes());
    };
    add(SavedDocument::PrefsFile, session.PrefsFile);
    add(SavedDocument::StorageDocument, session.StorageDocument);
    add(SavedDocument::AnalyticsQueue, session.AnalyticsQueue);
    const auto registry = ConfigRegistry::CreateFull();
    const auto& registrations = registry->GetRegisteredConfig();
    // The choice comes from the position in the registry: table 2 gets FirstTable + 2. Reordering
    // the registrations therefore changes which table an existing seed means.
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        const fs::path file = source_dir / "assets" / (registrations[i].Path + ".json");
        add(SavedDocument::FirstTable + i, read_text(file));
    }
    return seeds;
}

// One seed per forged request: the state it starts from, then a single step holding the request
// and a frame count of 2. Requests without a host index are left out.
std::vector<std::string> forged_host_seeds() {
    std::vector<std::string> seeds;
    for (const ForgedRequest& forged : played_session().Forged) {
        const int index = HostRequestIndex(forged.Request->GetDescriptor());
        if (index < 0) continue;
        FuzzInputWriter writer;
        writer.Byte(static_cast<std::uint8_t>(forged.From));
        HostStep::Write(writer, static_cast<std::uint8_t>(index), 2, forged.Request->SerializeToString());
        seeds.push_back(writer.Bytes());
    }
    return seeds;
}

// Writes the same recorded steps once for each starting state, so requests also arrive in states
// they were not sent from. Only the leading state byte differs between these seeds; the forged
// ones follow.
std::vector<std::string> host_seeds() {
    const PlayedSession& session = played_session();
    std::vector<std::string> seeds;
    for (std::uint8_t state = 0; state < static_cast<std::uint8_t>(HostClient::State::Count); ++state) {
        FuzzInputWriter writer;
        writer.Byte(state);
        std::size_t steps = 0;
        for (std::size_t i = 0; i < session.Sent.size() && steps < kMaxHostSteps; ++i) {
            const auto& sent = session.Sent[i];
            const int index = HostRequestIndex(sent.Message->GetDescriptor());
            // The frame syncs of the battle are the battle target's business.
            if (index < 0 || &sent.Message->GetDescriptor() == &Protocol::C2S_SyncFrameCmd::Descriptor())
                continue;
            // The gap runs to the next message sent, even if that one is skipped as a frame sync.
            // The last message has no successor and gets 160 ms, which is 10 frames.
            const std::int64_t next =
                i + 1 < session.Sent.size() ? session.Sent[i + 1].AtMs : sent.AtMs + 160;
            // A gap of 100 ms gives 6 frames, 5 ms is raised from 0 to 1, and 1000 ms is cut from
            // 62 to 15.
            const auto frames =
                static_cast<std::uint8_t>(std::clamp<std::int64_t>((next - sent.AtMs) / 16, 1, 15));
            HostStep::Write(writer, static_cast<std::uint8_t>(index), frames,
                            sent.Message->SerializeToString());
            ++steps;
        }
        for (const auto& between : session.BetweenServers) {
            const int index = HostRequestIndex(between->GetDescriptor());
            if (index >= 0)
                HostStep::Write(writer, static_cast<std::uint8_t>(index), 2, between->SerializeToString());
        }
        seeds.push_back(writer.Bytes());
    }
    for (std::string& forged : forged_host_seeds())
        seeds.push_back(std::move(forged));
    return seeds;
}

// Turns the operations of battle-player 1 into steps, at most 64 per seed. The two modes get the
// same steps and differ only in the first byte.
std::vector<std::string> battle_seeds(const fs::path& source_dir) {
    std::vector<std::string> seeds;
    for (const auto& battle : recorded_battles(source_dir)) {
        // The player's side of the battle: camp 1 (battle-player 1) in both kinds.
        for (const std::uint8_t mode : {0, 1}) {
            FuzzInputWriter writer;
            writer.Byte(mode);
            const auto& operations = battle.Fixture.Operations;
            std::size_t steps = 0;
            for (std::size_t i = 0; i < operations.size() && steps < 64; ++i) {
                if (operations[i].PlayerId != 1) continue;
                // The gap is measured to the next operation of any player. Frames 10 and 14 give
                // 4, two operations in one frame give 0, and a gap of 50 is cut to 31.
                const std::int32_t next =
                    i + 1 < operations.size() ? operations[i + 1].FrameId : operations[i].FrameId + 1;
                const auto frames =
                    static_cast<std::uint8_t>(std::clamp(next - operations[i].FrameId, 0, 31));
                BattleStep::WriteRaw(writer, operations[i].Operation, frames);
                ++steps;
            }
            // A battle without operations of this player would leave only the mode byte, so it
            // gives no seed.
            if (steps > 0) seeds.push_back(writer.Bytes());
        }
    }
    return seeds;
}

}  // namespace

std::vector<std::string> ForgedHostSeeds() {
    FuzzLog quiet;
    return forged_host_seeds();
}

// The names must match the list in WriteSeeds. An unknown name gives an empty list, which
// WriteSeeds reports as a failure.
std::vector<std::string> MakeSeeds(std::string_view target, const fs::path& source_dir) {
    FuzzLog quiet;
    if (target == "messages") return message_seeds(source_dir);
    if (target == "frames") return frame_seeds();
    if (target == "saved") return saved_seeds(source_dir);
    if (target == "host") return host_seeds();
    if (target == "battle_ops") return battle_seeds(source_dir);
    return {};
}

bool WriteSeeds(const fs::path& out_dir, const fs::path& source_dir) {
    bool complete = true;
    // A target without seeds does not stop the loop, so the others are still written before false
    // is returned.
    for (const char* target : {"messages", "frames", "saved", "host", "battle_ops"}) {
        const std::vector<std::string> seeds = MakeSeeds(target, source_dir);
        if (seeds.empty()) {
            std::fprintf(stderr, "fuzz-seeds: no seeds for %s\n", target);
            complete = false;
            continue;
        }
        const fs::path folder = out_dir / target;
        fs::create_directories(folder);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            char name[32];
            // Pads to four digits, so seed 7 becomes seed-0007; larger numbers simply grow longer
            // and still fit the buffer.
            std::snprintf(name, sizeof(name), "seed-%04zu", i);
            std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << seeds[i];
        }
        std::printf("fuzz-seeds: %zu seeds for %s\n", seeds.size(), target);
    }
    return complete;
}

}  // namespace DIDadezazev::Fuzz
