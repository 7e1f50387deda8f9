#pragma once

#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

// What a client files of a frame-sync message from the battle server. The battle driver and the
// stand-in clients of the host's tests share it, so those tests cover the driver's own rule.
class FrameSyncReceipt {
public:
    // When the message names a server frame after the one the client status holds (P): the status
    // takes the message's frame ids, and every command of a frame after P is appended, in message
    // order, to that frame's group (created when absent); true. Commands of frames at or before P
    // are dropped. A frame after P that came earlier while the server still collected it is filed
    // a second time: the server's copy of the frame holds those commands once. Otherwise nothing
    // changes; false.
    static bool FileNewerFrames(Protocol::GameRecord& game_record,
                                Protocol::SyncFrameClientStatus& client_status,
                                const Protocol::S2C_SyncFrameCmd& s2c);
};

}  // namespace DIDadezazev::Battle
