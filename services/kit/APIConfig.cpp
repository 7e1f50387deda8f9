/*
 * Holds the built-in request rows and serves them as a map keyed by request type name. The first
 * call of Find or APIEntries builds the map through build and Load, and later calls read that same
 * map. Nothing changes it afterwards, so pointers to its rows stay valid while the program runs.
 */
#include "services/kit/APIConfig.h"

#include <stdexcept>

namespace DIDadezazev {

namespace {
// One built-in row. The entry's values are given by position: uri, method, scheme, timeout, gzip,
// ignoreAuth. The two flags at the end are both bool, so swapping them would still compile.
struct Row {
    // Must equal the request message's class name, since OstrelProtocolManager looks the row up by
    // that name. Several rows may share a uri: CGetProfile, CCreateProfile and CUpdateProfile
    // differ only in method, timeout and flags.
    const char* name;
    // The timeout is in seconds; the sender multiplies it by 1000. CSendEvents, for example, posts
    // to "/bi" with a limit of 10 s and may be compressed.
    APIEntry entry;
};

// clang-format off
const Row kRows[] = {
    {"CHeartBeat", {"/api/heart_beat", "GET", "https", 10, false, false}},
    {"CGetConfig", {"/client_config", "GET", "http", 10, false, true}},
    {"CSendEvents", {"/bi", "POST", "https", 10, true, true}},
    {"CLogin", {"/api/account/login", "POST", "https", 20, false, true}},
    {"CBindFacebook", {"/api/account/facebook", "POST", "https", 20, false, false}},
    {"CUnbindFacebook", {"/api/account/facebook/logout", "POST", "https", 10, false, false}},
    {"CBindEmail", {"/api/account/email", "POST", "https", 10, false, false}},
    {"CUnbindEmail", {"/api/account/email/logout", "POST", "https", 10, false, false}},
    {"CBindApple", {"/api/account/apple", "POST", "https", 10, false, false}},
    {"CUnbindApple", {"/api/account/apple/logout", "POST", "https", 10, false, false}},
    {"CInviteFinished", {"/api/account/invite_finished", "POST", "https", 10, false, false}},
    {"CListInvited", {"/api/account/list_invited", "GET", "https", 10, false, false}},
    {"CBindTelemetry", {"/api/account/bind_telemetry", "POST", "https", 10, false, false}},
    {"CGetPlayerProperties", {"/api/account/player_properties", "GET", "https", 10, false, false}},
    {"CGetProfile", {"/api/profile", "GET", "https", 10, false, false}},
    {"CCreateProfile", {"/api/profile", "POST", "https", 20, true, false}},
    {"CUpdateProfile", {"/api/profile", "PUT", "https", 10, true, false}},
    {"CSendUserComplainMessage", {"/api/user_complain", "POST", "https", 10, false, false}},
    {"CListUserComplainMessage", {"/api/user_complain", "GET", "https", 10, false, false}},
    {"CCheckUserComplainMessage", {"/api/user_complain/check", "GET", "https", 10, false, false}},
    {"CListMail", {"/api/mail", "GET", "https", 10, false, false}},
    {"CClaimMail", {"/api/mail/claim", "POST", "https", 10, false, false}},
    {"CListGifts", {"/api/gift", "GET", "https", 10, false, false}},
    {"CSendGifts", {"/api/gift/send", "POST", "https", 10, false, false}},
    {"CClaimGifts", {"/api/gift/claim", "POST", "https", 10, false, false}},
    {"CAskGifts", {"/api/gift/ask", "POST", "https", 10, false, false}},
    {"CReplyGifts", {"/api/gift/reply", "POST", "https", 10, false, false}},
    {"CClaimCoupon", {"/api/coupon/claim", "POST", "https", 10, false, false}},
    {"CGetAdMediationConfigs", {"/api/ad_mediation", "GET", "https", 10, false, false}},
    {"CGetActivities", {"/api/activity", "GET", "https", 10, false, false}},
    {"CGetResActivities", {"/api/activity/res_activity", "GET", "https", 10, false, false}},
    {"CListAnnouncements", {"/announcement", "GET", "https", 10, false, true}},
    {"CListLeaderboard", {"/api/leaderboard", "GET", "https", 10, false, false}},
    {"CGetLeaderboardMeInfo", {"/api/leaderboard/me", "GET", "https", 10, false, false}},
    {"CListLeaderboardFriends", {"/api/leaderboard/friends", "GET", "https", 10, false, false}},
    {"CUpdateLeaderboard", {"/api/leaderboard", "POST", "https", 10, false, false}},
    {"CUploadFile", {"/api/helpers/upload_file", "POST", "https", 30, true, false}},
    {"CGetBundles", {"/api/bundle_activity", "GET", "https", 10, false, false}},
    {"CGetResBundles", {"/api/bundle_activity/res_bundles", "GET", "https", 10, false, false}},
    {"CGetNewResBundles", {"/api/bundle_activity/new_res_bundles", "GET", "https", 10, false, false}},
    {"CGetShopConfig", {"/api/shop", "GET", "https", 10, false, false}},
    {"CGetTestGroups", {"/api/account/test_groups", "GET", "https", 60, false, false}},
};
// clang-format on

std::unordered_map<std::string, APIEntry> build() {
    std::unordered_map<std::string, APIEntry> entries;
    APIConfig::Load(entries);
    return entries;
}
}  // namespace

// emplace never overwrites, so a repeated name is noticed instead of silently replacing the
// earlier row. A second call on the same map therefore throws at its first row, and rows added
// before a throw stay in the map.
void APIConfig::Load(std::unordered_map<std::string, APIEntry>& entries) {
    for (const Row& row : kRows)
        if (!entries.emplace(row.name, row.entry).second)
            throw std::logic_error(std::string("request table: duplicate row ") + row.name);
}

// The function-local static is initialised once even when several threads arrive together. If Load
// throws, the map stays unbuilt and the next call tries again.
const std::unordered_map<std::string, APIEntry>& APIConfig::APIEntries() {
    static const std::unordered_map<std::string, APIEntry> entries = build();
    return entries;
}

// The pointer refers into the shared map, so the caller must not free it.
const APIEntry* APIConfig::Find(const std::string& request_type) {
    const auto& entries = APIEntries();
    const auto found = entries.find(request_type);
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace DIDadezazev
