/*
 * Builds the medal road as a column of map cards and reward items, highest medal threshold first,
 * and measures its bars from where those entries land. The first open runs a fixed sequence:
 * create the entries, lay them out, size the bars, then mark the next claim and scroll to it.
 * _medal_list links these steps: its front is the top of the road and its back the bottom, and the
 * height and focus code relies on that order. Later player data changes rerun only the marking and
 * scrolling.
 */
#include "lobby/medalroad/RizeMainMapMainUI.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

using platform::engine::LayoutRebuilder;
using platform::engine::RectAxis;
using platform::engine::RectTransform;

namespace {

// A missing node, or one without a RectTransform, is logged and returned as null; set_height,
// layout and setup_bars check for that and skip the part.
RectTransform* rect_at(platform::engine::Transform& root, const char* path) {
    auto* rect = dynamic_cast<RectTransform*>(root.Find(path));
    if (rect == nullptr) Logger::Error(std::string("RizeMainMapMainUI: missing ") + path);
    return rect;
}

}  // namespace

void RizeMainMapMainUI::on_create() {
    Property().UseCommonAnimation = false;
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    if (Framework() && Framework()->ShareDataManager())
        _common_data = Framework()->ShareDataManager()->Data<CommonShareData>();
    _player_data = _common_data ? _common_data->PlayerData() : nullptr;
    _content = rect_at(transform(), "Content");
    _viewport = rect_at(transform(), "Content/ScrollView/Viewport");
    _scroll_content = rect_at(transform(), "Content/ScrollView/Viewport/Content");
    _map_container = rect_at(transform(), "Content/ScrollView/Viewport/Content/MapContainer");
    _progress = rect_at(transform(), "Content/ScrollView/Viewport/Content/ProgressContainer/Progress");
    _fill = rect_at(transform(), "Content/ScrollView/Viewport/Content/ProgressContainer/Progress/Fill");
    _max_fill =
        rect_at(transform(), "Content/ScrollView/Viewport/Content/ProgressContainer/Progress/MaxFill");
    _badge = rect_at(transform(), "Content/ScrollView/Viewport/Content/ProgressContainer/Progress/Badge");
    _badge_text = find_component<platform::engine::Text>(
        "Content/ScrollView/Viewport/Content/ProgressContainer/Progress/Badge/Text");
    register_button("Content/CloseBox/Button", weak_callback([this] { Close(); }));
    // Kept as a member because on_destroy has to pass the same action to remove the listener.
    _player_data_listener = Action<PlayerDataPtr>(
        weak_callback([this](const PlayerDataPtr& player_data) { on_player_data_changed(player_data); }));
    if (_common_data)
        _common_data->AddPropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
}

void RizeMainMapMainUI::on_destroy() {
    if (_common_data)
        _common_data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    // The tween moves _scroll_content, so it is stopped before the window's nodes go away.
    _scroll_tween.Kill();
}

void RizeMainMapMainUI::on_open() {
    // The road is built once per window; opening again keeps the existing entries instead of
    // adding a second set.
    if (_built) return;
    _built = true;
    const auto& battle = _player_data ? _player_data->BattleData : nullptr;
    _current_pass_count = battle ? battle->MedalCount : 0;
    if (_badge_text) _badge_text->SetText(std::to_string(_current_pass_count));
    build_road();
    // Has to run before setup_bars and refresh, which read anchored positions that are only valid
    // once the layout has been rebuilt.
    layout();
    setup_bars();
    refresh();
}

// Merges two ascending lists from their ends, so entries are created from the highest threshold to
// the lowest. With maps at 0 and 100 and rewards at 50 and 100, the order is map 100, reward 100,
// reward 50, map 0.
void RizeMainMapMainUI::build_road() {
    if (_config_manager == nullptr) return;
    const IConfigSource& tables = _config_manager->Tables();
    _map_config_list = tables.ConfigList<TarvaneBattleMapConfig>();
    _reward_config_list = tables.ConfigList<TarvaneBattleMapRewardConfig>();
    std::stable_sort(_reward_config_list.begin(), _reward_config_list.end(),
                     [](const auto& a, const auto& b) { return a->UnlockMedalCount < b->UnlockMedalCount; });
    std::stable_sort(_map_config_list.begin(), _map_config_list.end(),
                     [](const auto& a, const auto& b) { return a->EnterMedalCount < b->EnterMedalCount; });
    auto i = static_cast<std::ptrdiff_t>(_reward_config_list.size()) - 1;
    auto j = static_cast<std::ptrdiff_t>(_map_config_list.size()) - 1;
    while (i >= 0 && j >= 0) {
        // On a tie the map goes first, which places its card above the reward with the same count.
        if (_map_config_list[j]->EnterMedalCount >= _reward_config_list[i]->UnlockMedalCount)
            create_map_entry(_map_config_list[j--]);
        else
            create_reward_entry(*_reward_config_list[i--]);
    }
    // At most one of the two loops below has work left, because the merge ends when either list
    // runs out.
    for (; i >= 0; --i)
        create_reward_entry(*_reward_config_list[i]);
    for (; j >= 0; --j)
        create_map_entry(_map_config_list[j]);
}

