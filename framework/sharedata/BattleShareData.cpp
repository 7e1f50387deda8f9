/*
 * Binds each observable value of the battle record to a named descriptor and implements the
 * setters that report changes. A setter stores the value and passes its descriptor to the base,
 * which reads the value back and queues it; listeners hear of it at the record's next Tick. The
 * same descriptors answer lookups by name through check_property.
 */
#include "framework/sharedata/BattleShareData.h"

namespace DIDadezazev {

// The lambda captures nothing, so it converts to the plain function pointer Read. It returns a
// copy, so a queued change of a shared_ptr property keeps its object alive until that change is
// delivered or replaced.
const Property<BattleShareData, BattleShareData::BattleAddressPtr> BattleShareData::BattleUDPAddressProperty{
    "BattleUDPAddress", [](const BattleShareData& data) { return data.BattleUDPAddress(); }};
const Property<BattleShareData, std::int32_t> BattleShareData::BattlePlayerIDProperty{
    "BattlePlayerID", [](const BattleShareData& data) { return data.BattlePlayerID(); }};
const Property<BattleShareData, Common::BattleCamp> BattleShareData::BattlePlayerCampProperty{
    "BattlePlayerCamp", [](const BattleShareData& data) { return data.BattlePlayerCamp(); }};
const Property<BattleShareData, BattleShareData::BattleContextPtr> BattleShareData::BattleContextProperty{
    "BattleContext", [](const BattleShareData& data) { return data.BattleContext(); }};
const Property<BattleShareData, std::int32_t> BattleShareData::BattleRoomIDProperty{
    "BattleRoomID", [](const BattleShareData& data) { return data.BattleRoomID(); }};
const Property<BattleShareData, BattleShareData::RewardListPtr> BattleShareData::BattleRewardProperty{
    "BattleReward", [](const BattleShareData& data) { return data.BattleReward(); }};
const Property<BattleShareData, BattleShareData::ConnectionPtr> BattleShareData::BattleConnectionProperty{
    "BattleConnection", [](const BattleShareData& data) { return data.BattleConnection(); }};
const Property<BattleShareData, BattleShareData::BattleResultPtr> BattleShareData::BattleResultProperty{
    "BattleResult", [](const BattleShareData& data) { return data.BattleResult(); }};

void BattleShareData::SetBattleUDPAddress(BattleAddressPtr value) {
    _battle_udp_address = std::move(value);
    NotifyPropertyChanged(BattleUDPAddressProperty);
}

// Storing must come first, because NotifyPropertyChanged reads the property at once. Setting 7 and
// then 9 before one Tick leaves a single queued entry holding 9, so listeners are called once,
// with 9.
void BattleShareData::SetBattlePlayerID(std::int32_t value) {
    _battle_player_id = value;
    NotifyPropertyChanged(BattlePlayerIDProperty);
}

void BattleShareData::SetBattlePlayerCamp(Common::BattleCamp value) {
    _battle_player_camp = value;
    NotifyPropertyChanged(BattlePlayerCampProperty);
}

void BattleShareData::SetBattleContext(BattleContextPtr value) {
    _battle_context = std::move(value);
    NotifyPropertyChanged(BattleContextProperty);
}

void BattleShareData::SetBattleRoomID(std::int32_t value) {
    _battle_room_id = value;
    NotifyPropertyChanged(BattleRoomIDProperty);
}

void BattleShareData::SetBattleReward(RewardListPtr value) {
    _battle_reward = std::move(value);
    NotifyPropertyChanged(BattleRewardProperty);
}

void BattleShareData::SetBattleConnection(ConnectionPtr value) {
    _battle_connection = std::move(value);
    NotifyPropertyChanged(BattleConnectionProperty);
}

void BattleShareData::SetBattleResult(BattleResultPtr value) {
    _battle_result = std::move(value);
    NotifyPropertyChanged(BattleResultProperty);
}

// Compares names in the order given and stops at the first match; with no match, property_value is
// left alone and false makes the by-name notify log an error. A descriptor left out of this list
// would still work through its setter, but not by name.
bool BattleShareData::check_property(std::string_view property_name, std::any& property_value) const {
    return read_declared_property(property_name, property_value, BattleUDPAddressProperty,
                                  BattlePlayerIDProperty, BattlePlayerCampProperty, BattleContextProperty,
                                  BattleRoomIDProperty, BattleRewardProperty, BattleConnectionProperty,
                                  BattleResultProperty);
}

}  // namespace DIDadezazev
