#pragma once

namespace DIDadezazev::Fuzz {

// Faults the targets reach on today's rules whose mends are under way elsewhere. While one is
// pending, the targets step around it (and say so in the check's name) so the rest stays fuzzed;
// each flag goes, with the code that reads it, once its mend is in.
struct PendingMends {
    // B2L_/L2B_ messages are taken from a client's dispatcher, and a forged result is settled.
    static constexpr bool ServerMessagesFromClients = true;
    // A PVE exit may report negative drops, which are granted.
    static constexpr bool NegativePveDrops = true;
    // A login with an empty device id is served.
    static constexpr bool EmptyUuidLogin = true;
    // A saved player row without its player record crashes the login.
    static constexpr bool RowWithoutPlayerData = true;
};

}  // namespace DIDadezazev::Fuzz
