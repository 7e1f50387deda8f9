#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/sharedata/Event.h"
#include "framework/sharedata/ShareData.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// The lobby WebSocket settings; defined by the network layer.
class WebSocketConnectConfig;

// The lobby client's shared record: the player's record as the lobby server last sent it, the
// login token, the connection settings of the current login, two matchmaking switches, the time of
// the last UDP check, the screen-size callback and the estimate of the server clock. Every setter
// notifies, also when the value is unchanged.
class CommonShareData : public ShareData<CommonShareData> {
public:
    using PlayerDataPtr = std::shared_ptr<Common::PlayerData>;
    using LobbyConnectConfigPtr = std::shared_ptr<WebSocketConnectConfig>;

    static const Property<CommonShareData, PlayerDataPtr> PlayerDataProperty;
    static const Property<CommonShareData, std::string> TokenProperty;
    static const Property<CommonShareData, std::string> AppointAreaNameProperty;
    static const Property<CommonShareData, bool> IgnoreRulerProperty;
    static const Property<CommonShareData, bool> UseWSSProperty;
    static const Property<CommonShareData, std::int64_t> LastUpdateUDPTimestampProperty;
    static const Property<CommonShareData, LobbyConnectConfigPtr> LobbyConnectConfigProperty;

    const PlayerDataPtr& PlayerData() const { return _player_data; }
    void SetPlayerData(PlayerDataPtr value);
    const std::string& Token() const { return _token; }
    void SetToken(std::string value);
    const std::string& AppointAreaName() const { return _appoint_area_name; }
    void SetAppointAreaName(std::string value);
    bool IgnoreRuler() const { return _ignore_ruler; }
    void SetIgnoreRuler(bool value);
    bool UseWSS() const { return _use_wss; }
    void SetUseWSS(bool value);
    std::int64_t LastUpdateUDPTimestamp() const { return _last_update_udp_timestamp; }
    void SetLastUpdateUDPTimestamp(std::int64_t value);
    const LobbyConnectConfigPtr& LobbyConnectConfig() const { return _lobby_connect_config; }
    void SetLobbyConnectConfig(LobbyConnectConfigPtr value);

    // Raised by the root behaviour whenever it adapts the camera (screen width and height, pixels).
    Event<float, float> OnScreenSizeChanged;

    // The server clock: the last server time received plus the milliseconds ticked since.
    void OnReceivedServerTimestamp(std::int64_t timestamp);
    void TickServerTimestamp(std::int64_t ms);
    std::int64_t GetServerTimestamp() const { return _server_timestamp + _server_time_pass_millisecond; }

protected:
    bool check_property(std::string_view property_name, std::any& property_value) const override;

private:
    PlayerDataPtr _player_data;
    std::string _token;
    std::string _appoint_area_name;
    bool _ignore_ruler = false;
    bool _use_wss = false;
    std::int64_t _last_update_udp_timestamp = 0;
    LobbyConnectConfigPtr _lobby_connect_config;
    std::int64_t _server_timestamp = 0;
    std::int64_t _server_time_pass_millisecond = 0;
};

}  // namespace DIDadezazev
