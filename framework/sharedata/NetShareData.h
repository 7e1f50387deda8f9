#pragma once

#include "framework/sharedata/ShareData.h"

namespace DIDadezazev {

// The network layer's shared record; it declares no observable properties yet.
class NetShareData : public ShareData<NetShareData> {
protected:
    bool check_property(std::string_view, std::any&) const override { return false; }
};

}  // namespace DIDadezazev
