/*
 * Runs the rename window from typing to the server's answer. Typed text is cut to the allowed
 * length as it changes, and confirming trims and validates it before a request is sent. Only a
 * successful reply changes the shared player record, notifies its listeners and closes the window;
 * a rejected name or failed request shows a toast and leaves the window open for another try.
 */
#include "lobby/cards/RizeMainChangeNameUI.h"

#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "lobby/CommonManager.h"
#include "lobby/cards/NicknameRules.h"
#include "lobby/common/LobbyMainCommon.h"
#include "net/ProtocolManager.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

void RizeMainChangeNameUI::on_create() {
    _name_input = find_component<platform::engine::InputField>("Content/InputField");
    _confirm_button =
        register_button("Content/ConfirmButton", weak_callback([this] { on_confirm_clicked(); }));
    _close_button =
        register_button("Content/CommonPopUpsTitleGroup/CloseButton", weak_callback([this] { Close(); }));
    _common_data = LobbyMainCommon::ShareData(*this);
    // Without an input field the buttons still work, but confirming does nothing.
    if (_name_input == nullptr) return;
    // The input shows what the player types, never tags.
    if (auto* text = _name_input->TextComponent()) text->SupportRichText = false;
    _name_input->onValueChanged.AddListener(
        weak_callback([this](const std::string& text) { on_text_changed(text); }));
    const auto player = _common_data ? _common_data->PlayerData() : nullptr;
    // Set without notifying, so filling in the current nickname doesn't run on_text_changed.
    if (player && player->InfoData) _name_input->SetTextWithoutNotify(player->InfoData->Nickname);
}

void RizeMainChangeNameUI::HideClose() {
    if (_close_button != nullptr) _close_button->gameObject().SetActive(false);
}

void RizeMainChangeNameUI::on_text_changed(const std::string& text) {
    const std::string limited = NicknameRules::LimitLength(text);
    // Writes back only when something was cut, and without notifying, so the correction doesn't
    // call this handler again.
    if (limited != text && _name_input != nullptr) _name_input->SetTextWithoutNotify(limited);
}

void RizeMainChangeNameUI::on_confirm_clicked() {
    if (_name_input == nullptr) return;
    const std::string nickname = NicknameRules::Trim(_name_input->GetText());
    CommonManager* common = nullptr;
    if (Framework() != nullptr && Framework()->SubsystemContainer() != nullptr)
        Framework()->SubsystemContainer()->TryGetSubsystem(common);
    // Validate returns the message to show, and an empty one means the name passed. The word check
    // is handed in as a function, so the rules need no access to the manager.
    const std::string error = NicknameRules::Validate(nickname, [common](const std::string& text) {
        return common != nullptr && common->ContainCensoredWord(text);
    });
    if (!error.empty()) {
        LobbyMainCommon::Toast(*this, error);
        return;
    }
    ProtocolManager* protocol = _protocol_manager();
    const auto player = _common_data ? _common_data->PlayerData() : nullptr;
    if (protocol == nullptr) return;
    auto request = std::make_shared<Protocol::C2S_SetInfoData>();
    request->Nickname = nickname;
    // The request carries the head image as well as the name, so the current one is sent along
    // with the new nickname.
    if (player && player->InfoData) request->HeadImage = player->InfoData->HeadImage;
    protocol->Send<Protocol::S2C_SetInfoData>(
        request, weak_callback([this](const std::shared_ptr<Protocol::S2C_SetInfoData>& reply) {
            if (reply->Result != Common::Result_Success) {
                LobbyMainCommon::Toast(*this, LobbyMainCommon::ResultName(reply->Result));
                return;
            }
            // Read again, because the shared record may have been replaced while the request was
            // under way.
            const auto player = _common_data ? _common_data->PlayerData() : nullptr;
            if (player) {
                if (!player->InfoData) player->InfoData = std::make_shared<Common::PlayerInfoData>();
                // Takes the name from the reply, so the record shows what the server returned, not
                // what was typed.
                player->InfoData->Nickname = reply->Nickname;
                // Writing into the record doesn't tell anyone by itself; this call does, so it has
                // to follow the change.
                _common_data->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
            }
            LobbyMainCommon::Toast(*this, "Modified Successfully!");
            Close();
        }));
}

}  // namespace DIDadezazev
