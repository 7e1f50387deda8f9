#include "framework/ui/CommonMessageUI.h"

namespace DIDadezazev {

using platform::engine::Handle;
using platform::engine::Image;
using platform::engine::Text;
using platform::engine::Transform;

const std::vector<CommonMessageUI::AnimationFrame> CommonMessageUI::C_AnimationFrameList = {
    {{0.0f, 0.0f}, {0.6f, 0.6f}, 1.0f, 0.06f},
    {{0.0f, 0.0f}, {1.08f, 1.08f}, 1.0f, 0.16f},
    {{0.0f, 0.0f}, {0.96f, 0.96f}, 1.0f, 0.12f},
    {{0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f, 0.0f},
};

void CommonMessageUI::on_create() {
    Property().DontCloseWhenCleanupScene = true;
    _message_group = find_component<Transform>("MessageGroup");
    _message_template = find_component<Transform>("MessageGroup/Message");
    if (Transform* message_template = _message_template.Get())
        message_template->gameObject().SetActive(false);
    _message_list.clear();
}

void CommonMessageUI::AddMessage(const std::string& msg) {
    for (const Handle<Message>& handle : _message_list) {
        Message* message = handle.Get();
        if (message == nullptr || !message->EqualMessage(msg)) continue;
        message->ResetDelayRemoveTime();
        return;
    }
    const Transform* message_template = _message_template.Get();
    if (message_template == nullptr) return;
    Message* message = create_ui<Message>(message_template->gameObject(), _message_group.Get());
    if (message == nullptr) return;
    message->Init(msg);
    _message_list.push_back(message);
}

std::vector<CommonMessageUI::Message*> CommonMessageUI::Messages() const {
    std::vector<Message*> messages;
    for (const Handle<Message>& handle : _message_list)
        if (Message* message = handle.Get(); message != nullptr && !message->IsDestroyed())
            messages.push_back(message);
    return messages;
}

// Newest first, so removing a finished toast never skips one.
void CommonMessageUI::Update(float dt) {
    for (std::size_t i = _message_list.size(); i-- > 0;) {
        Message* message = _message_list[i].Get();
        if (message != nullptr && !message->Tick(dt)) continue;
        if (message != nullptr) destroy_ui(message);
        _message_list.erase(_message_list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- one toast ----

void CommonMessageUI::Message::on_create() {
    _image = find_component<Image>("");
    _text = find_component<Text>("Text");
}

void CommonMessageUI::Message::Init(const std::string& msg) {
    gameObject().SetActive(true);
    _message = msg;
    if (Text* text = _text.Get()) text->SetText(msg);
    _current_frame_index = 0;
    _escape_time = 0.0f;
    _delay_remove_time = C_DelayRemoveTime;
    apply_frame(C_AnimationFrameList.front(), nullptr, 0.0f);
}

bool CommonMessageUI::Message::EqualMessage(const std::string& msg) const {
    const Text* text = _text.Get();
    return (text ? text->GetText() : _message) == msg;
}

void CommonMessageUI::Message::apply_frame(const AnimationFrame& current_frame,
                                           const AnimationFrame* next_frame, float escape_time) {
    platform::engine::Vector2 position = current_frame.Position;
    platform::engine::Vector2 scale = current_frame.Scale;
    float opacity = current_frame.Opacity;
    if (next_frame != nullptr) {
        // A frame of no duration shows the next frame at once instead of dividing by zero.
        const float f = current_frame.Duration > 0.0f ? escape_time / current_frame.Duration : 1.0f;
        position = current_frame.Position + (next_frame->Position - current_frame.Position) * f;
        scale = current_frame.Scale + (next_frame->Scale - current_frame.Scale) * f;
        opacity = current_frame.Opacity + f * (next_frame->Opacity - current_frame.Opacity);
    }
    transform().SetLocalPosition({position.x, position.y, 0.0f});
    transform().SetLocalScale({scale.x, scale.y, 0.0f});
    if (Image* image = _image.Get()) image->SetColor(image->GetColor().WithAlpha(opacity));
    if (Text* text = _text.Get()) text->SetColor(text->GetColor().WithAlpha(opacity));
}

bool CommonMessageUI::Message::Tick(float dt) {
    const std::size_t last = C_AnimationFrameList.size() - 1;
    if (_current_frame_index < last) {
        const AnimationFrame& current = C_AnimationFrameList[_current_frame_index];
        const AnimationFrame& next = C_AnimationFrameList[_current_frame_index + 1];
        _escape_time += dt;
        if (_escape_time < current.Duration) {
            apply_frame(current, &next, _escape_time);
        } else {
            ++_current_frame_index;
            _escape_time = 0.0f;
            apply_frame(current, &next, current.Duration);
        }
        return false;
    }
    apply_frame(C_AnimationFrameList[last], nullptr, 0.0f);
    if (_delay_remove_time > 0.0f) {
        _delay_remove_time -= dt;
        return false;
    }
    return true;
}

}  // namespace DIDadezazev
