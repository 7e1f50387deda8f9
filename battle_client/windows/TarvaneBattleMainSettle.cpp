/*
 * Fills the windows that close a battle: the PVE result, the PVP result and a short win or lose
 * tip. Both result windows share a base that draws card rows and banners, lowers the music under
 * the result sound and raises it again from Update. The PVE window is filled directly by Init,
 * while the PVP window stores its result in Init and draws it in on_open, using the battle still
 * held in the shared data. Showing a reward also reports it to the item-change recorder, if one is
 * registered. The PVP layout is scaled from sizes taken at creation whenever the screen size
 * changes.
 */
#include "battle_client/windows/TarvaneBattleMainSettle.h"

#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "battle_client/windows/BattleWindowCommon.h"
#include "battle_client/windows/BattleWindowTexts.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/NullSafeWidgets.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/RichText.h"
#include "platform/engine/system/Screen.h"

namespace DIDadezazev {

namespace BattleExtension = Battle::BattleExtension;
using platform::engine::RectTransform;
using platform::engine::Text;
using platform::engine::Transform;

namespace {

// The reward id under which the PVP diamonds are reported to the recorder.
constexpr std::int32_t kDiamondId = 2;
constexpr float kDuckedVolume = 0.5f;
// Reward ids from here on are cards and lower ones are resources: 9999 is drawn as a resource,
// 10000 as a card.
constexpr std::int32_t kFirstCardId = 10000;
// How far the continue button moves down on the widest screens; AdaptScreen takes a share of it in
// between.
constexpr float kContinueDrop = 32.0f;

// The fallback tables for a battle context that brings none; null when the framework or its config
// manager is missing.
const IConfigSource* framework_tables(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ConfigManager() == nullptr) return nullptr;
    return &ui.Framework()->ConfigManager()->Tables();
}

// Looks up one slot of a player's deck, first by resource type and then by index. A missing group
// or type gives null, which RefreshDeck treats as an empty slot.
std::shared_ptr<Common::PrepareCellData> cell_of(const Battle::BattlePlayerInfoData& info,
                                                 Common::ResourceType type, std::int32_t index) {
    if (!info.PrepareGroup) return nullptr;
    std::shared_ptr<Common::PrepareData> data;
    if (!info.PrepareGroup->PrepareDict.TryGetValue(static_cast<std::int32_t>(type), data) || !data)
        return nullptr;
    std::shared_ptr<Common::PrepareCellData> cell;
    data->CellDict.TryGetValue(index, cell);
    return cell;
}

}  // namespace

// ---- shared parts ----

DIDadezazev::AudioManager* SettleWindowBase::audio() const {
    return Framework() != nullptr ? Framework()->AudioManager() : nullptr;
}

// Wraps the children already present under the row instead of creating new ones, so the layout
// fixes how many cards can be shown. A missing row is logged and gives an empty list, which
// RefreshDeck accepts.
std::vector<BattleMainSettleItem*> SettleWindowBase::create_items(Transform* root, const std::string& path) {
    std::vector<BattleMainSettleItem*> items;
    Transform* parent = root ? root->Find(path) : nullptr;
    if (parent == nullptr) {
        Logger::Error("Settle window: no card row " + path);
        return items;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (auto* item = create_ui<BattleMainSettleItem>(parent->GetChild(i))) items.push_back(item);
    return items;
}

void SettleWindowBase::RefreshDeck(const std::vector<BattleMainSettleItem*>& tower_list,
                                   const std::vector<BattleMainSettleItem*>& producer_list,
                                   const std::shared_ptr<Battle::BattlePlayerInfoData>& info, bool is_other,
                                   const IConfigSource* config) {
    // The position in the list doubles as the cell index, so the items have to stay in the order
    // in which create_items found them.
    const auto row = [&](const std::vector<BattleMainSettleItem*>& items, Common::ResourceType type) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            const auto cell = info ? cell_of(*info, type, static_cast<std::int32_t>(k)) : nullptr;
            // An empty slot hides its item, and so does a null info, which is how a whole deck is
            // cleared. Hidden items are switched on again below once their slot has a card.
            if (!cell || cell->ReferenceId <= 0) {
                items[k]->gameObject().SetActive(false);
                continue;
            }
            items[k]->gameObject().SetActive(true);
            items[k]->Refresh(cell->ReferenceId, is_other, is_other, true, 0, config);
        }
    };
    row(tower_list, Common::ResourceType_Tower);
    row(producer_list, Common::ResourceType_Producer);
}

