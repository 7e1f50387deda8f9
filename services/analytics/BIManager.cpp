/*
 * Takes in analytics records, stamps them, stores them for collection and passes them on to
 * telemetry and to listeners. AddBI adds to a locked list that PackBI empties, while login events
 * go to both the attribution and telemetry submodules, whose pointers stay null until on_init has
 * registered them.
 */
#include "services/analytics/BIManager.h"

#include "framework/core/Logger.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "platform/text/Format.h"
#include "services/analytics/AttributionManager.h"
#include "services/analytics/TelemetryManager.h"

namespace DIDadezazev {

Routine BIManager::on_init(ParamList param_list) {
    // The pointer form of any_cast yields null for a parameter of another type instead of
    // throwing, so a wrong type ends in the same fallback as a missing one.
    const std::shared_ptr<BIContext>* given =
        param_list.empty() ? nullptr : std::any_cast<std::shared_ptr<BIContext>>(&param_list[0]);
    if (given != nullptr && *given) {
        _context = *given;
    } else {
        Logger::Error("BIManager Context Was Null");
        // Context() and the login calls dereference _context unchecked, so it must never be null.
        _context = std::make_shared<BIContext>();
    }
    _bi_list.clear();
    co_await register_submodule<AttributionManager>();
    _attribution_manager = submodule<AttributionManager>();
    co_await register_submodule<TelemetryManager>();
    _telemetry_manager = submodule<TelemetryManager>();
    co_await platform::engine::NextFrame();
}

void BIManager::AddBI(std::shared_ptr<BI> bi) {
    if (bi == nullptr) return;
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    bi->Timestamp =
        share ? static_cast<std::uint64_t>(share->Data<CommonShareData>()->GetServerTimestamp()) : 0;
    {
        std::lock_guard lock(_bi_lock);
        _bi_list.push_back(bi);
    }
    BIInfoDict info;
    if (!bi->EventParam.empty()) info.emplace_back("Param", bi->EventParam);
    if (!bi->Target.empty()) info.emplace_back("Target", bi->Target);
    if (!bi->Reason.empty()) info.emplace_back("Reason", bi->Reason);
    // Runs after _bi_lock is released, as does OnAddBI: the mutex is not recursive, and a listener
    // calling PackBI under it would deadlock.
    AddTrackEvent(bi->EventType, &info);
    if (OnAddBI.Count() > 0) OnAddBI.Invoke(bi);
}

std::vector<std::shared_ptr<BI>> BIManager::PackBI() {
    std::lock_guard lock(_bi_lock);
    std::vector<std::shared_ptr<BI>> packed;
    // Swapping under the lock hands each record to one caller only.
    packed.swap(_bi_list);
    return packed;
}

void BIManager::AddTrackEvent(const std::string& event_name, const BIInfoDict* info_dict) {
    if (_telemetry_manager != nullptr) _telemetry_manager->AddTrackEvent(event_name, info_dict);
}

void BIManager::SetTelemetryUserID(const std::string& user_id) {
    _context->TelemetryUserID = user_id;
    if (_telemetry_manager != nullptr) _telemetry_manager->SetUserID(user_id);
}

void BIManager::AddLoginTrackEvent() {
    Logger::Log(platform::text::Format("AddLoginTrackEvent: {0}", _context->LoginEventName));
    if (_attribution_manager != nullptr) _attribution_manager->AddLoginTrackEvent(_context->LoginEventName);
    if (_telemetry_manager != nullptr) _telemetry_manager->AddTrackEvent(_context->LoginEventName, nullptr);
}

}  // namespace DIDadezazev
