#pragma once

#include <memory>
#include <vector>

#include "battle_client/view/FollowUI.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

// A player's battle hit points as a row of cells: cell i is shown exactly while the hit points
// are above i. Keeps its template state until the first Sync.
class BattleRizeHpDisplay : public FollowUI {
public:
    void Sync(const std::shared_ptr<Battle::BattlePlayer>& player);
    const std::vector<platform::engine::Handle<platform::engine::GameObject>>& CellList() const {
        return _cell_list;
    }

protected:
    void on_create() override;

private:
    std::vector<platform::engine::Handle<platform::engine::GameObject>> _cell_list;
};

}  // namespace DIDadezazev
