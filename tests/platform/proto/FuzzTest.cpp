/*
 * Serializes random messages of two fixture schemas and passes when ParseFuzzer finds no
 * inconsistency in damaged copies of them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"
#include "fixtures/proto/FixtureImport.msg.h"
#include "tests/platform/proto/ParseFuzzer.h"
#include "tests/platform/proto/WireOracle.h"

namespace platform::proto::oracle {
namespace {

TEST(FuzzTest, DamagedInputsNeverBreakTheParser) {
    WireOracle oracle;
    RandomFiller filler(99);
    std::vector<std::string> seeds;
    std::vector<const MessageDescriptor*> types;
    for (const char* name : {"Fixture.proto", "FixtureImport.proto"}) {
        for (const pb::Descriptor* type : WireOracle::Classes(oracle.File(name))) {
            types.push_back(Registry::FindMessageType(type->full_name()));
            for (int i = 0; i < 8; ++i) {
                const auto stock = oracle.NewStock(type);
                filler.Fill(*stock, 0);
                seeds.push_back(stock->SerializeAsString());
            }
        }
    }
    // Bytes and classes are drawn independently, so input made from one class is often parsed as
    // another.
    ParseFuzzer fuzzer(seeds, types, 7);
    const std::string failure = fuzzer.Run(40000);
    EXPECT_TRUE(failure.empty()) << failure;
    // 40000 inputs must give more than 4000 accepted parses, over one in ten, or the checks behind
    // a successful parse hardly ran.
    EXPECT_GT(fuzzer.Accepted(), 4000);
}

}  // namespace
}  // namespace platform::proto::oracle
