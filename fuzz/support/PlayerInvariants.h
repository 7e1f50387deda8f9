#pragma once

#include <string>

#include "framework/config/IConfigSource.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {
class FakeServerDataBaseStorage;
}

namespace DIDadezazev::Fuzz {

// What every request must leave true of a player's record: no currency, count or counter below
// zero, no card above its last level, no more prepare groups or cells than the tables allow, the
// active group one of them, and every filled cell holding a card the player owns, of the cell's
// card type.
// Over tables a damaged file changed (which may contradict themselves) only what holds whatever the
// tables say is checked: nothing below zero, and cells holding owned cards.
enum class TableLimits { Checked, Unchecked };
void CheckPlayerRecord(const Common::PlayerData& player, const IConfigSource& config,
                       TableLimits limits = TableLimits::Checked);

// The player table written as the storage document and read back gives the same table.
void CheckTableRoundTrip(const FakeServerDataBaseStorage& table);

}  // namespace DIDadezazev::Fuzz