void SettleWindowBase::RefreshBanner(Text* name, Text* medal, Text* rate,
                                     const std::shared_ptr<Battle::BattlePlayerInfoData>& info) {
    // The nickname is escaped so that markup characters in it show as text instead of styling the
    // label.
    SetText(name, info ? platform::engine::RichText::Escape(info->Nickname) : std::string());
    SetText(medal, info ? std::to_string(info->MedalCount) : std::string());
    SetText(rate,
            info ? BattleWindowTexts::WinRateText(info->PvpWinnerTimes, info->PvpLoserTimes) : std::string());
}

// Lowers the music and then starts the result sound, keeping the old volume and the sound's id for
// restore_music. Call it once per result: a second call while the music is still low would store
// the low volume as the one to return to.
void SettleWindowBase::duck_music(const std::string& sound) {
    DIDadezazev::AudioManager* manager = audio();
    if (manager == nullptr) return;
    _previous_volume = manager->SetMusicVolume(kDuckedVolume);
    _sound_id = manager->PlaySound(sound);
}

void SettleWindowBase::restore_music() {
    DIDadezazev::AudioManager* manager = audio();
    // A negative id means that no sound was started, so there is no volume to put back. While the
    // sound still plays, the music stays low.
    if (manager == nullptr || _sound_id < 0 || manager->IsAudioPlaying(_sound_id)) return;
    manager->SetMusicVolume(_previous_volume);
}

// The end of the sound is found by asking on each update, so the music comes back only while this
// window is being updated.
void SettleWindowBase::Update(float dt) {
    WindowUI::Update(dt);
    restore_music();
}

// Reads the callback at the moment of the click. The exit button can therefore be registered in
// on_create, before Init has supplied the callback, and a click without one does nothing.
void SettleWindowBase::call_exit() {
    if (_exit_callback) _exit_callback();
}

// ---- PVE ----

void TarvaneBattleMainSettlePVE::on_create() {
    Property().UseCommonAnimation = false;
    _name_text = find_component<Text>("Content/CardBox/Banner/Title");
    _medal_count_text = find_component<Text>("Content/CardBox/Banner/Medal/Text");
    _win_rate_text = find_component<Text>("Content/CardBox/Banner/Rate/Text");
    _wave_text = find_component<Text>("Content/CardBox/Banner/Background/Text");
    _reward = create_ui<BattleMainSettleRewardItem>("Content/RewardBox/RewardItem");
    _exit_button = register_button("Content/ExitButton", weak_callback([this] { call_exit(); }));
    _tower_list = create_items(&transform(), "Content/CardBox/Content/Tower");
    _producer_list = create_items(&transform(), "Content/CardBox/Content/Producer");
}

