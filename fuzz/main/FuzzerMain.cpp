// The libFuzzer entry of one target, chosen when the program is built (TARVANE_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DIDadezazev::Fuzz::FuzzTarget* target =
        DIDadezazev::Fuzz::FindFuzzTarget(TARVANE_FUZZ_TARGET);
    target->Run(data, size);
    return 0;
}
