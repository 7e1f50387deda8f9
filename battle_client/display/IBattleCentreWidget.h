#pragma once

#include <memory>

#include "schemas/Battle.msg.h"

namespace DIDadezazev {

// A battle window that the display refreshes with the units: the centre windows and the build
// controller. The display calls Sync after reconciling the units and forwards the battle's hit
// point and PVE stone hooks, so whoever syncs the display (the driver, the tutorial) refreshes
// them too.
class IBattleCentreWidget {
public:
    virtual ~IBattleCentreWidget() = default;

    virtual void Sync() = 0;
    virtual void OnRizeHpChange(const std::shared_ptr<Battle::BattlePlayer>&) {}
    virtual void OnPVEStoneChange(const std::shared_ptr<Battle::BattlePlayer>&) {}
};

}  // namespace DIDadezazev
