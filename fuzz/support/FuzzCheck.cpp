/*
 * Sends a broken invariant to the one process-wide handler or, while none is installed, to stderr
 * and an abort.
 */
#include "fuzz/support/FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace DIDadezazev::Fuzz {

namespace {
FailureHandler& handler() {
    static FailureHandler installed;
    return installed;
}
}  // namespace

void SetFailureHandler(FailureHandler handler_to_install) {
    handler() = std::move(handler_to_install);
}

bool Check(bool holds, std::string_view invariant, const std::string& detail) {
    if (holds) return true;
    if (handler()) {
        handler()(invariant, detail);
        return false;
    }
    // A string_view need not end in a zero byte, so its size is passed as the precision.
    std::fprintf(stderr, "fuzz invariant broken: %.*s\n%s\n", static_cast<int>(invariant.size()),
                 invariant.data(), detail.c_str());
    std::abort();
}

}  // namespace DIDadezazev::Fuzz
