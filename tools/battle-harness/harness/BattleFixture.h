#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::BattleHarness {

// One recorded operation: the frame it is applied in, the issuing battle player and the operation.
struct RecordedOperation {
    std::int32_t FrameId = 0;
    std::int32_t PlayerId = 0;
    Protocol::Operation Operation;
};

// A battle that the harness can rebuild and check: the level and seed it is created from, the
// operations by frame in their applied order, and the state hash after every frame (index i =
// after frame i). The text form is one item a line ("level 1", "op ...", "hash 12 0123abcd..."),
// small and readable in a diff.
struct BattleFixture {
    std::int32_t LevelId = 0;
    std::int32_t Seed = 0;
    std::int32_t FrameLimit = 0;
    std::int32_t FinalStatus = 0;
    std::vector<RecordedOperation> Operations;
    std::vector<std::uint64_t> Hashes;

    // The operations of a game record, in the order its frames and commands apply them.
    static std::vector<RecordedOperation> OperationsOf(const Protocol::GameRecord& record);
    // Files the operations into the record, one group per frame, as the frames would file them.
    void FileInto(Protocol::GameRecord& record) const;

    std::string ToText() const;
    static bool TryParse(const std::string& text, BattleFixture& fixture, std::string& error);
    static bool TryRead(const std::string& path, BattleFixture& fixture, std::string& error);
    bool TryWrite(const std::string& path, std::string& error) const;
};

std::string HashText(std::uint64_t hash);

}  // namespace DIDadezazev::BattleHarness