void RizeMainMapMainUI::create_reward_entry(const TarvaneBattleMapRewardConfig& config) {
    // Consecutive rewards share one container; a new one is made only for the first reward or the
    // first after a map.
    if (_reward_container == nullptr)
        _reward_container = create_ui<RizeMainMapRewardUI>(RizeMainMapRewardUI::TemplatePath, _map_container);
    if (_reward_container == nullptr) return;
    Progression::RewardList parsed;
    Progression::CommonExtension::Parse(parsed, config.RewardList);
    RewardDataList rewards(parsed.begin(), parsed.end());
    auto* item = create_ui<RizeMainMapRewardItemUI>(RizeMainMapRewardItemUI::TemplatePath,
                                                    &_reward_container->transform());
    // A reward whose item could not be made is left out of _medal_list, so it affects neither the
    // bars nor the scroll target.
    if (item == nullptr) return;
    item->Show(config.ID, rewards, config.UnlockMedalCount);
    _medal_list.push_back({config.UnlockMedalCount,
                           dynamic_cast<RectTransform*>(&_reward_container->transform()), MapItemType::Reward,
                           config.ID, item, _map_container,
                           dynamic_cast<RectTransform*>(&item->transform())});
}

void RizeMainMapMainUI::create_map_entry(const std::shared_ptr<const TarvaneBattleMapConfig>& config) {
    auto* card = create_ui<RizeMainMapItemUI>(RizeMainMapItemUI::TemplatePath, _map_container);
    // Ends the current reward group, even if the card failed, so that rewards created later go
    // into a new container below this point.
    _reward_container = nullptr;
    if (card == nullptr) return;
    card->Show(config);
    auto* card_rect = dynamic_cast<RectTransform*>(&card->transform());
    _medal_list.push_back({config->EnterMedalCount,
                           dynamic_cast<RectTransform*>(card->transform().Find("MapBox")), MapItemType::Map,
                           config->ID, nullptr, card_rect, card_rect});
}

void RizeMainMapMainUI::set_height(RectTransform* rect, float height) {
    if (rect != nullptr) rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
}

// Works from the inside out: first the entries' parents, then the map container, whose preferred
// height depends on them, and last the scroll content, which takes the container's height.
void RizeMainMapMainUI::layout() {
    for (const MedalClass& entry : _medal_list)
        if (entry.ParentRectTransform)
            LayoutRebuilder::ForceRebuildLayoutImmediate(*entry.ParentRectTransform);
    if (_map_container) {
        // The container takes the height its column wants, so the scroll content can follow it.
        set_height(_map_container,
                   platform::engine::LayoutUtility::GetPreferredSize(*_map_container, RectAxis::Vertical));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*_map_container);
    }
    if (_scroll_content) LayoutRebuilder::ForceRebuildLayoutImmediate(*_scroll_content);
    if (_scroll_content && _map_container) set_height(_scroll_content, _map_container->Size().y);
}

// Adds two anchored offsets because an entry is nested inside another rect: -300 and -40 give
// -340. A missing rect counts as zero.
float RizeMainMapMainUI::PositionOf(const MedalClass& entry) {
    const float own = entry.RectTransform ? entry.RectTransform->AnchoredPosition().y : 0.0f;
    const float offset = entry.OffsetRectTransform ? entry.OffsetRectTransform->AnchoredPosition().y : 0.0f;
    return own + offset;
}

float RizeMainMapMainUI::HeightOf(std::int32_t count) const {
    std::vector<std::pair<std::int32_t, float>> entries;
    entries.reserve(_medal_list.size());
    for (const MedalClass& entry : _medal_list)
        entries.emplace_back(entry.MedalCount, PositionOf(entry));
    return RoadHeight(entries, count);
}

// Turns a medal count into a bar height above the lowest entry, interpolating between neighbours.
// The entries must run from highest to lowest threshold. For (300, -100), (200, -400), (100, -900)
// and a count of 250, the entry at 200 is reached: 500 up to it plus half of the 300 to the next
// gives 650.
float RizeMainMapMainUI::RoadHeight(const std::vector<std::pair<std::int32_t, float>>& entries,
                                    std::int32_t count) {
    if (entries.empty()) return 0.0f;
    const float first_posy = entries.back().second;
    const float total = entries.front().second - first_posy;
    // Walk from the lowest entry upward to the highest one reached.
    std::ptrdiff_t reached = -1;
    for (auto k = static_cast<std::ptrdiff_t>(entries.size()) - 1; k >= 0; --k) {
        // Thresholds only grow in this direction, so the first one above the count ends the
        // search.
        if (entries[static_cast<std::size_t>(k)].first > count) break;
        reached = k;
    }
    // Below the lowest threshold nothing is reached: the bar stays empty.
    if (reached < 0) return 0.0f;
    // At or past the top threshold the bar is full; this also keeps reached - 1 below from going
    // under zero.
    if (reached == 0) return total;
    const auto& [r_count, yr] = entries[static_cast<std::size_t>(reached)];
    const auto& [n_count, yn] = entries[static_cast<std::size_t>(reached - 1)];
    const float span = static_cast<float>(n_count - r_count);
    // The span check avoids dividing by zero should two neighbours share a threshold.
    const float part = span > 0.0f ? static_cast<float>(count - r_count) / span : 0.0f;
    return (yr - first_posy) + (yn - yr) * part;
}

