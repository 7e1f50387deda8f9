/*
 * Compares this wire implementation with the stock protobuf runtime over the registered schemas.
 * The oracle rebuilds the schema files for the stock side, a random filler makes messages there,
 * and both sides must agree on them. A second run feeds damaged records to the parser. Both random
 * sources start from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"
#include "tests/platform/proto/ParseFuzzer.h"
#include "tests/platform/proto/WireOracle.h"

namespace platform::proto::oracle {
namespace {

// Takes the file list from our registry and looks up the stock counterpart by name. A file the
// oracle lacks would show up as null, which the first test checks for.
std::vector<const pb::FileDescriptor*> schema_files(const WireOracle& oracle) {
    std::vector<const pb::FileDescriptor*> files;
    for (const FileDescriptor* file : Registry::Files())
        files.push_back(oracle.File(file->Name()));
    return files;
}

TEST(SchemaWireCompatTest, EverySchemaFileIsRegisteredAndRebuildsFromItsRecord) {
    WireOracle oracle;
    // The first error is read just when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(oracle.Errors().empty()) << oracle.Errors().front();
    std::vector<std::string> names;
    for (const pb::FileDescriptor* file : schema_files(oracle)) {
        ASSERT_NE(file, nullptr);
        names.push_back(file->name());
    }
    for (const char* expected : {"Common.proto", "BattleConfig.proto", "BattleLevel.proto", "Battle.proto",
                                 "Storage.proto", "Robot.proto"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

// Random messages of every class of every schema, our bytes read by the stock runtime and theirs
// by us, with equal text and storage forms.
TEST(SchemaWireCompatTest, RandomMessagesOfEveryClassMatchTheStockRuntime) {
    WireOracle oracle;
    RandomFiller filler(77);
    int classes = 0;
    for (const pb::FileDescriptor* file : schema_files(oracle)) {
        for (const pb::Descriptor* type : WireOracle::Classes(file)) {
            ++classes;
            for (int round = 0; round < 25; ++round) {
                const auto stock = oracle.NewStock(type);
                filler.Fill(*stock, 0);
                // An empty text means that both sides agree; otherwise it describes the
                // difference.
                const std::string failure = CompareWithOurs(*stock);
                ASSERT_TRUE(failure.empty()) << failure << "\n stock message: " << stock->ShortDebugString();
            }
        }
    }
    // Fails if the loops found too few classes, which would otherwise pass without comparing much.
    EXPECT_GE(classes, 79);
}

TEST(SchemaWireCompatTest, DamagedPlayerAndBattleRecordsNeverBreakTheParser) {
    WireOracle oracle;
    RandomFiller filler(5);
    std::vector<std::string> seeds;
    std::vector<const MessageDescriptor*> types;
    for (const char* name :
         {"Common.PlayerData", "Battle.Battle", "Battle.BattleUnit", "Common.BattleData"}) {
        const pb::Descriptor* type = oracle.Pool().FindMessageTypeByName(name);
        // Stops before the null type could be used to create a message.
        ASSERT_NE(type, nullptr) << name;
        // Four types are listed once each, against ten seeds per type, so the two lists do not run
        // in parallel.
        types.push_back(Registry::FindMessageType(name));
        for (int i = 0; i < 10; ++i) {
            const auto stock = oracle.NewStock(type);
            filler.Fill(*stock, 0);
            seeds.push_back(stock->SerializeAsString());
        }
    }
    ParseFuzzer fuzzer(seeds, types, 11);
    const std::string failure = fuzzer.Run(20000);
    EXPECT_TRUE(failure.empty()) << failure;
    // Some damaged inputs must still parse. If nearly all were refused early, the run would say
    // little about the code behind the first checks.
    EXPECT_GT(fuzzer.Accepted(), 250);
}

}  // namespace
}  // namespace platform::proto::oracle
