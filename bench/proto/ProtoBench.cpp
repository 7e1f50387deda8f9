// Serialising and parsing a mid-size battle state and a player record with our message classes
// and with the stock protocol-buffers classes, on the same content.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Battle.pb.h"
#include "Common.pb.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Bench {
namespace {

namespace pb = google::protobuf;

// Sets every field of a stock message to plausible values: raw Fix64 sized int64 values, small
// counts, two-element lists and maps, nested records down to a depth.
class DenseFiller {
public:
    // Walks the fields in descriptor order and recurses through fill_value. The depth is that of
    // the message itself; whatever is put into its fields counts as one deeper.
    void Fill(pb::Message& message, int depth) {
        const pb::Descriptor* type = message.GetDescriptor();
        for (int i = 0; i < type->field_count(); ++i)
            fill_field(message, type->field(i), depth);
    }

private:
    void fill_field(pb::Message& message, const pb::FieldDescriptor* field, int depth) {
        const pb::Reflection* reflection = message.GetReflection();
        // Ends the recursion, which a type that contains itself would otherwise never leave.
        // Starting from depth 1, nested records are filled at depths 2, 3 and 4, and those at 4
        // get only their plain fields. A map counts as a message field here, so at depth 4 it
        // stays empty even when its values are plain numbers.
        if (field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE && depth >= 4) return;
        if (field->is_map()) {
            // Reflection treats a map as a repeated field of entry messages, each with a key and a
            // value. The key is written with SetInt32, so each map reached must have int32 keys.
            // The keys fall in 1 to 7 for the first entry and 2 to 8 for the second.
            for (int k = 1; k <= 2; ++k) {
                pb::Message* entry = reflection->AddMessage(&message, field);
                entry->GetReflection()->SetInt32(entry, entry->GetDescriptor()->map_key(),
                                                 k + _counter++ % 7);
                fill_value(*entry, entry->GetDescriptor()->map_value(), depth + 1, false);
            }
        } else if (field->is_repeated()) {
            for (int k = 0; k < 2; ++k)
                fill_value(message, field, depth + 1, true);
        } else {
            fill_value(message, field, depth + 1, false);
        }
    }

    // Writes one value, appending to a list when add is true and setting a single field otherwise.
    // The type of the value follows the field's C++ type, and its content follows the running
    // counter, so neighbouring fields differ.
    void fill_value(pb::Message& message, const pb::FieldDescriptor* field, int depth, bool add) {
        const pb::Reflection* r = message.GetReflection();
        const std::int64_t number = ++_counter;
        using F = pb::FieldDescriptor;
        switch (field->cpp_type()) {
            case F::CPPTYPE_INT32:
                add ? r->AddInt32(&message, field, number % 50) : r->SetInt32(&message, field, number % 50);
                break;
            case F::CPPTYPE_INT64:
                // Multiplying before dividing fills the low 32 bits as well: number 1 gives
                // 1431655765, number 3 gives exactly 4294967296. The product fits in an int64
                // while number stays below 2^31.
                add ? r->AddInt64(&message, field, number * 4294967296LL / 3)
                    : r->SetInt64(&message, field, number * 4294967296LL / 3);
                break;
            case F::CPPTYPE_UINT32:
                r->SetUInt32(&message, field, static_cast<std::uint32_t>(number));
                break;
            case F::CPPTYPE_UINT64:
                r->SetUInt64(&message, field, static_cast<std::uint64_t>(number) * 1000);
                break;
            case F::CPPTYPE_FLOAT:
                r->SetFloat(&message, field, static_cast<float>(number) / 4);
                break;
            case F::CPPTYPE_DOUBLE:
                r->SetDouble(&message, field, static_cast<double>(number) / 4);
                break;
            case F::CPPTYPE_BOOL:
                add ? r->AddBool(&message, field, true) : r->SetBool(&message, field, true);
                break;
            case F::CPPTYPE_ENUM: {
                // Picks by position among the declared values and then takes that value's number,
                // so the result is a declared one even when the numbers have gaps. With three
                // values, number 7 picks position 1.
                const int value = field->enum_type()
                                      ->value(static_cast<int>(number % field->enum_type()->value_count()))
                                      ->number();
                add ? r->AddEnumValue(&message, field, value) : r->SetEnumValue(&message, field, value);
                break;
            }
            case F::CPPTYPE_STRING:
                add ? r->AddString(&message, field, "name_" + std::to_string(number))
                    : r->SetString(&message, field, "name_" + std::to_string(number));
                break;
            case F::CPPTYPE_MESSAGE:
                // The depth goes on unchanged because fill_field has already added one for the
                // nested record.
                Fill(add ? *r->AddMessage(&message, field) : *r->MutableMessage(&message, field), depth);
                break;
        }
    }

