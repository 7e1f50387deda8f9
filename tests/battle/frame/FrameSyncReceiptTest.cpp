#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/frame/FrameSyncReceipt.h"

namespace DIDadezazev::Battle {
namespace {

using Filed = std::vector<std::pair<std::int32_t, std::size_t>>;

Filed filed(const Protocol::GameRecord& record) {
    Filed list;
    for (const auto& [frame, group] : record.FrameCmdGroupDict)
        list.emplace_back(frame, group->CmdList.size());
    return list;
}

// Commands of frames at or below the server frame the client holds are skipped: frames 5, 4 and 3
// (newest first) reach a client holding frame 4, and only frame 5 is filed; the same message
// again files nothing.
TEST(FrameSyncReceipt, OnlyCommandsOfFramesAfterTheHeldServerFrameAreFiled) {
    Protocol::GameRecord record;
    Protocol::SyncFrameClientStatus status;
    status.ServerFrameId = 4;
    status.ClientFrameId = 2;
    Protocol::S2C_SyncFrameCmd s2c;
    s2c.ServerFrameId = 5;
    s2c.ReceiveClientFrameId = 3;
    for (const std::int32_t frame : {5, 4, 3}) {
        auto cmd = std::make_shared<Protocol::FrameCmd>();
        cmd->FrameId = frame;
        cmd->PlayerId = 1;
        s2c.CmdList.Add(cmd);
    }
    EXPECT_TRUE(FrameSyncReceipt::FileNewerFrames(record, status, s2c));
    EXPECT_EQ(filed(record), (Filed{{5, 1}}));
    EXPECT_EQ(status.ServerFrameId, 5);
    EXPECT_EQ(status.ClientFrameId, 3);
    EXPECT_FALSE(FrameSyncReceipt::FileNewerFrames(record, status, s2c));
    EXPECT_EQ(filed(record), (Filed{{5, 1}}));
}

}  // namespace
}  // namespace DIDadezazev::Battle
