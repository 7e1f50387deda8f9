#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace DIDadezazev::Fuzz {

// One fuzz target: runs one input and reports broken invariants through Check (FuzzCheck.h).
// The same functions run under libFuzzer (fuzz/main) and in the regression tests, which replay
// the inputs kept under tests/fixtures/fuzz/<name>/.
struct FuzzTarget {
    const char* Name;
    void (*Run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// Every message class, picked by the first byte: parse, write, parse again, compare.
void RunMessageRoundTrip(const std::uint8_t* data, std::size_t size);
// Frames (2-byte id, body) into the client's receive path and dispatcher.
void RunFrameReceiver(const std::uint8_t* data, std::size_t size);
// The preferences store, the "Storage" document, the analytics queue and the configuration tables.
void RunSavedDocuments(const std::uint8_t* data, std::size_t size);
// A logged-in player's decoded requests into the in-process host, invariants after each step.
void RunHostSession(const std::uint8_t* data, std::size_t size);
// Battle operations into a running PVP room and a PVE battle.
void RunBattleOperations(const std::uint8_t* data, std::size_t size);

}  // namespace DIDadezazev::Fuzz
