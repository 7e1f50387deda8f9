/*
 * Holds the state of the current battle as an observable record: ids and camp by value, larger
 * objects through shared_ptr. Users read through the getters, write through the setters and
 * subscribe with the static descriptors, while the ListenableData base queues changes and hands
 * them out on Tick. Changing an object behind one of the pointers reports nothing by itself; a
 * setter or a notify call has to follow.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/sharedata/ShareData.h"
#include "schemas/Common.msg.h"
#include "schemas/Server.msg.h"

namespace DIDadezazev {

// Defined by the layers that own them: the battle's run-time wrapper, the battle server's
// WebSocket and the lobby's battle result message.
namespace Battle {
// A forward declaration is enough here: a shared_ptr can be stored, copied and released with an
// incomplete type, since its deleter is fixed where the object is first handed to a shared_ptr.
class BattleContext;
}
namespace Protocol {
class S2C_OnBattleResult;
}
class WebSocketConnection;

// Which battle the client is in and who the local player is in it. A new record holds null
// references, 0 and BattleCamp_Camp_None; every setter notifies, also when the value is unchanged.
class BattleShareData : public ShareData<BattleShareData> {
public:
    using BattleAddressPtr = std::shared_ptr<DIDadezazev::BattleAddress>;
    using BattleContextPtr = std::shared_ptr<Battle::BattleContext>;
    using RewardListPtr = std::shared_ptr<std::vector<std::shared_ptr<Common::RewardData>>>;
    using ConnectionPtr = std::shared_ptr<WebSocketConnection>;
    using BattleResultPtr = std::shared_ptr<Protocol::S2C_OnBattleResult>;

    // Names must differ within the record, since listener lists and queued changes are keyed by
    // Name alone.
    static const Property<BattleShareData, BattleAddressPtr> BattleUDPAddressProperty;
    static const Property<BattleShareData, std::int32_t> BattlePlayerIDProperty;
    static const Property<BattleShareData, Common::BattleCamp> BattlePlayerCampProperty;
    static const Property<BattleShareData, BattleContextPtr> BattleContextProperty;
    static const Property<BattleShareData, std::int32_t> BattleRoomIDProperty;
    static const Property<BattleShareData, RewardListPtr> BattleRewardProperty;
    static const Property<BattleShareData, ConnectionPtr> BattleConnectionProperty;
    static const Property<BattleShareData, BattleResultPtr> BattleResultProperty;

    // Getters that return a reference expose the member itself, so a kept reference shows the new
    // value after the next Set call; copy the shared_ptr to hold on to the present object.
    const BattleAddressPtr& BattleUDPAddress() const { return _battle_udp_address; }
    void SetBattleUDPAddress(BattleAddressPtr value);
    std::int32_t BattlePlayerID() const { return _battle_player_id; }
    void SetBattlePlayerID(std::int32_t value);
    Common::BattleCamp BattlePlayerCamp() const { return _battle_player_camp; }
    void SetBattlePlayerCamp(Common::BattleCamp value);
    const BattleContextPtr& BattleContext() const { return _battle_context; }
    void SetBattleContext(BattleContextPtr value);
    std::int32_t BattleRoomID() const { return _battle_room_id; }
    void SetBattleRoomID(std::int32_t value);
    const RewardListPtr& BattleReward() const { return _battle_reward; }
    void SetBattleReward(RewardListPtr value);
    const ConnectionPtr& BattleConnection() const { return _battle_connection; }
    void SetBattleConnection(ConnectionPtr value);
    const BattleResultPtr& BattleResult() const { return _battle_result; }
    void SetBattleResult(BattleResultPtr value);

protected:
    bool check_property(std::string_view property_name, std::any& property_value) const override;

private:
    // Written only by the setters; assigning a field directly would leave its listeners
    // uninformed.
    BattleAddressPtr _battle_udp_address;
    std::int32_t _battle_player_id = 0;
    Common::BattleCamp _battle_player_camp = Common::BattleCamp_Camp_None;
    BattleContextPtr _battle_context;
    std::int32_t _battle_room_id = 0;
    RewardListPtr _battle_reward;
    ConnectionPtr _battle_connection;
    BattleResultPtr _battle_result;
};

}  // namespace DIDadezazev
