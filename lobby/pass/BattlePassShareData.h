#pragma once

#include <any>
#include <string_view>

#include "framework/sharedata/ShareData.h"

namespace DIDadezazev {

// A shared-record type with no properties: the pass views read the pass from the player record.
class BattlePassShareData : public ShareData<BattlePassShareData> {
protected:
    bool check_property(std::string_view, std::any&) const override { return false; }
};

}  // namespace DIDadezazev
