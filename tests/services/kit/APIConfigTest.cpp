#include <gtest/gtest.h>

#include <stdexcept>

#include "services/kit/APIConfig.h"

namespace {

using DIDadezazev::APIConfig;

TEST(APIConfig, FindsRowsByTheirExactTypeName) {
    const auto* events = APIConfig::Find("CSendEvents");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->uri, "/bi");
    EXPECT_EQ(events->method, "POST");
    EXPECT_EQ(events->timeout, 10);
    EXPECT_TRUE(events->gzip);
    EXPECT_TRUE(events->ignoreAuth);
    for (const char* missing :
         {"csendevents", "CSENDEVENTS", "OstrelSDK.Network.API.Protocol.CSendEvents", ""})
        EXPECT_EQ(APIConfig::Find(missing), nullptr) << missing;
    EXPECT_EQ(APIConfig::APIEntries().size(), 42u);
}

TEST(APIConfig, RowsSharingAPathDifferByMethod) {
    EXPECT_EQ(APIConfig::Find("CGetProfile")->method, "GET");
    EXPECT_EQ(APIConfig::Find("CCreateProfile")->method, "POST");
    EXPECT_EQ(APIConfig::Find("CUpdateProfile")->method, "PUT");
    EXPECT_EQ(APIConfig::Find("CUpdateProfile")->uri, "/api/profile");
    EXPECT_EQ(APIConfig::Find("CGetConfig")->scheme, "http");
    EXPECT_EQ(APIConfig::Find("CGetTestGroups")->timeout, 60);
}

TEST(APIConfig, LoadingTheBuiltInRowsTwiceIsRefused) {
    std::unordered_map<std::string, DIDadezazev::APIEntry> entries;
    APIConfig::Load(entries);
    EXPECT_THROW(APIConfig::Load(entries), std::logic_error);
}

}  // namespace
