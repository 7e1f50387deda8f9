#pragma once

#include <memory>
#include <vector>

#include "framework/sharedata/ShareData.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// The players of a room, read through its property; nothing fills it in this client.
class RoomShareData : public ShareData<RoomShareData> {
public:
    using PlayerList = std::vector<std::shared_ptr<Common::PlayerData>>;

    static const Property<RoomShareData, PlayerList> RoomPlayerListProperty;

    const PlayerList& RoomPlayerList() const { return _room_player_list; }

protected:
    bool check_property(std::string_view property_name, std::any& property_value) const override;

private:
    PlayerList _room_player_list;
};

}  // namespace DIDadezazev
