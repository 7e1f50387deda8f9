/*
 * Implements the lobby client's record in two parts. The observable values follow one path: a
 * setter stores, then notifies with the property's descriptor, and the base delivers on its next
 * Tick. The server clock stands apart: it has no descriptor and reports no change, so users read
 * it when they need it.
 */
#include "framework/sharedata/CommonShareData.h"

namespace DIDadezazev {

const Property<CommonShareData, CommonShareData::PlayerDataPtr> CommonShareData::PlayerDataProperty{
    "PlayerData", [](const CommonShareData& data) { return data.PlayerData(); }};
const Property<CommonShareData, std::string> CommonShareData::TokenProperty{
    "Token", [](const CommonShareData& data) { return data.Token(); }};
const Property<CommonShareData, std::string> CommonShareData::AppointAreaNameProperty{
    "AppointAreaName", [](const CommonShareData& data) { return data.AppointAreaName(); }};
const Property<CommonShareData, bool> CommonShareData::IgnoreRulerProperty{
    "IgnoreRuler", [](const CommonShareData& data) { return data.IgnoreRuler(); }};
const Property<CommonShareData, bool> CommonShareData::UseWSSProperty{
    "UseWSS", [](const CommonShareData& data) { return data.UseWSS(); }};
const Property<CommonShareData, std::int64_t> CommonShareData::LastUpdateUDPTimestampProperty{
    "LastUpdateUDPTimestamp", [](const CommonShareData& data) { return data.LastUpdateUDPTimestamp(); }};
const Property<CommonShareData, CommonShareData::LobbyConnectConfigPtr>
    CommonShareData::LobbyConnectConfigProperty{
        "LobbyConnectConfig", [](const CommonShareData& data) { return data.LobbyConnectConfig(); }};

// The argument is moved from before the notify, so the descriptor reads the member and not the
// argument. A null pointer is stored and reported like any other.
void CommonShareData::SetPlayerData(PlayerDataPtr value) {
    _player_data = std::move(value);
    NotifyPropertyChanged(PlayerDataProperty);
}

void CommonShareData::SetToken(std::string value) {
    _token = std::move(value);
    NotifyPropertyChanged(TokenProperty);
}

void CommonShareData::SetAppointAreaName(std::string value) {
    _appoint_area_name = std::move(value);
    NotifyPropertyChanged(AppointAreaNameProperty);
}

void CommonShareData::SetIgnoreRuler(bool value) {
    _ignore_ruler = value;
    NotifyPropertyChanged(IgnoreRulerProperty);
}

void CommonShareData::SetUseWSS(bool value) {
    _use_wss = value;
    NotifyPropertyChanged(UseWSSProperty);
}

// Independent of the server clock below: neither writes the other's fields.
void CommonShareData::SetLastUpdateUDPTimestamp(std::int64_t value) {
    _last_update_udp_timestamp = value;
    NotifyPropertyChanged(LastUpdateUDPTimestampProperty);
}

void CommonShareData::SetLobbyConnectConfig(LobbyConnectConfigPtr value) {
    _lobby_connect_config = std::move(value);
    NotifyPropertyChanged(LobbyConnectConfigProperty);
}

// Both parts are replaced together, or time ticked before the message would be counted twice. With
// 1000 received and ticks of 16 and 17 the clock reads 1033; receiving 1040 then gives 1040, not
// 1073. A smaller timestamp moves the clock back.
void CommonShareData::OnReceivedServerTimestamp(std::int64_t timestamp) {
    _server_timestamp = timestamp;
    _server_time_pass_millisecond = 0;
}

void CommonShareData::TickServerTimestamp(std::int64_t ms) {
    _server_time_pass_millisecond += ms;
}

// The server clock and OnScreenSizeChanged are not listed, so notifying by those names logs an
// error.
bool CommonShareData::check_property(std::string_view property_name, std::any& property_value) const {
    return read_declared_property(property_name, property_value, PlayerDataProperty, TokenProperty,
                                  AppointAreaNameProperty, IgnoreRulerProperty, UseWSSProperty,
                                  LastUpdateUDPTimestampProperty, LobbyConnectConfigProperty);
}

}  // namespace DIDadezazev
