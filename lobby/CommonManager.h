#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/subsystem/Subsystem.h"
#include "net/ProtocolManager.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

namespace Protocol {
class S2C_SyncTimestamp;
class S2C_DailyRefresh;
class S2C_Login;
}  // namespace Protocol

// The common lobby services: keeps the server clock estimate running, asks the lobby (over the
// lobby connection or the in-process lobby of single mode) for its clock every minute, asks for the
// daily refresh when the server's day advances past the last clock reply's or login's, applies
// daily-refresh replies, and tells a window whether a text holds a censored word.
class CommonManager : public Subsystem {
public:
    static constexpr std::int64_t SyncIntervalMs = 60000;
    static constexpr std::int64_t DayMs = 86400000;
    static constexpr const char* CensoredWordsResource = "badwords";

    // True when the lower-cased text contains any censored word (entries compared as stored).
    bool ContainCensoredWord(const std::string& text) const;

    // The lines of a text split at CR LF, CR or LF; an empty line stays an (empty) entry.
    static std::vector<std::string> SplitLines(std::string_view text);
    // The censored words of the word list's text: its lines, without empty ones (counted).
    static std::vector<std::string> ParseCensoredWords(std::string_view text, std::size_t& empty_lines);
    void SetCensoredWords(const std::vector<std::string>& words);
    std::size_t CensoredWordCount() const { return _censored_word_set.size(); }
    std::int64_t LastCheckDay() const { return _last_check_day; }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_millisecond_tick(std::int64_t ms_dt) override;

private:
    void load_censored_words();
    void on_sync_timestamp(const std::shared_ptr<Protocol::S2C_SyncTimestamp>& s2c);
    void on_daily_refresh(const std::shared_ptr<Protocol::S2C_DailyRefresh>& s2c);
    void on_login(const std::shared_ptr<Protocol::S2C_Login>& s2c);

    std::shared_ptr<Common::SchedulerLong> _sync_scheduler;
    std::int64_t _last_check_day = 0;
    std::set<std::string> _censored_word_set;
    ProtocolListenerId _sync_timestamp_listener = 0;
    ProtocolListenerId _daily_refresh_listener = 0;
    ProtocolListenerId _login_listener = 0;
};

}  // namespace DIDadezazev
