/*
 * Builds each debug message from the data held in CommonShareData, sends it through the
 * ProtocolManager and applies the answer in a callback. The local helpers carry the common path:
 * common_data finds the share data, send dispatches, on_reply guards the change and then announces
 * it, and toast reports it. A request whose data is absent returns early and sends nothing.
 * SetTimestamp changes the clock and not the player record, so it brings its own reply handler.
 */
#include "devtools/panel/DebugPanelRequests.h"

#include <cctype>
#include <charconv>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/root/BaseNetManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/Utils.h"
#include "net/ProtocolManager.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "schemas/Debug.msg.h"

namespace DIDadezazev {

namespace {

using PlayerPtr = std::shared_ptr<Common::PlayerData>;

// Serves both integer widths. from_chars reports a number that does not fit T as an error, so
// "3000000000" fails as 32 bits and parses as 64.
template <class T>
bool try_parse(const std::string& text, T& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (begin < end && text[begin] == '+') ++begin;  // from_chars takes '-' only
    if (begin == end) return false;
    T parsed = 0;
    const auto result = std::from_chars(text.data() + begin, text.data() + end, parsed);
    // A stop before the end means trailing characters: "12a" halts at 'a' and is refused, and
    // value keeps what it held.
    if (result.ec != std::errc() || result.ptr != text.data() + end) return false;
    value = parsed;
    return true;
}

// Null when the framework has no net manager; send turns that into false.
ProtocolManager* dispatcher(Framework& framework) {
    BaseNetManager* net = framework.NetManager();
    return net != nullptr ? net->ProtocolManager() : nullptr;
}

std::shared_ptr<CommonShareData> common_data(Framework& framework) {
    return framework.ShareDataManager() ? framework.ShareDataManager()->Data<CommonShareData>() : nullptr;
}

// Replies come after the request returns: the framework, which outlives the panel, is kept by pointer.
void toast(Framework* framework, const std::string& text) {
    if (framework != nullptr)
        if (UIManager* ui = framework->UIManager()) ui->AddCommonMessage(text);
}

// Runs apply on the record that was current when the request left, while it still is the current
// one, and only for a successful reply.
template <class TReply>
std::function<void(const std::shared_ptr<TReply>&)> on_reply(
    const std::shared_ptr<CommonShareData>& common, const PlayerPtr& sent_for,
    std::function<void(Common::PlayerData&, const TReply&)> apply) {
    // Weak captures keep a pending reply from prolonging the life of the share data or of a
    // replaced record.
    return [weak_common = std::weak_ptr<CommonShareData>(common),
            weak_player = std::weak_ptr<Common::PlayerData>(sent_for),
            apply = std::move(apply)](const std::shared_ptr<TReply>& reply) {
        const auto live_common = weak_common.lock();
        const auto player = weak_player.lock();
        // The records are compared by pointer, not by content: an old record that something else
        // still holds alive fails this test once another has taken its place.
        if (!reply || reply->Result != Common::Result_Success || !live_common || !player ||
            live_common->PlayerData() != player)
            return;
        // The change comes before the notification, so listeners read the updated record.
        apply(*player, *reply);
        live_common->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
    };
}

// False means that nothing was dispatched and neither callback will run. TReply has to be the
// message type that answers the request.
template <class TReply>
bool send(Framework& framework, const std::shared_ptr<platform::proto::Message>& request,
          std::function<void(const std::shared_ptr<TReply>&)> on_success,
          std::function<void()> on_failed = {}) {
    ProtocolManager* protocol = dispatcher(framework);
    if (protocol == nullptr) return false;
    protocol->Send<TReply>(request, std::move(on_success), std::move(on_failed));
    return true;
}

}  // namespace

bool DebugPanelRequests::TryParseInt32(const std::string& text, std::int32_t& value) {
    return try_parse(text, value);
}

bool DebugPanelRequests::TryParseInt64(const std::string& text, std::int64_t& value) {
    return try_parse(text, value);
}

std::shared_ptr<Common::ResourceData> DebugPanelRequests::MakeResourceEntry(const Common::PlayerData& player,
                                                                            std::int32_t resource_id,
                                                                            std::int32_t count,
                                                                            const IConfigSource& config) {
    // The upgrade rule reads the player; it works on a copy so the client's record stays as it is.
    auto scratch = player.Clone();
    // A resource the player does not have yet gets its new entry in the clone's dictionary, not in
    // the real one.
    auto entry = Progression::CommonExtension::EnsureGetValue(scratch->ResourceDict, resource_id);
    entry->Count = count;
    const auto row = config.Config<TarvaneResourceConfig>(resource_id);
    // A count of zero or less, or an id without a config row, skips the card rules and the entry
    // goes out with the plain count.
    if (count > 0 && row) {
        const bool card =
            row->Type == Common::ResourceType_Producer || row->Type == Common::ResourceType_Tower;
        if (!entry->Unlock && card) {
            entry->Unlock = true;
            // One copy pays for the unlock: a count of 10 on a locked card leaves 9 for
            // CheckAutoUpgrade, while an unlocked card brings all 10.
            entry->Count -= 1;
            entry->Level = row->BaseLevel;
        }
        Progression::CommonExtension::CheckAutoUpgrade(*scratch, *entry, *row, config);
    }
    return entry;
}

void DebugPanelRequests::SetResource(Framework& framework, std::int32_t resource_id, std::int32_t count) {
    const auto common = common_data(framework);
    const PlayerPtr player = common ? common->PlayerData() : nullptr;
    // The config tables are needed to build the entry, so this request also requires the
    // ConfigManager.
    if (!player || framework.ConfigManager() == nullptr) return;
    auto c2s = std::make_shared<Protocol::C2S_DebugResource>();
    c2s->ResourceDict.Set(
        resource_id, MakeResourceEntry(*player, resource_id, count, framework.ConfigManager()->Tables()));
    send<Protocol::S2C_DebugResource>(
        framework, c2s,
        on_reply<Protocol::S2C_DebugResource>(
            common, player,
            [resource_id, count, fw = &framework](Common::PlayerData& p,
                                                  const Protocol::S2C_DebugResource& s2c) {
                // The record takes the entries the server returned, not the one proposed above;
                // the toast shows the count that was asked for.
                Progression::CommonExtension::Sync(p.ResourceDict, s2c.ResourceDict);
                toast(fw, platform::text::Format("SetResource Success: {0}=>{1}", resource_id, count));
            }));
}

void DebugPanelRequests::SetBpCoin(Framework& framework, std::int32_t count) {
    const auto common = common_data(framework);
    const PlayerPtr player = common ? common->PlayerData() : nullptr;
    if (!player) return;
    // Read before sending, because the reply overwrites it and the toast shows both values.
    // Missing battle pass data counts as 0.
    const std::int32_t old = player->BattlePassData ? player->BattlePassData->BpCoin : 0;
    auto c2s = std::make_shared<Protocol::C2S_DebugEarnMedal>();
    c2s->Count = count;
    send<Protocol::S2C_DebugEarnMedal>(
        framework, c2s,
        on_reply<Protocol::S2C_DebugEarnMedal>(
            common, player,
            [old, count, fw = &framework](Common::PlayerData& p, const Protocol::S2C_DebugEarnMedal& s2c) {
                // The player may have no battle pass data so far; it is created before the lines
                // below write into it.
                if (!p.BattlePassData) p.BattlePassData = std::make_shared<Common::BattlePassData>();
                p.BattlePassData->BpCoin = s2c.BpCoin;
                Progression::CommonExtension::Sync(p.BattlePassData->RewardDict, s2c.RewardDict);
                toast(fw, platform::text::Format("SetResource Success: {0}=>{1}", old, count));
            }));
}

void DebugPanelRequests::SetMedalCount(Framework& framework, std::int32_t count) {
    const auto common = common_data(framework);
    const PlayerPtr player = common ? common->PlayerData() : nullptr;
    if (!player) return;
    const std::int32_t old = player->BattleData ? player->BattleData->MedalCount : 0;
    auto c2s = std::make_shared<Protocol::C2S_DebugMedal>();
    c2s->Count = count;
    send<Protocol::S2C_DebugMedal>(
        framework, c2s,
        on_reply<Protocol::S2C_DebugMedal>(
            common, player,
            [old, count, fw = &framework](Common::PlayerData& p, const Protocol::S2C_DebugMedal& s2c) {
                if (!p.BattleData) p.BattleData = std::make_shared<Common::BattleData>();
                // The reply is read for the maximum alone; the current count is the requested one,
                // stored once the server has reported success.
                p.BattleData->MedalCount = count;
                p.BattleData->MaxMedalCount = s2c.MaxCount;
                toast(fw, platform::text::Format("SetResource Success: {0}=>{1}", old, count));
            }));
}

void DebugPanelRequests::SetPvpPveTimes(Framework& framework, std::int32_t pvp_times,
                                        std::int32_t pve_times) {
    const auto common = common_data(framework);
    const PlayerPtr player = common ? common->PlayerData() : nullptr;
    if (!player) return;
    auto c2s = std::make_shared<Protocol::C2S_DebugPvpPveTimes>();
    c2s->PvpTimes = pvp_times;
    c2s->PveTimes = pve_times;
    send<Protocol::S2C_DebugPvpPveTimes>(
        framework, c2s,
        on_reply<Protocol::S2C_DebugPvpPveTimes>(
            common, player,
            [fw = &framework](Common::PlayerData& p, const Protocol::S2C_DebugPvpPveTimes& s2c) {
                // The battle data is replaced as a whole, not merged. A reply without it leaves
                // the present data in place.
                if (s2c.BattleData) p.BattleData = s2c.BattleData;
                toast(fw, "Success");
            }));
}

bool DebugPanelRequests::TryTimestampOfSeconds(std::int64_t seconds, std::int64_t& milliseconds) {
    // Compared in seconds first: the product of a larger number would not fit in 64 bits.
    if (seconds < Utils::MinTimestamp / 1000 || seconds > Utils::MaxTimestamp / 1000) return false;
    // 1700000000 seconds become 1700000000000 milliseconds. The output is written before the final
    // check, so callers may use it only when the result is true.
    milliseconds = seconds * 1000;
    return Utils::CanHoldTimestamp(milliseconds);
}

void DebugPanelRequests::SetTimestamp(Framework& framework, bool resume, std::int64_t seconds) {
    const auto common = common_data(framework);
    if (!common) return;
    std::int64_t milliseconds = 0;
    // Resuming ignores seconds and sends a timestamp of 0; the range check applies only when a
    // time is being set.
    if (!resume && !TryTimestampOfSeconds(seconds, milliseconds)) return;
    auto c2s = std::make_shared<Protocol::C2S_DebugTimestamp>();
    c2s->ResumeTimestamp = resume;
    c2s->Timestamp = milliseconds;
    // A refused request answers no clock: the client keeps its own.
    send<Protocol::S2C_DebugTimestamp>(
        framework, c2s,
        [weak_common = std::weak_ptr<CommonShareData>(common),
         fw = &framework](const std::shared_ptr<Protocol::S2C_DebugTimestamp>& s2c) {
            const auto live = weak_common.lock();
            // No player record is compared here: the clock belongs to the share data, so the
            // answer still counts after the record has been replaced.
            if (!live || !s2c || s2c->Result != Common::Result_Success) return;
            live->OnReceivedServerTimestamp(s2c->Timestamp);
            // The clock is read back after the update, so the toast shows the time the client now
            // uses, in whole seconds.
            toast(fw, platform::text::Format("Now timestamp: {0}", live->GetServerTimestamp() / 1000));
        },
        [fw = &framework] { toast(fw, "Connect timeout!"); });
}

}  // namespace DIDadezazev
