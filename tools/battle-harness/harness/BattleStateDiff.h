#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace DIDadezazev::Battle {
class BattleContext;
}

namespace DIDadezazev::BattleHarness {

// The text form of a battle state as the hash sees it: the battle's JSON form and the record's
// frame counter and random positions.
std::string StateText(const Battle::BattleContext& context);

// The fields in which two state texts differ, one line each ("/path: left -> right"), in the
// order of the left text and then the fields only the right one has; at most max_lines lines
// (a last line tells how many more).
std::vector<std::string> DiffStateTexts(const std::string& left, const std::string& right,
                                        std::size_t max_lines = 40);

}  // namespace DIDadezazev::BattleHarness