void RizeMainMapMainUI::setup_bars() {
    if (_medal_list.empty()) {
        // A road without maps and rewards has nothing to measure: empty bars at the top.
        Logger::Error("RizeMainMapMainUI: the medal road has no maps and no rewards");
        set_height(_progress, 0.0f);
        set_height(_fill, 0.0f);
        set_height(_max_fill, 0.0f);
        return;
    }
    _first_posy = PositionOf(_medal_list.back());
    _last_posy = PositionOf(_medal_list.front());
    const float total = _last_posy - _first_posy;
    if (_progress) {
        // The bar starts at the lowest entry and spans to the highest: positions -900 and -100 put
        // it at -900 with a height of 800. Fill and badge heights are measured from that same
        // start.
        _progress->SetAnchoredPosition({_progress->AnchoredPosition().x, _first_posy});
        set_height(_progress, total);
    }
    const float height = HeightOf(_current_pass_count);
    set_height(_fill, height);
    if (_badge) _badge->SetAnchoredPosition({_badge->AnchoredPosition().x, height});
    const auto& battle = _player_data ? _player_data->BattleData : nullptr;
    // Uses the player's highest medal count, so this bar can reach further than the current fill.
    set_height(_max_fill, HeightOf(battle ? battle->MaxMedalCount : 0));
}

// Finds the lowest reached reward not yet claimed, tells every reward item its id, and scrolls to
// it. If none is left, the focus falls back to the highest reached entry, then to the bottom of
// the road.
void RizeMainMapMainUI::refresh() {
    const auto& battle = _player_data ? _player_data->BattleData : nullptr;
    const MedalClass* next_claim = nullptr;
    const MedalClass* highest_reached = nullptr;
    // Walks from the lowest threshold up, so the first match for next_claim is the lowest one,
    // while highest_reached keeps being overwritten up to the last reached entry. With 250 medals,
    // rewards at 100, 200 and 300, and 100 claimed, next_claim is 200.
    for (auto k = _medal_list.rbegin(); k != _medal_list.rend(); ++k) {
        if (k->MedalCount > _current_pass_count) continue;
        highest_reached = &*k;
        if (next_claim != nullptr || k->Type != MapItemType::Reward) continue;
        std::shared_ptr<Common::BattleMapRewardData> entry;
        // Only an entry with the claim status counts as claimed; absent battle data, a missing id
        // or a null entry all leave the reward open.
        const bool claimed = battle && battle->MapRewardDict.TryGetValue(k->ID, entry) && entry &&
                             entry->Status == Common::RewardStatus_Claim;
        if (!claimed) next_claim = &*k;
    }
    // Items receive -1 when no reached reward remains to be claimed.
    const std::int32_t next_claim_id = next_claim ? next_claim->ID : -1;
    for (const MedalClass& entry : _medal_list)
        if (entry.Item) entry.Item->Refresh(next_claim_id);
    const MedalClass* focus = next_claim ? next_claim : highest_reached;
    if (focus == nullptr && !_medal_list.empty()) focus = &_medal_list.back();
    if (focus == nullptr || _scroll_content == nullptr) return;
    const float viewport_height = _viewport ? _viewport->Size().y : 0.0f;
    // Centres the entry in the viewport without scrolling above the top. Positions are negative
    // downward: with a height of 800, an entry at -1000 gives 600, while one at -300 gives -100
    // and is held at 0.
    _focus_target = std::max(0.0f, -viewport_height / 2.0f - PositionOf(*focus));
    const platform::engine::Vector2 target{0.0f, _focus_target};
    // The first placement jumps straight to the target; later ones stop any running scroll before
    // starting a half-second move, so two tweens never pull at the content together.
    if (!_init) {
        _scroll_content->SetAnchoredPosition(target);
        _init = true;
    } else {
        _scroll_tween.Kill();
        _scroll_tween = platform::engine::Tweens::AnchorPos(*_scroll_content, target, 0.5f);
    }
}

void RizeMainMapMainUI::on_player_data_changed(const PlayerDataPtr& player_data) {
    _player_data = player_data;
    const auto& battle = _player_data ? _player_data->BattleData : nullptr;
    _current_pass_count = battle ? battle->MedalCount : 0;
    // The new data is stored even while the window is hidden or unbuilt, and a first open then
    // builds from it; refreshing needs the entries to exist.
    if (gameObject().IsActiveInHierarchy() && _built) refresh();
}

}  // namespace DIDadezazev
