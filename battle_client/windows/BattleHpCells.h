#pragma once

#include <memory>

#include "framework/ui/BaseUI.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

// A player's battle hit points as a row of cells in the centre windows: cell i is shown exactly
// while the hit points are above i. Keeps its template state until the first Sync.
class BattleHpCells : public BaseUI {
public:
    void Sync(const std::shared_ptr<Battle::BattlePlayer>& player);
    int ShownCells() const;
};

}  // namespace DIDadezazev
