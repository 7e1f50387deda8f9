/*
 * Keeps the client's clock and day in step with the lobby and holds the censored words. The tick
 * advances the shared timestamp by itself and, when the scheduler is due, asks the lobby for its
 * time; the reply corrects the clock, and a later day in it sends a refresh request whose reply
 * replaces the player data. Login and clock replies share _last_check_day, where 0 means that no
 * day is known yet. The listeners that carry these replies live from on_init to on_cleanup.
 */
#include "lobby/CommonManager.h"

#include <algorithm>
#include <cctype>

#include "battle/common/CommonExtensionScheduler.h"
#include "framework/core/Logger.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "net/NetManager.h"
#include "platform/engine/assets/Assets.h"
#include "platform/text/Format.h"
#include "progression/ServerNames.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"

namespace DIDadezazev {

using namespace Protocol;
namespace CommonExtension = Battle::CommonExtension;

namespace {

NetManager* net_manager(Framework* framework) {
    return NetManager::Of(framework);
}

// Null when there is no framework or no net manager, so callers test the result before use.
ProtocolManager* dispatcher(Framework* framework) {
    NetManager* net = net_manager(framework);
    return net ? net->ProtocolManager() : nullptr;
}

std::shared_ptr<CommonShareData> common_data(Framework* framework) {
    return framework && framework->ShareDataManager() ? framework->ShareDataManager()->Data<CommonShareData>()
                                                      : nullptr;
}

std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Matches anywhere inside the text: "cat" is found in "Concatenate". Just the text is lowered, so
// an entry of the list has to be in lower case to match.
bool CommonManager::ContainCensoredWord(const std::string& text) const {
    const std::string lowered = lower(text);
    return std::any_of(_censored_word_set.begin(), _censored_word_set.end(),
                       [&](const std::string& word) { return lowered.find(word) != std::string::npos; });
}

std::vector<std::string> CommonManager::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Takes "\r\n" as one break: in "a\r\nb" the break at index 1 also skips index 2, and the
        // next line starts at 3. Without this an empty line would appear between the two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The piece after the last break is added even if empty, so "a\n" gives "a" and "", and the
    // result has at least one element.
    lines.emplace_back(text.substr(start));
    return lines;
}

// Replaces the former list; duplicates collapse in the set.
void CommonManager::SetCensoredWords(const std::vector<std::string>& words) {
    _censored_word_set = std::set<std::string>(words.begin(), words.end());
}

Routine CommonManager::on_init(ParamList) {
    _sync_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), SyncIntervalMs);
    _last_check_day = 0;
    load_censored_words();
    if (ProtocolManager* protocol = dispatcher(Framework())) {
        // The callbacks capture this, so on_cleanup has to deregister them before the manager goes
        // away.
        _sync_timestamp_listener = protocol->RegisterProtocolListener<S2C_SyncTimestamp>(
            [this](const std::shared_ptr<S2C_SyncTimestamp>& s2c) { on_sync_timestamp(s2c); });
        _daily_refresh_listener = protocol->RegisterProtocolListener<S2C_DailyRefresh>(
            [this](const std::shared_ptr<S2C_DailyRefresh>& s2c) { on_daily_refresh(s2c); });
        _login_listener = protocol->RegisterProtocolListener<S2C_Login>(
            [this](const std::shared_ptr<S2C_Login>& s2c) { on_login(s2c); });
    }
    co_return;
}

Routine CommonManager::on_cleanup() {
    if (ProtocolManager* protocol = dispatcher(Framework())) {
        protocol->DeregisterProtocolListener<S2C_SyncTimestamp>(_sync_timestamp_listener);
        protocol->DeregisterProtocolListener<S2C_DailyRefresh>(_daily_refresh_listener);
        protocol->DeregisterProtocolListener<S2C_Login>(_login_listener);
    }
    co_return;
}

// An empty line of the word list would be an empty entry, which every text contains, so every
// nickname would be refused: such lines (and the piece after a final line break) are left out.
std::vector<std::string> CommonManager::ParseCensoredWords(std::string_view text, std::size_t& empty_lines) {
    std::vector<std::string> words = SplitLines(text);
    const bool final_break = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    // Dropped before the count, so an ordinary line break at the end of the file is not reported.
    // "a\n\nb\n" splits into four pieces, loses the last here, and leaves two words and a count of
    // 1. SplitLines returns at least one piece, so pop_back has something to remove.
    if (final_break) words.pop_back();
    empty_lines = std::erase_if(words, [](const std::string& word) { return word.empty(); });
    return words;
}

