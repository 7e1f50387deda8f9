#pragma once

#include "framework/sharedata/ShareData.h"

namespace DIDadezazev {

// The room shared record of the network layer; it declares no observable properties yet.
class RoomShareData : public ShareData<RoomShareData> {
protected:
    bool check_property(std::string_view, std::any&) const override { return false; }
};

}  // namespace DIDadezazev