void TarvaneBattleMainSettlePVE::Init(const std::shared_ptr<Battle::BattleContext>& context,
                                      const SettlePveReply& s2c, std::function<void()> exit_callback) {
    _exit_callback = std::move(exit_callback);
    // The battle's own tables come before the framework's. _config is a raw pointer that
    // AppendRewardList uses later, so the chosen source has to stay alive as long as the window
    // adds rewards.
    _config = context && context->ConfigManager ? context->ConfigManager.get() : framework_tables(*this);
    const auto& info = s2c.BattlePlayerInfo;
    std::shared_ptr<Battle::BattlePlayer> player;
    // The wave is not part of the reply's player record, so the live player is looked up in the
    // battle by id.
    if (info && context && context->Battle)
        player = BattleExtension::FindPlayer(*context->Battle, info->BattlePlayerId);
    // WaveIndex counts from 0 and the label from 1: index 4 reads Wave 5. A player who is not
    // found, or has no wave data, reads Wave 1.
    const std::int32_t wave = player && player->WaveData ? player->WaveData->WaveIndex : 0;
    SetText(_wave_text, "Wave " + std::to_string(wave + 1));
    RefreshBanner(_name_text, _medal_count_text, _win_rate_text, info);
    RefreshDeck(_tower_list, _producer_list, info, false, _config);
    if (_reward != nullptr) {
        // The fixed reward item shows the first reward of the list; an empty list or a null first
        // entry hides it and reports nothing.
        if (s2c.RewardList.empty() || !s2c.RewardList.front()) {
            _reward->gameObject().SetActive(false);
        } else {
            _reward->gameObject().SetActive(true);
            _reward->Refresh(s2c.RewardList.front()->Id, s2c.RewardList.front()->Count, 0);
            std::shared_ptr<Common::PlayerData> player_data;
            if (Framework() != nullptr && Framework()->ShareDataManager() != nullptr)
                player_data = Framework()->ShareDataManager()->Data<CommonShareData>()->PlayerData();
            // The whole reward list is reported, not just the entry on show, and as a gain rather
            // than a cost. Without a registered recorder the window goes on unchanged.
            if (auto* recorder = FindService<IBattleItemChangeRecorder>(Framework()))
                recorder->RecordItemChange(s2c.RewardList, player_data, ITEM_CHANGE_REASON_PVE, false);
        }
    }
    duck_music("Battle_PVE_Settle");
}

// Adds one new item per reward to the reward box, beside the fixed one. Repeated calls add more
// and remove nothing. Call it after Init, which sets the _config that the cards are drawn with.
void TarvaneBattleMainSettlePVE::AppendRewardList(
    const std::vector<std::shared_ptr<Common::RewardData>>& reward_list) {
    for (const auto& reward : reward_list) {
        if (!reward) continue;
        // Resources and cards use different templates: a resource gets its amount in a second
        // call, while a card takes the count within Refresh.
        if (reward->Id < kFirstCardId) {
            if (auto* item =
                    create_ui<TarvaneResourceItem>(BattleMainSettleItem::ItemPath, "Content/RewardBox")) {
                item->Refresh(reward->Id);
                item->ShowAmount(reward->Count);
            }
        } else if (auto* card =
                       create_ui<BattleMainSettleItem>("Common/Common_MiniCard", "Content/RewardBox")) {
            card->Refresh(reward->Id, false, false, true, reward->Count, _config);
        }
    }
}

// ---- PVP ----

void TarvaneBattleMainSettlePVP::SettlePlayer::on_create() {
    _name_text = find_component<Text>("Banner/Title");
    _medal_count_text = find_component<Text>("Banner/Medal/Text");
    _win_rate_text = find_component<Text>("Banner/Rate/Text");
    _kill_text = find_component<Text>("playerinfogroup/monstericon/monsterText");
    _card_text = find_component<Text>("playerinfogroup/cardicon/cardText");
    _arrived_text = find_component<Text>("playerinfogroup/arriveicon/arriveText");
    _score_text = find_component<Text>("playerinfogroup/inputtext");
    Transform* content = transform().Find("Content");
    // Each pair ties a child's name to the list it fills. std::pair turns both names into const
    // char*, so the two entries have one type although the names differ in length.
    for (auto [path, list] : {std::pair{"Tower", &_tower_list}, std::pair{"Producer", &_producer_list}}) {
        Transform* row = content ? content->Find(path) : nullptr;
        if (row == nullptr) continue;
        for (std::size_t i = 0; i < row->ChildCount(); ++i)
            if (auto* item = create_ui<BattleMainSettleItem>(row->GetChild(i))) list->push_back(item);
    }
}

