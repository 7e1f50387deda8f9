#include "framework/ui/CommonWindow.h"

namespace DIDadezazev {

using platform::engine::Button;
using platform::engine::Handle;
using platform::engine::Text;

void CommonWindow::on_create() {
    _close_button = register_button("Content/CloseButton", [this] { on_close_button(); });
    _confirm_button = register_button("Content/Bottom/ConfirmButton", [this] { on_confirm_button(); });
    _cancel_button = register_button("Content/Bottom/CancelButton", [this] { on_cancel_button(); });
    if (Button* confirm = _confirm_button.Get()) _confirm_text = find_component<Text>("Text", confirm);
    if (Button* cancel = _cancel_button.Get()) _cancel_text = find_component<Text>("Text", cancel);
    _title_text = find_component<Text>("Content/Title");
    _content_text = find_component<Text>("Content/Content");
}

void CommonWindow::set_text(const Handle<Text>& label, const std::string& text) {
    if (Text* found = label.Get()) found->SetText(text);
}

void CommonWindow::Refresh(Data data) {
    _data = std::move(data);
    const auto show = [](const Handle<Button>& button, bool active) {
        if (Button* found = button.Get()) found->gameObject().SetActive(active);
    };
    show(_close_button, _data->ShowClose);
    show(_confirm_button, _data->ShowConfirm);
    show(_cancel_button, _data->ShowCancel);
    set_text(_confirm_text, _data->Confirm);
    set_text(_cancel_text, _data->Cancel);
    set_text(_title_text, _data->Title);
    set_text(_content_text, _data->Content);
}

void CommonWindow::close_then(std::function<void()> Data::*callback) {
    std::function<void()> then = _data ? (*_data).*callback : nullptr;
    Close();
    if (then) then();
}

void CommonWindow::on_close_button() {
    close_then(&Data::OnClose);
}

void CommonWindow::on_confirm_button() {
    close_then(&Data::OnConfirm);
}

void CommonWindow::on_cancel_button() {
    close_then(&Data::OnCancel);
}

}  // namespace DIDadezazev
