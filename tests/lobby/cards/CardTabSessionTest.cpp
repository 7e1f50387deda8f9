#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "tests/lobby/cards/CardsFixture.h"

namespace lobby_cards_test {
namespace {

using Kind = RizeMainCardUI::TabType;

std::shared_ptr<Common::PrepareData> row_of(Common::PlayerData& player, Kind kind) {
    auto group = player.PrepareGroupDict.Find(player.ActivePrepareGroupId);
    if (group == nullptr || !*group) return nullptr;
    auto row = (*group)->PrepareDict.Find(static_cast<std::int32_t>(kind));
    return row ? *row : nullptr;
}

std::int32_t reference_at(const std::shared_ptr<Common::PrepareData>& row, std::int32_t id) {
    if (!row) return -1;
    auto cell = row->CellDict.Find(id);
    return cell && *cell ? (*cell)->ReferenceId : 0;
}

RizeMainPrepareCellContainer* row_widget(const RizeMainCardUI& tab, Kind kind) {
    const auto* data = tab.FindTabData(kind);
    return data ? data->PrepareContainer : nullptr;
}

// The first shown bag cell whose card is not in the current row, or null.
RizeMainCardBagCellUI* card_outside_row(const RizeMainCardUI& tab,
                                        const std::shared_ptr<Common::PrepareData>& row) {
    for (auto* cell : tab.BagCells()) {
        if (cell == nullptr || !cell->gameObject().IsActiveSelf()) continue;
        bool in_row = false;
        for (const auto& [id, seat] : row->CellDict)
            if (seat && seat->ReferenceId == cell->ResourceConfig->ID) in_row = true;
        if (!in_row) return cell;
    }
    return nullptr;
}

class CardTabSession : public CardsFixture {};

TEST_F(CardTabSession, BagTipUsePlacementAndDeckSwitchAgainstTheInProcessServer) {
    auto& server = StartWithHost();
    std::vector<std::shared_ptr<Protocol::C2S_UpdatePrepareCell>> sent;
    server.RegisterProtocolListener<Protocol::C2S_UpdatePrepareCell>(
        std::function<void(const std::shared_ptr<Protocol::C2S_UpdatePrepareCell>&)>(
            [&sent](const std::shared_ptr<Protocol::C2S_UpdatePrepareCell>& c2s) {
                sent.push_back(c2s->Clone());
            }));
    // One more copy of every producer card unlocked on both sides, so the bag has a card to place.
    ASSERT_TRUE(player());
    RizeMainCardUI& tab = OpenCardTab();
    EXPECT_EQ(tab.CurrentTab(), Kind::Producer);
    ASSERT_FALSE(tab.BagCells().empty());

    // Bag cells are the unlocked producers, rarest first.
    std::int32_t last_rare = 1 << 20;
    for (auto* cell : tab.BagCells()) {
        if (!cell->gameObject().IsActiveSelf()) continue;
        EXPECT_EQ(cell->ResourceConfig->Type, Common::ResourceType_Producer);
        EXPECT_TRUE(cell->ResourceData->Unlock);
        EXPECT_LE(cell->ResourceConfig->CardRare, last_rare);
        last_rare = cell->ResourceConfig->CardRare;
    }

    // Tap: the tip opens over the card; a card in the row gets no use button.
    auto row = row_of(*player(), Kind::Producer);
    ASSERT_TRUE(row);
    RizeMainCardBagCellUI* chosen = tab.BagCells().front();
    ASSERT_TRUE(Tap(chosen));
    Frame();
    ASSERT_TRUE(tab.TipUI()->InShow());
    EXPECT_EQ(tab.TipUI()->ResourceConfig, chosen->ResourceConfig);
    const bool chosen_in_row = card_outside_row(tab, row) != chosen;
    EXPECT_EQ(tab.TipUI()->UseButtonShown(), !chosen_in_row);

    // Info from the tip opens the card window with the tip's flag set until it closes.
    ASSERT_TRUE(Tap(tab.TipUI()->transform(), "InfoButtom"));
    auto* info = UI().FindWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(tab.TipUI()->CardInfoOpen());
    EXPECT_NE(std::find(analytics->FteSteps.begin(), analytics->FteSteps.end(), FTEStep::ViewCardInfo),
              analytics->FteSteps.end());

    // Use, through the window's deploy action: deploy mode with the mask and the deploy panel.
    info->on_deploy_clicked();
    EXPECT_TRUE(FramesUntil([&] { return !tab.TipUI()->CardInfoOpen(); }));
    EXPECT_TRUE(tab.Deploying());
    EXPECT_TRUE(tab.MaskActive());
    EXPECT_TRUE(tab.DeployUI()->InShow());
    EXPECT_FALSE(tab.TipUI()->InShow());

    // Slot tap: the first filled seat takes the card, and the whole row goes to the server.
    RizeMainPrepareCellContainer* seats = row_widget(tab, Kind::Producer);
    ASSERT_NE(seats, nullptr);
    RizeMainPrepareCellUI* seat = nullptr;
    for (auto* candidate : seats->Cells())
        if (candidate->Interactable()) {
            seat = candidate;
            break;
        }
    ASSERT_NE(seat, nullptr) << "the new player's producer row has no card";
    ASSERT_TRUE(Tap(seat->transform()));
    ASSERT_TRUE(FramesUntil([&] { return !tab.Deploying(); }));
    ASSERT_EQ(sent.size(), 1U);
    ASSERT_TRUE(sent[0]->PrepareData);
    EXPECT_EQ(sent[0]->PrepareData->Type, Common::ResourceType_Producer);
    // Every seat of the row travels, the hidden ones included.
    EXPECT_EQ(sent[0]->PrepareData->CellDict.size(), seats->Cells().size());
    EXPECT_EQ(reference_at(sent[0]->PrepareData, seat->ID), chosen->ResourceConfig->ID);
    EXPECT_EQ(reference_at(row_of(*player(), Kind::Producer), seat->ID), chosen->ResourceConfig->ID);
    EXPECT_EQ(seat->ResourceConfig, chosen->ResourceConfig);
    EXPECT_FALSE(tab.MaskActive());
    EXPECT_NE(std::find(analytics->FteSteps.begin(), analytics->FteSteps.end(), FTEStep::AdjustHero),
              analytics->FteSteps.end());

    // Deck page: choosing the active one sends nothing; another one switches on success.
    ASSERT_NE(tab.PageToggle(0), nullptr);
    ASSERT_NE(tab.PageToggle(1), nullptr);
    EXPECT_TRUE(tab.PageToggle(0)->IsOn());
    ASSERT_TRUE(Tap(tab.PageToggle(1)));
    ASSERT_TRUE(FramesUntil([&] { return tab.ActivePrepareGroupId() == 1; }));
    EXPECT_EQ(player()->ActivePrepareGroupId, 1);
    EXPECT_TRUE(tab.PageToggle(1)->IsOn());
    EXPECT_FALSE(tab.PageToggle(0)->IsOn());
    // The rows now show the other deck's record.
    const auto first_deck_row =
        (*player()->PrepareGroupDict.Find(0))->PrepareDict.Find(Common::ResourceType_Producer);
    ASSERT_TRUE(tab.FindTabData(Kind::Producer)->PrepareData);
    EXPECT_EQ(tab.FindTabData(Kind::Producer)->PrepareData, row_of(*player(), Kind::Producer));
    EXPECT_NE(tab.FindTabData(Kind::Producer)->PrepareData, *first_deck_row);

    // Kind tab: towers, then showing the tab again returns to producers.
    ASSERT_TRUE(Tap(tab.KindToggle(Kind::Tower)));
    Frame();
    EXPECT_EQ(tab.CurrentTab(), Kind::Tower);
    for (auto* cell : tab.BagCells()) {
        if (!cell->gameObject().IsActiveSelf()) continue;
        EXPECT_EQ(cell->ResourceConfig->Type, Common::ResourceType_Tower);
    }
    tab.Show();
    EXPECT_EQ(tab.CurrentTab(), Kind::Producer);
}

TEST_F(CardTabSession, ContentHeightCountsFourCardsToARow) {
    StartWithHost();
    RizeMainCardUI& tab = OpenCardTab(180.0f);
    const float eight = tab.ComputeContentHeight(8);
    const float nine = tab.ComputeContentHeight(9);
    const float none = tab.ComputeContentHeight(0);
    const float one_row = tab.ComputeContentHeight(4);
    const float two_rows = tab.ComputeContentHeight(5);
    // From the generated layout: cells 300 high, 26 apart, 24 above and below; tip 500; bar 180.
    const float fixed = 24.0f + 24.0f + (500.0f - 300.0f) + 180.0f;
    // The viewport is what the panel leaves below the deck rows: on this full-screen panel it is
    // taller than two rows of cards with their margins, not taller than three.
    const float viewport = tab.ViewportHeight();
    ASSERT_GT(viewport, 2 * 300.0f + 26.0f + fixed);
    ASSERT_LT(viewport, 3 * 300.0f + 2 * 26.0f + fixed);
    EXPECT_FLOAT_EQ(none, std::max(viewport, fixed));
    EXPECT_FLOAT_EQ(one_row, std::max(viewport, 300.0f + fixed));
    EXPECT_FLOAT_EQ(two_rows, std::max(viewport, 2 * 300.0f + 26.0f + fixed));
    EXPECT_FLOAT_EQ(eight, viewport);
    EXPECT_FLOAT_EQ(nine, 3 * 300.0f + 2 * 26.0f + fixed);
    EXPECT_GT(nine, eight);
}

TEST_F(CardTabSession, ARefusedPlacementOrSwitchPutsBackWhatTheServerHolds) {
    Start();
    auto player_data = std::make_shared<Common::PlayerData>();
    player_data->InfoData = std::make_shared<Common::PlayerInfoData>();
    for (std::int32_t id : {2001, 2002, 2003}) {
        auto entry = std::make_shared<Common::ResourceData>();
        entry->Id = id;
        entry->Level = 1;
        entry->Unlock = true;
        player_data->ResourceDict.Set(id, entry);
    }
    auto group = std::make_shared<Common::PrepareGroup>();
    auto row = std::make_shared<Common::PrepareData>();
    row->Type = Common::ResourceType_Producer;
    auto seat = std::make_shared<Common::PrepareCellData>();
    seat->ReferenceId = 2001;
    row->CellDict.Set(0, seat);
    group->PrepareDict.Set(Common::ResourceType_Producer, row);
    player_data->PrepareGroupDict.Set(0, group);
    common_data()->SetPlayerData(player_data);
    RunUntil(dispatcher().ConnectFakeProtocolServer<RefusingLobbyServer>());
    auto& server = *dispatcher().GetFakeProtocolServer<RefusingLobbyServer>();

    RizeMainCardUI& tab = OpenCardTab();
    RizeMainCardBagCellUI* other = nullptr;
    for (auto* cell : tab.BagCells())
        if (cell->gameObject().IsActiveSelf() && cell->ResourceConfig->ID != 2001) other = cell;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Tap(other));
    ASSERT_TRUE(Tap(tab.TipUI()->transform(), "UseButton"));
    ASSERT_TRUE(tab.Deploying());
    RizeMainPrepareCellUI* filled = row_widget(tab, Kind::Producer)->Cells().front();
    ASSERT_TRUE(Tap(filled->transform()));
    ASSERT_TRUE(FramesUntil([&] { return HasToast("ParamError"); }));
    ASSERT_EQ(server.Placements.size(), 1U);
    EXPECT_EQ(reference_at(server.Placements[0]->PrepareData, 0), other->ResourceConfig->ID);
    // The client's deck and the seat show the server's card again; placing goes on.
    EXPECT_EQ(reference_at(row_of(*player(), Kind::Producer), 0), 2001);
    EXPECT_EQ(reference_at(tab.FindTabData(Kind::Producer)->PrepareData, 0), 2001);
    EXPECT_EQ(filled->ResourceConfig->ID, 2001);
    EXPECT_TRUE(tab.Deploying());

