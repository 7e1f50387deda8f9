/*
 * Declares a window that steps through a reward list by taps, the cells it fills, and a smaller
 * window for a single reward. The box window owns the list and the countdown index, while a cell
 * keeps no reward and just writes the one it is given into its texts and images. Most pointer
 * members refer to nodes and components found or created in on_create; they can be null, and
 * nothing here deletes them. Init has to supply the list before taps are handled.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/WindowUI.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace platform::engine {
class Animator;
}

namespace DIDadezazev {

class ConfigManager;
class RizeMianCommonUnit;
class TarvaneResourceItem;

// A reward box that reveals its rewards one tap at a time, from the last to the first, in one
// large cell with the card's rarity, kind and upgrade progress, then lays them all out.
class RizeMainRewardBoxUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_RewardBox";
    // Used for the single reveal cell and again for each currency cell of the summary, so a change
    // to this template shows in both places.
    static constexpr const char* CellTemplatePath = "Common/Common_RewardBoxGroup_Cell";
    static constexpr const char* StoreAtlas = "RizeMainStoreAtlas";

    // The large reveal cell (and the summary's currency cells).
    class RewardCell : public BaseUI {
    public:
        // Can be called again and again on the same cell. A null reward or an id without a config
        // row changes nothing.
        void Refresh(const std::shared_ptr<Common::RewardData>& reward);
        platform::engine::Text* CountText() const { return _count_text; }
        platform::engine::Text* RareText() const { return _rare_text; }
        platform::engine::Text* TypeText() const { return _type_text; }
        platform::engine::Text* ProgressText() const { return _progress_text; }
        platform::engine::RectTransform* ProgressFill() const { return _progress_recttransform; }
        platform::engine::Transform* ActiveProgress() const { return _active_progress; }
        // The width of a completely filled bar, not the current one; ProgressFill holds the
        // current size.
        float TotalProgressWidth() const { return _total_progress_with; }

    protected:
        void on_create() override;

    private:
        void refresh_rarity(const TarvaneResourceConfig& row);
        void refresh_type(const TarvaneResourceConfig& row);
        void refresh_progress(const TarvaneResourceConfig& row);
        void set_sprite(platform::engine::Image* image, const char* atlas, const std::string& sprite);

        DIDadezazev::ConfigManager* _config_manager = nullptr;
        // The shared record, used for reading owned level and count. When null, cards show as
        // level 0 with no copies.
        PlayerDataPtr _player_data;
        // Null until the first card is shown, then reused for later cards.
        RizeMianCommonUnit* _item = nullptr;
        platform::engine::Text* _count_text = nullptr;
        platform::engine::Text* _rare_text = nullptr;
        // Written by two methods: refresh_type sets the words and refresh_rarity sets the color.
        platform::engine::Text* _type_text = nullptr;
        platform::engine::Text* _card_name = nullptr;
        platform::engine::Image* _currency_icon = nullptr;
        platform::engine::Transform* _currency_box = nullptr;
        platform::engine::Transform* _card_box = nullptr;
        platform::engine::Transform* _card_cell = nullptr;
        platform::engine::Text* _progress_text = nullptr;
        // The same node as the RectTransform below: this form is switched on and off, the other is
        // resized.
        platform::engine::Transform* _progress_fill = nullptr;
        platform::engine::RectTransform* _progress_recttransform = nullptr;
        platform::engine::Transform* _active_progress = nullptr;
        // Measured once in on_create; refresh_progress multiplies it by the fraction reached.
        float _total_progress_with = 0.0f;
    };

    // A small cell: a resource item and "x" with the count.
    class Cell : public BaseUI {
    public:
        void Refresh(const std::shared_ptr<Common::RewardData>& reward);

    protected:
        void on_create() override;

    private:
        TarvaneResourceItem* _item = nullptr;
        platform::engine::Text* _count_text = nullptr;
    };

    // Takes the list by value and moves it in, so a caller that is done with its list can move it
    // too. Null entries are dropped, and the reveal starts at the last entry left.
    void Init(RewardDataList reward_list);
    // Handles one tap: it reveals the next reward, or builds the summary once none is left, or
    // does nothing after that.
    void OnMaskClicked();

    // The entry the next tap will reveal; -1 once the last reveal is done, or right after Init
    // with an empty list.
    std::int32_t CurrentIndex() const { return _current_index; }
    // Turns true on the tap that builds the summary, not on the one that reveals the last reward.
    bool AlreadyInComplete() const { return _already_in_complete; }
    RewardCell* RevealCell() const { return _reward_cell; }
    platform::engine::Text* DotText() const { return _dot_text; }
    platform::engine::Button* MaskButton() const { return _button_mask; }
    platform::engine::Transform* FirstLine() const { return _first_card_box; }
    platform::engine::Transform* SecondLine() const { return _second_card_box; }
    platform::engine::Transform* ThirdLine() const { return _currency_box; }
    platform::engine::Transform* Blank() const { return _blank; }

protected:
    void on_create() override;

private:
    // Must run once per window, since it adds widgets without removing earlier ones; OnMaskClicked
    // sees to that.
    void complete();
    void enter_claiming_reward() {}
    void play_state(const char* state);

    platform::engine::Transform* _reward_group = nullptr;
    platform::engine::RectTransform* _reward_group_recttransform = nullptr;
    platform::engine::Button* _button_mask = nullptr;
    std::vector<RewardCell*> _cell_list;
    RewardDataList _reward_list;
    std::int32_t _current_index = 0;
    platform::engine::Animator* _appear_animator = nullptr;
    RewardCell* _reward_cell = nullptr;
    platform::engine::Transform* _blank = nullptr;
    platform::engine::Transform* _first_card_box = nullptr;
    platform::engine::Transform* _second_card_box = nullptr;
    // The summary line for currencies, a different node from the RewardCell member of the same
    // name.
    platform::engine::Transform* _currency_box = nullptr;
    platform::engine::RectTransform* _first_card_box_recttransform = nullptr;
    platform::engine::RectTransform* _second_card_box_recttransform = nullptr;
    platform::engine::RectTransform* _currency_box_recttransform = nullptr;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    platform::engine::Text* _dot_text = nullptr;
    bool _already_in_complete = false;
};

// A small window showing one reward (a currency or a card) with its count; a tap closes it.
class RizeMainRewardClaimUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_RewardClaim";

    using WindowUI::Show;
    // The using line above keeps the base class's Show functions callable, which this overload
    // would otherwise hide. It fills in the content for the given reward and does not itself call
    // them.
    void Show(const std::shared_ptr<Common::RewardData>& reward);
    platform::engine::Transform* CardIcon() const { return _card_icon; }
    platform::engine::Transform* CurrencyIcon() const { return _currency_icon; }
    platform::engine::Text* CurrencyCount() const { return _currency_count; }
    platform::engine::Text* CardCount() const { return _card_count; }

protected:
    void on_create() override;

private:
    void set_sprite(platform::engine::Image* image, const char* atlas, const std::string& sprite);

    platform::engine::Button* _button_mask = nullptr;
    platform::engine::Transform* _card_icon = nullptr;
    // The same node as the image below: this form is switched against the card icon, the image
    // receives the sprite.
    platform::engine::Transform* _currency_icon = nullptr;
    platform::engine::Image* _currency_icon_image = nullptr;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    platform::engine::Text* _currency_count = nullptr;
    platform::engine::Text* _card_count = nullptr;
};

// An empty reward-effect widget.
class RizeMainRewardEffectUI : public BaseUI {};

}  // namespace DIDadezazev