    // Goes on across Fill calls on the same filler, so repeated records do not come out identical.
    // A new filler starts from zero again and so produces the same content in each run of the
    // program.
    std::int64_t _counter = 0;
};

::Battle::Battle make_stock_battle() {
    ::Battle::Battle battle;
    DenseFiller filler;
    filler.Fill(battle, 1);
    // Fill has put two generic groups into this list. They are replaced by 6 groups of 50 units,
    // 300 in all, which sets the size of the message.
    battle.clear_classify_group_list();
    for (int group = 0; group < 6; ++group) {
        ::Battle::BattleClassifyGroup* classify = battle.add_classify_group_list();
        for (int unit = 0; unit < 50; ++unit)
            filler.Fill(*classify->add_unit_list(), 2);
    }
    return battle;
}

::Common::PlayerData make_stock_player() {
    ::Common::PlayerData player;
    DenseFiller filler;
    // Starts at depth 0, so the player's records nest one level deeper than those of the battle,
    // which starts at 1.
    filler.Fill(player, 0);
    // Adds 60 entries with ids 100 to 159. The keys made by the filler end at 8, so none of its
    // entries is overwritten.
    for (int id = 100; id < 160; ++id) {
        ::Common::ResourceData& resource = (*player.mutable_resource_dict())[id];
        resource.set_id(id);
        resource.set_count(id * 3);
        resource.set_level(id % 9);
        resource.set_unlock(true);
    }
    return player;
}

// The order of the members matters, since they are initialised in the order of declaration: the
// stock messages first, then their bytes, then our messages parsed from those bytes. Moving a
// member above the one it reads would use an object not yet constructed.
struct Content {
    ::Battle::Battle stock_battle = make_stock_battle();
    ::Common::PlayerData stock_player = make_stock_player();
    std::string battle_bytes = stock_battle.SerializeAsString();
    std::string player_bytes = stock_player.SerializeAsString();
    std::shared_ptr<::DIDadezazev::Battle::Battle> battle =
        ::DIDadezazev::Battle::Battle::Parser().ParseFrom(battle_bytes);
    std::shared_ptr<::DIDadezazev::Common::PlayerData> player =
        ::DIDadezazev::Common::PlayerData::Parser().ParseFrom(player_bytes);
};

// A single instance serves all benchmarks. It is const, so no benchmark can change the input of
// the next one.
const Content& content() {
    static const Content instance;
    return instance;
}

// Builds the content before any timed loop, so the first run does not time the filling.
void build_content(const benchmark::State&) {
    // Only the first call does the work; the library may run a Setup function several times for
    // one benchmark, and later calls just return.
    content();
}

// The size is that of the stock encoding for both sides, also when our classes do the writing, so
// the throughput figures of a pair rest on the same byte count.
void report_size(benchmark::State& state, const std::string& bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_SerializeBattle_Ours(benchmark::State& state) {
    const Content& input = content();
    for (auto _ : state)
        benchmark::DoNotOptimize(input.battle->SerializeToString());
    report_size(state, input.battle_bytes);
}
void BM_SerializeBattle_Stock(benchmark::State& state) {
    const Content& input = content();
    for (auto _ : state)
        benchmark::DoNotOptimize(input.stock_battle.SerializeAsString());
    report_size(state, input.battle_bytes);
}
void BM_ParseBattle_Ours(benchmark::State& state) {
    const Content& input = content();
    // The parser returns a new message each time, so allocating and destroying it is part of the
    // measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(::DIDadezazev::Battle::Battle::Parser().ParseFrom(input.battle_bytes));
    report_size(state, input.battle_bytes);
}
void BM_ParseBattle_Stock(benchmark::State& state) {
    const Content& input = content();
    // Declared inside the loop so that construction and destruction are timed here too. A message
    // kept across iterations could reuse its memory and would not compare with our parser.
    for (auto _ : state) {
        ::Battle::Battle battle;
        benchmark::DoNotOptimize(battle.ParseFromString(input.battle_bytes));
    }
    report_size(state, input.battle_bytes);
}
void BM_SerializePlayer_Ours(benchmark::State& state) {
    const Content& input = content();
    for (auto _ : state)
        benchmark::DoNotOptimize(input.player->SerializeToString());
    report_size(state, input.player_bytes);
}
void BM_SerializePlayer_Stock(benchmark::State& state) {
    const Content& input = content();
    for (auto _ : state)
        benchmark::DoNotOptimize(input.stock_player.SerializeAsString());
    report_size(state, input.player_bytes);
}
void BM_ParsePlayer_Ours(benchmark::State& state) {
    const Content& input = content();
    for (auto _ : state)
        benchmark::DoNotOptimize(::DIDadezazev::Common::PlayerData::Parser().ParseFrom(input.player_bytes));
    report_size(state, input.player_bytes);
}
void BM_ParsePlayer_Stock(benchmark::State& state) {
    const Content& input = content();
    // A new message per iteration, for the same reason as in the battle parse.
    for (auto _ : state) {
        ::Common::PlayerData player;
        benchmark::DoNotOptimize(player.ParseFromString(input.player_bytes));
    }
    report_size(state, input.player_bytes);
}

// Each benchmark names the Setup itself, so a filtered run that starts with any of them still
// builds the content first.
BENCHMARK(BM_SerializeBattle_Ours)->Setup(build_content);
BENCHMARK(BM_SerializeBattle_Stock)->Setup(build_content);
BENCHMARK(BM_ParseBattle_Ours)->Setup(build_content);
BENCHMARK(BM_ParseBattle_Stock)->Setup(build_content);
BENCHMARK(BM_SerializePlayer_Ours)->Setup(build_content);
BENCHMARK(BM_SerializePlayer_Stock)->Setup(build_content);
BENCHMARK(BM_ParsePlayer_Ours)->Setup(build_content);
BENCHMARK(BM_ParsePlayer_Stock)->Setup(build_content);

}  // namespace
}  // namespace DIDadezazev::Bench