void TarvaneBattleMainSettlePVP::SettlePlayer::Refresh(
    const std::shared_ptr<Battle::BattlePlayerInfoData>& info_data,
    const Battle::BattleContext& battle_context, bool is_self) {
    // A side without a record is wiped, so nothing from an earlier result stays on the panel.
    if (!info_data) {
        Clear();
        return;
    }
    // Kept because the continue button later reads IsWinner from it to choose its animation.
    PlayerInfoData = info_data;
    _is_self = is_self;
    RefreshBanner(_name_text, _medal_count_text, _win_rate_text, info_data);
    SetText(_kill_text, BattleWindowTexts::TimesText(info_data->KillCount));
    SetText(_card_text, BattleWindowTexts::TimesText(info_data->SummonCount));
    SetText(_arrived_text, BattleWindowTexts::TimesText(info_data->ArrivedCount));
    // The score is worked out again from the record and the battle context and shown with its
    // fraction, unlike the whole number on the centre board.
    SetText(_score_text, "Score:" + BattleWindowTexts::FixedText(
                                        BattleExtension::CalculateScore(*info_data, battle_context)));
    // RefreshDeck asks whether the deck is the other player's, hence the negated flag.
    RefreshDeck(_tower_list, _producer_list, info_data, !is_self, battle_context.ConfigManager.get());
}

// Also drops the record, so the continue button then takes the losing animation.
void TarvaneBattleMainSettlePVP::SettlePlayer::Clear() {
    PlayerInfoData = nullptr;
    for (Text* label :
         {_name_text, _medal_count_text, _win_rate_text, _kill_text, _card_text, _arrived_text, _score_text})
        SetText(label, std::string());
    // A null info hides all the items before the other arguments are looked at, so their values do
    // not matter here.
    RefreshDeck(_tower_list, _producer_list, nullptr, true, nullptr);
}

void TarvaneBattleMainSettlePVP::on_create() {
    Property().UseCommonAnimation = false;
    _animator = gameObject().GetComponent<platform::engine::Animator>();
    // The local player's panel is CardBox2 and the opponent's is CardBox1.
    _player_self = create_ui<SettlePlayer>("Content/CardBox2");
    _player_other = create_ui<SettlePlayer>("Content/CardBox1");
    // Records the authored scale and position before AdaptScreen changes anything. AdaptScreen
    // multiplies these stored scales, so repeated size changes do not shrink the panels further
    // and further.
    const auto origin = [](SettlePlayer* panel, platform::engine::Vector2& scale,
                           platform::engine::Vector2& position) {
        if (panel == nullptr) return;
        scale = {panel->transform().LocalScale().x, panel->transform().LocalScale().y};
        if (auto* rect = dynamic_cast<RectTransform*>(&panel->transform()))
            position = rect->AnchoredPosition();
    };
    origin(_player_self, _player_self_origin_scale, _player_self_origin_position);
    origin(_player_other, _player_other_origin_scale, _player_other_origin_position);
    _medal_reward_item = create_ui<BattleMainSettleRewardItem>("Content/RewardBox/RewardItem_1");
    _diamond_reward_item = create_ui<BattleMainSettleRewardItem>("Content/RewardBox/RewardItem_2");
    _bp_coin_reward_item = create_ui<BattleMainSettleRewardItem>("Content/RewardBox/RewardItem_3");
    _continue_button = register_button("Content/ContinueButton", weak_callback([this] {
                                           // Decided at the click, not at registration, because
                                           // the record arrives after on_create. A missing record
                                           // counts as a loss.
                                           const bool winner = _player_self && _player_self->PlayerInfoData &&
                                                               _player_self->PlayerInfoData->IsWinner;
                                           play(winner ? "PlayWinContinue" : "PlayLoseContinue");
                                       }));
    // Taken before the AdaptScreen call below, which moves the button relative to this position.
    if (_continue_button != nullptr)
        if (auto* rect = dynamic_cast<RectTransform*>(&_continue_button->transform()))
            _continue_button_origin_position = rect->AnchoredPosition();
    _exit_button = register_button("Content/ExitButton", weak_callback([this] { call_exit(); }));
    std::shared_ptr<CommonShareData> common;
    if (Framework() != nullptr && Framework()->ShareDataManager() != nullptr) {
        common = Framework()->ShareDataManager()->Data<CommonShareData>();
        _battle_data = Framework()->ShareDataManager()->Data<BattleShareData>();
    }
    SetShareData(_battle_data, common);
    // Lays the window out for the current size; later changes arrive through the handler that
    // SetShareData adds.
    AdaptScreen(static_cast<float>(platform::engine::Screen::Width()),
                static_cast<float>(platform::engine::Screen::Height()));
}

