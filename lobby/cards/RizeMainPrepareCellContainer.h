/*
 * Declares a deck seat and the row that owns the list of seats. The row passes its Refresh
 * arguments down to the seats, and a clicked seat answers through PrepareCellClicked with its
 * index, its tab type and its configuration. Both types keep plain pointers to widgets found or
 * created in on_create, so on_create has to run before Refresh has anything to fill.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "lobby/cards/RizeMainCardTypes.h"
#include "platform/engine/anim/Animator.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// A forward declaration is enough here, since the header only holds a pointer to the tile.
class RizeMianCommonUnit;

using PrepareCellClicked = std::function<void(std::int32_t, RizeMainCardTabType,
                                              const std::shared_ptr<const TarvaneResourceConfig>&)>;

// One seat of a deck row: the card placed there (or nothing) and a button that reports the seat.
class RizeMainPrepareCellUI : public BaseUI {
public:
    // Animator state names; they must match the states in the seat template's animator.
    static constexpr const char* DeployingState = "Main_PrepareCell_Deploying";
    static constexpr const char* NormalState = "Main_PrepareCell_Normal";

    // Null while the seat is empty, and also when the seat's reference id has no configuration.
    std::shared_ptr<const TarvaneResourceConfig> ResourceConfig;
    // The seat's zero-based key in the deck's CellDict, one less than the number in its box's
    // name.
    std::int32_t ID = 0;
    RizeMainCardTabType Type = RizeMainCardTabType::Producer;

    void Refresh(std::int32_t id, const std::shared_ptr<Common::PrepareCellData>& prepare_cell_data,
                 const std::shared_ptr<Common::PlayerData>& player_data,
                 PrepareCellClicked on_prepare_cell_clicked, RizeMainCardTabType type,
                 std::function<void()> prepare_cell_list_refresh);
    void EnterDeploying();
    void ExitDeploying();
    bool Interactable() const;

protected:
    void on_create() override;

private:
    void on_clicked();
    void play(const char* state);

    // Stays null when the template has no content box to put the tile in.
    RizeMianCommonUnit* _item = nullptr;
    PrepareCellClicked _on_prepare_cell_clicked;
    std::function<void()> _on_prepare_cell_list_refresh;
    platform::engine::Animator* _animator = nullptr;
    platform::engine::Button* _button = nullptr;
};

// The seats of one kind of the active deck; the template's seat objects are its capacity.
class RizeMainPrepareCellContainer : public BaseUI {
public:
    // The implementation leaves resource_config_list unnamed and does not read it; the seats look
    // up their own configurations.
    void Refresh(RizeMainCardTabData& resource_data, const std::shared_ptr<Common::PlayerData>& player_data,
                 const std::vector<std::shared_ptr<const TarvaneResourceConfig>>& resource_config_list,
                 PrepareCellClicked on_prepare_cell_clicked, RizeMainCardTabType active_type);
    // Called at the end of each seat's Refresh, so once per visible seat and not once per row.
    void RefreshPrepareList() {}
    void EnterDeploying();
    void ExitDeploying();
    const std::vector<RizeMainPrepareCellUI*>& Cells() const { return _cell_list; }

protected:
    void on_create() override;

private:
    // In box order; a position in this list is used as the seat's key.
    std::vector<RizeMainPrepareCellUI*> _cell_list;
    RizeMainCardTabType _active_type = RizeMainCardTabType::Producer;
};

}  // namespace DIDadezazev
