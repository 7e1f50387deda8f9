/*
 * Runs the two protocol implementations against each other on the fixture schemas, each test with
 * a WireOracle of its own. After the check that the embedded descriptors load, random messages go
 * through CompareWithOurs, and a byte string made by hand covers the repeated map key, which the
 * random filler avoids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"
#include "fixtures/proto/FixtureImport.msg.h"
#include "tests/platform/proto/WireOracle.h"

namespace platform::proto::oracle {
namespace {

TEST(WireCompatTest, SerializedDescriptorsRebuildTheSchemaFiles) {
    WireOracle oracle;
    EXPECT_TRUE(oracle.Errors().empty()) << oracle.Errors().front();
    const pb::FileDescriptor* file = oracle.File("Fixture.proto");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->message_type(5)->full_name(), "Fixture.Outer");
    EXPECT_EQ(file->options().csharp_namespace(), "platform.proto.fixture");
}

// Random messages of every class, our bytes read by the stock runtime and theirs by us.
TEST(WireCompatTest, RandomMessagesOfEveryClassMatchTheStockRuntime) {
    WireOracle oracle;
    // One filler serves all classes, and its seed is fixed so that a failing message turns up
    // again on the next run.
    RandomFiller filler(20240607);
    for (const char* name : {"Fixture.proto", "FixtureImport.proto"}) {
        const pb::FileDescriptor* file = oracle.File(name);
        ASSERT_NE(file, nullptr) << name;
        for (const pb::Descriptor* type : WireOracle::Classes(file)) {
            for (int round = 0; round < 60; ++round) {
                const auto stock = oracle.NewStock(type);
                filler.Fill(*stock, 0);
                const std::string failure = CompareWithOurs(*stock);
                ASSERT_TRUE(failure.empty()) << failure << "\n stock message: " << stock->ShortDebugString();
            }
        }
    }
}

TEST(WireCompatTest, StockBytesWithRepeatedMapKeysReadAsTheStockRuntimeReadsThem) {
    WireOracle oracle;
    const pb::Descriptor* type = oracle.Pool().FindMessageTypeByName("Fixture.Maps");
    ASSERT_NE(type, nullptr);
    // int_int entries 3:30, 1:10, 3:33.
    const std::string bytes("\x0a\x04\x08\x03\x10\x1e\x0a\x04\x08\x01\x10\x0a\x0a\x04\x08\x03\x10\x21", 18);
    const auto stock = oracle.NewStock(type);
    ASSERT_TRUE(stock->ParseFromString(bytes));
    ::platform::proto::fixture::Maps ours;
    ASSERT_TRUE(ours.TryMergeFrom(bytes));
    const auto stock_text = nlohmann::json::parse(WireOracle::StockJson(*stock));
    EXPECT_TRUE(JsonTextEquals(stock_text, nlohmann::json::parse(ours.ToString())))
        << ours.ToString() << " / " << stock_text.dump();
    // The text comparison ignores the order of keys, so it is checked here: the second entry for 3
    // replaces the value 30 by 33, but the key keeps its first place, before 1.
    EXPECT_EQ(ours.IntInt.Keys(), (std::vector<std::int32_t>{3, 1}));
}

}  // namespace
}  // namespace platform::proto::oracle
