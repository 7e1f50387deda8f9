/*
 * Defines the property descriptors and by-name lookup for two records, NetShareData and
 * RoomShareData. SetUDPPort stores the port before notifying, because the base reads it back at
 * once through the descriptor; listeners are called at the record's next Tick.
 */
#include "framework/sharedata/NetShareData.h"

#include "framework/sharedata/RoomShareData.h"

namespace DIDadezazev {

const Property<NetShareData, std::string> NetShareData::IPProperty{
    "IP", [](const NetShareData& data) { return data.IP(); }};
const Property<NetShareData, std::int32_t> NetShareData::UDPPortProperty{
    "UDPPort", [](const NetShareData& data) { return data.UDPPort(); }};
const Property<NetShareData, std::int32_t> NetShareData::WebSocketPortProperty{
    "WebSocketPort", [](const NetShareData& data) { return data.WebSocketPort(); }};

void NetShareData::SetUDPPort(std::int32_t value) {
    _udp_port = value;
    NotifyPropertyChanged(UDPPortProperty);
}

bool NetShareData::check_property(std::string_view property_name, std::any& property_value) const {
    return read_declared_property(property_name, property_value, IPProperty, UDPPortProperty,
                                  WebSocketPortProperty);
}

const Property<RoomShareData, RoomShareData::PlayerList> RoomShareData::RoomPlayerListProperty{
    "RoomPlayerList", [](const RoomShareData& data) { return data.RoomPlayerList(); }};

// The room record has one name to answer, so any other name returns false and leaves
// property_value untouched.
bool RoomShareData::check_property(std::string_view property_name, std::any& property_value) const {
    return read_declared_property(property_name, property_value, RoomPlayerListProperty);
}

}  // namespace DIDadezazev