    // A refused deck switch (once placing is cancelled: its mask covers the pages): the page of
    // the deck still active is selected again.
    ASSERT_TRUE(Tap(tab.DeployUI()->transform(), "CellBox/CancelButton"));
    ASSERT_FALSE(tab.Deploying());
    ASSERT_TRUE(Tap(tab.PageToggle(1)));
    ASSERT_TRUE(FramesUntil([&] { return server.Switches == 1 && tab.PageToggle(0)->IsOn(); }));
    EXPECT_FALSE(tab.PageToggle(1)->IsOn());
    EXPECT_EQ(tab.ActivePrepareGroupId(), 0);
    EXPECT_EQ(player()->ActivePrepareGroupId, 0);
}

TEST_F(CardTabSession, CardWindowRowsAndARepliedUpgradeAfterCloseDoNothing) {
    StartWithHost();
    ConfigManager* configs = framework->ConfigManager();
    const auto tower = configs->Tables().Config<TarvaneResourceConfig>(1001);
    ASSERT_TRUE(tower);
    auto* info = OpenCardInfo(UI(), tower);
    ASSERT_NE(info, nullptr);
    Frame();
    std::size_t shown = 0;
    for (auto* cell : info->PropertyCells())
        if (cell->gameObject().IsActiveSelf()) ++shown;
    EXPECT_GT(shown, 0U);
    for (auto* cell : info->PropertyCells()) {
        if (!cell->gameObject().IsActiveSelf()) continue;
        EXPECT_NE(
            cell->transform().Find("Name")->gameObject().GetComponent<platform::engine::Text>()->GetText(),
            "Hp");
    }
    // A currency has no rows: the widgets made for the tower are hidden, not destroyed.
    info->Show(configs->Tables().Config<TarvaneResourceConfig>(1), nullptr, false, false, false, false);
    for (auto* cell : info->PropertyCells())
        EXPECT_FALSE(cell->gameObject().IsActiveSelf());
    // Upgrade, then close before the reply: the late reply touches nothing.
    info->Show(tower, nullptr, false, false, false, false);
    info->on_upgrade_clicked();
    const auto before =
        player()->ResourceDict.Find(1001) ? (*player()->ResourceDict.Find(1001))->Clone() : nullptr;
    info->Close();
    Frames(120);
    EXPECT_EQ(UI().FindWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath), nullptr);
    auto* toast = UI().FindWindow<CommonMessageUI>();
    EXPECT_TRUE(toast == nullptr || toast->Messages().empty());
    ASSERT_TRUE(before);
    EXPECT_EQ(*(*player()->ResourceDict.Find(1001)), *before);
}

