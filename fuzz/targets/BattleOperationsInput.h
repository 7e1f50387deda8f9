#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "platform/proto/MessageParser.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Fuzz {

// One step of a battle-operations input: an operation as the player's client would send it (a
// card bought onto a location, a merge of two locations) or any operation record at all, then
// the frames to run before the next one.
struct BattleStep {
    enum Kind : std::uint8_t { Buy, Merge, Raw, KindCount };

    std::shared_ptr<Protocol::Operation> Operation;
    std::int32_t Frames = 1;

    static BattleStep Read(FuzzInput& input) {
        BattleStep step;
        step.Operation = std::make_shared<Protocol::Operation>();
        auto& operation = *step.Operation;
        switch (input.Choose(KindCount)) {
            case Buy:
                operation.Type = Protocol::OperationType_UseCard;
                operation.CardIndex = static_cast<std::int8_t>(input.Byte());
                operation.FixedLocationType =
                    static_cast<DIDadezazev::Battle::BattleFixedLocationType>(input.Byte());
                operation.FixedLocationId = static_cast<std::int8_t>(input.Byte());
                break;
            case Merge:
                operation.Type = Protocol::OperationType_Merge;
                operation.FixedLocationType =
                    static_cast<DIDadezazev::Battle::BattleFixedLocationType>(input.Byte());
                operation.FixedLocationId = static_cast<std::int8_t>(input.Byte());
                operation.TargetFixedLocationId = static_cast<std::int8_t>(input.Byte());
                break;
            default: {
                const auto body = input.Piece();
                std::shared_ptr<Protocol::Operation> parsed;
                if (Protocol::Operation::Parser().TryParseFrom(body, parsed)) step.Operation = parsed;
                break;
            }
        }
        step.Frames = input.Byte() & 0x1F;
        return step;
    }

    // A recorded operation in the Raw form.
    static void WriteRaw(FuzzInputWriter& writer, const Protocol::Operation& operation, std::uint8_t frames) {
        writer.Byte(Raw).Piece(operation.SerializeToString()).Byte(frames);
    }
};

}  // namespace DIDadezazev::Fuzz