void TarvaneBattleMainSettlePVP::SetShareData(std::shared_ptr<BattleShareData> battle_data,
                                              std::shared_ptr<CommonShareData> common_data) {
    // A null argument keeps what the window already has, so either half can be replaced on its
    // own.
    if (battle_data) _battle_data = std::move(battle_data);
    if (!common_data) return;
    // The old handler has to leave the old source before both members are overwritten; afterwards
    // there would be nothing left to remove it with, and it would go on calling AdaptScreen.
    if (_common_data) _common_data->OnScreenSizeChanged.Remove(_screen_handler);
    _common_data = std::move(common_data);
    _screen_handler = weak_callback([this](float w, float h) { AdaptScreen(w, h); });
    _common_data->OnScreenSizeChanged.Add(_screen_handler);
}

void TarvaneBattleMainSettlePVP::on_destroy() {
    // Ends the subscription made in SetShareData, which would otherwise stay in the shared data
    // after the window is gone.
    if (_common_data) _common_data->OnScreenSizeChanged.Remove(_screen_handler);
}

// Stores the result and draws nothing. fill needs it in place, and without it logs an error and
// leaves the panels as they are.
void TarvaneBattleMainSettlePVP::Init(std::shared_ptr<SettlePvpResult> s2c,
                                      std::shared_ptr<Common::PlayerData> origin_player,
                                      std::function<void()> exit_callback) {
    _s2c = std::move(s2c);
    _origin_player = std::move(origin_player);
    _exit_callback = std::move(exit_callback);
}

void TarvaneBattleMainSettlePVP::on_open() {
    fill();
}

void TarvaneBattleMainSettlePVP::play(const char* state) {
    // A state that the animator does not have is skipped, so a layout without the animation still
    // works.
    if (_animator != nullptr && _animator->HasState(state)) _animator->Play(state);
}