TEST_F(CardTabSession, NicknameWindowSendsACheckedNameAndTakesTheReply) {
    StartWithHost();
    auto* window = UI().OpenWindow<RizeMainChangeNameUI>(RizeMainChangeNameUI::WindowPath);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->NameInput(), nullptr);
    window->NameInput()->SetText("  ab ");
    window->Confirm();
    Frame();
    EXPECT_TRUE(HasToast("Nickname length must between 3 and 10."));
    window->NameInput()->SetText("abcdefghijkl");
    EXPECT_EQ(window->NameInput()->GetText(), "abcdefghij");
    window->NameInput()->SetText("  Ranger7  ");
    window->Confirm();
    ASSERT_TRUE(FramesUntil([&] { return HasToast("Modified Successfully!"); }));
    EXPECT_EQ(player()->InfoData->Nickname, "Ranger7");
}

}  // namespace
}  // namespace lobby_cards_test

namespace lobby_cards_test {
namespace {

TEST_F(CardsFixture, APressOutsideTheTipHidesItUnlessTheCardWindowIsOpenFromIt) {
    StartWithHost();
    RizeMainCardUI& tab = OpenCardTab();
    ASSERT_FALSE(tab.BagCells().empty());
    ASSERT_TRUE(Tap(tab.BagCells().front()));
    Frame();
    ASSERT_TRUE(tab.TipUI()->InShow());
    tab.TipUI()->RefreshCardInfoStatus(true);
    pointer().TapAt({1.0f, 1.0f});
    EXPECT_TRUE(tab.TipUI()->InShow());
    tab.TipUI()->RefreshCardInfoStatus(false);
    pointer().TapAt({1.0f, 1.0f});
    EXPECT_FALSE(tab.TipUI()->InShow());
}

}  // namespace
}  // namespace lobby_cards_test