void CommonManager::load_censored_words() {
    DIDadezazev::Framework* framework = Framework();
    ResourcesManager* resources = framework ? framework->ResourcesManager() : nullptr;
    const auto asset =
        resources ? resources->LoadResource<platform::engine::TextAsset>(CensoredWordsResource) : nullptr;
    if (asset == nullptr) {
        Logger::Error(platform::text::Format("CommonManager on_init: text resource [{0}] load failed",
                                             CensoredWordsResource));
        // Without the list no word is censored, and words from an earlier load do not linger.
        _censored_word_set.clear();
        return;
    }
    std::size_t empty_lines = 0;
    SetCensoredWords(ParseCensoredWords(asset->Text(), empty_lines));
    if (empty_lines > 0)
        Logger::Warning(platform::text::Format("CommonManager on_init: {0} empty lines of [{1}] left out",
                                               empty_lines, CensoredWordsResource));
}

void CommonManager::on_millisecond_tick(std::int64_t ms_dt) {
    DIDadezazev::Framework* framework = Framework();
    // Runs on every tick, before the early returns, so the clock moves on between replies and
    // while offline.
    if (auto data = common_data(framework)) data->TickServerTimestamp(ms_dt);
    if (!CommonExtension::Tick(_sync_scheduler, ms_dt)) return;
    // Reset before the conditions below, so it happens whether or not a request can be sent.
    CommonExtension::Reset(_sync_scheduler, 0);
    NetManager* net = net_manager(framework);
    ProtocolManager* protocol = dispatcher(framework);
    if (net == nullptr || protocol == nullptr || protocol->InsertToken.empty()) return;
    // The in-process lobby of single mode keeps the clock and the day too: without its replies the
    // plays would never refill while the game stays open past midnight.
    if (net->DefaultConnection == nullptr && !protocol->IsLoopbackActive()) return;
    protocol->Send(std::make_shared<C2S_SyncTimestamp>(), net->DefaultConnection);
}

// A login applies the daily refresh on the lobby, so its day counts as checked: a midnight that
// falls before the first clock reply still brings the refresh.
void CommonManager::on_login(const std::shared_ptr<S2C_Login>& s2c) {
    // A failed login, or one without a time, leaves the known day as it was.
    if (s2c->Result != Common::Result_Success || s2c->Timestamp <= 0) return;
    // Integer division gives whole days: a timestamp of two and a half DayMs is day 2.
    _last_check_day = s2c->Timestamp / DayMs;
}

void CommonManager::on_sync_timestamp(const std::shared_ptr<S2C_SyncTimestamp>& s2c) {
    DIDadezazev::Framework* framework = Framework();
    if (auto data = common_data(framework)) data->OnReceivedServerTimestamp(s2c->Timestamp);
    const std::int64_t day = s2c->Timestamp / DayMs;
    // The first reply after start-up just records its day. With day 10 known, a reply from day 10
    // sends nothing, and one from day 11 or day 13 sends a single request.
    if (_last_check_day != 0 && _last_check_day < day)
        if (ProtocolManager* protocol = dispatcher(framework)) {
            NetManager* net = net_manager(framework);
            protocol->Send(std::make_shared<C2S_DailyRefresh>(), net ? net->DefaultConnection : nullptr);
        }
    // Stored even when nothing was sent, so further replies from the same day do not ask again.
    _last_check_day = day;
}

void CommonManager::on_daily_refresh(const std::shared_ptr<S2C_DailyRefresh>& s2c) {
    Logger::Log("DailyRefresh Result: " + Progression::ServerNames::ResultName(s2c->Result));
    // A refused refresh keeps the current player data, since the reply's data is used on success
    // alone.
    if (s2c->Result != Common::Result_Success) return;
    if (auto data = common_data(Framework())) data->SetPlayerData(s2c->PlayerData);
}

}  // namespace DIDadezazev