// Draws the whole result in one pass: sort the records into own and other, fill both panels, set
// the three rewards, then start the sound and the animation. Without a stored result or a battle
// it stops before touching a widget.
void TarvaneBattleMainSettlePVP::fill() {
    const auto& context = _battle_data ? _battle_data->BattleContext() : nullptr;
    if (!_s2c || !context || !context->Battle) {
        Logger::Error("TarvaneBattleMainSettlePVP: no result or no battle to show");
        return;
    }
    const auto& level = context->Battle->BattleLevel;
    const IConfigSource* config =
        context->ConfigManager ? context->ConfigManager.get() : framework_tables(*this);
    // Supplies the win and lose amounts of the map. It is null without tables, level or row, and
    // the diamond and coin counts are then 0.
    const auto map_row = config && level ? config->Config<TarvaneBattleMapConfig>(level->MapId) : nullptr;
    const std::string own_id =
        _s2c->PlayerData && _s2c->PlayerData->InfoData ? _s2c->PlayerData->InfoData->Id : std::string();
    std::shared_ptr<Battle::BattlePlayerInfoData> own;
    std::shared_ptr<Battle::BattlePlayerInfoData> other;
    for (const auto& info : _s2c->BattlePlayerInfoList) {
        if (!info) continue;
        // Own is the first record with the local player's id and other is the first of the rest;
        // further records are ignored, whatever their order in the list.
        if (info->PlayerId == own_id) {
            if (!own) own = info;
        } else if (!other) {
            other = info;
        }
    }
    // A result without one side's record still shows the other side; the missing row stays empty.
    if (_player_self != nullptr) _player_self->Refresh(own, *context, true);
    if (_player_other != nullptr) _player_other->Refresh(other, *context, false);
    // Without an own record the result counts as lost, for the rewards as well as for the sound
    // and the animation.
    const bool winner = own && own->IsWinner;
    if (_medal_reward_item != nullptr) _medal_reward_item->RefreshCount(own ? own->ChangeMedalCount : 0);
    // Judged from the record passed to Init as origin_player, not from the one in the result,
    // which already includes the battle. A count of 1 still earns diamonds; 0 hides the item and
    // reports nothing.
    const bool plays_left =
        _origin_player && _origin_player->BattleData && _origin_player->BattleData->PvpDailyPlayTimes >= 1;
    if (_diamond_reward_item != nullptr) {
        _diamond_reward_item->gameObject().SetActive(plays_left);
        if (plays_left) {
            const std::int32_t count = map_row ? (winner ? map_row->WinDiamond : map_row->LoseDiamond) : 0;
            _diamond_reward_item->RefreshCount(count);
            // The reply structure carries no reward list for PVP, so the record for the recorder
            // is built here from the map's amount.
            auto reward = std::make_shared<Common::RewardData>();
            reward->Id = kDiamondId;
            reward->Count = count;
            if (auto* recorder = FindService<IBattleItemChangeRecorder>(Framework()))
                recorder->RecordItemChange({reward}, _common_data ? _common_data->PlayerData() : nullptr,
                                           ITEM_CHANGE_REASON_PVP, false);
        }
    }
    if (_bp_coin_reward_item != nullptr)
        _bp_coin_reward_item->RefreshCount(map_row ? (winner ? map_row->WinBPCoin : map_row->LoseBPCoin) : 0);
    duck_music(winner ? "Battle_PVP_Win" : "Battle_PVP_Lose");
    play(winner ? "PlayWin" : "PlayLose");
}

void TarvaneBattleMainSettlePVP::AdaptScreen(float screen_width, float screen_height) {
    const float t = BattleWindowCommon::WideFactor(screen_width, screen_height);
    // Runs from 1 at t = 0 to 0.8 at t = 1. A 1000 x 1500 screen has t of about 0.6, so s is about
    // 0.88.
    const float s = 1.0f + t * (0.8f - 1.0f);
    const auto scale_panel = [s](SettlePlayer* panel, platform::engine::Vector2 origin) {
        // Keeps the proportions of the authored scale: a panel at 1.5 becomes 1.2 when s is 0.8.
        if (panel != nullptr) panel->transform().SetLocalScale({origin.x * s, origin.y * s, 1.0f});
    };
    scale_panel(_player_self, _player_self_origin_scale);
    scale_panel(_player_other, _player_other_origin_scale);
    // The buttons have no stored scale and are set to s itself, so an authored scale other than 1
    // would be replaced.
    for (platform::engine::Button* button : {_continue_button, _exit_button})
        if (button != nullptr) button->transform().SetLocalScale({s, s, 1.0f});
    // The drop is measured from the stored position, so it does not add up over several calls: at
    // t = 0.5 the button sits 16 units below its place, at t = 1 it sits 32 below.
    if (_continue_button != nullptr)
        if (auto* rect = dynamic_cast<RectTransform*>(&_continue_button->transform()))
            rect->SetAnchoredPosition(
                {_continue_button_origin_position.x, _continue_button_origin_position.y - kContinueDrop * t});
}

// ---- result tip ----

void TarvaneBattleResultTip::on_create() {
    Property().UseCommonAnimation = false;
    _animator = gameObject().GetComponent<platform::engine::Animator>();
}

void TarvaneBattleResultTip::Win() {
    // The animation carries the whole tip, so without an animator the call does nothing; Lose
    // works the same way.
    if (_animator != nullptr) _animator->Play("BattleResultTip_Win");
}

void TarvaneBattleResultTip::Lose() {
    if (_animator != nullptr) _animator->Play("BattleResultTip_Lose");
}

}  // namespace DIDadezazev
