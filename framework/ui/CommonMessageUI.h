#pragma once

#include <string>
#include <vector>

#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Vector2.h"

namespace DIDadezazev {

// The toast window: short texts that pop up, stay a moment and go. A text already showing is not
// shown twice; adding it again only keeps it longer. Survives scene changes.
class CommonMessageUI : public WindowUI {
public:
    struct AnimationFrame {
        AnimationFrame(platform::engine::Vector2 position, platform::engine::Vector2 scale, float opacity,
                       float duration)
            : Position(position), Scale(scale), Opacity(opacity), Duration(duration) {}
        platform::engine::Vector2 Position;
        platform::engine::Vector2 Scale;
        float Opacity = 1.0f;
        // Seconds from this frame to the next.
        float Duration = 0.0f;
    };

    // How long a toast stays after its pop animation, in seconds.
    static constexpr float C_DelayRemoveTime = 1.2f;
    static const std::vector<AnimationFrame> C_AnimationFrameList;

    // One toast.
    class Message : public BaseUI {
    public:
        void Init(const std::string& msg);
        void ResetDelayRemoveTime() { _delay_remove_time = C_DelayRemoveTime; }
        bool EqualMessage(const std::string& msg) const;
        // True when the toast has finished and must go.
        bool Tick(float dt);

        std::size_t CurrentFrameIndex() const { return _current_frame_index; }
        float DelayRemoveTime() const { return _delay_remove_time; }

    protected:
        void on_create() override;

    private:
        void apply_frame(const AnimationFrame& current_frame, const AnimationFrame* next_frame,
                         float escape_time);

        platform::engine::Handle<platform::engine::Image> _image;
        platform::engine::Handle<platform::engine::Text> _text;
        std::string _message;
        std::size_t _current_frame_index = 0;
        float _escape_time = 0.0f;
        float _delay_remove_time = 0.0f;
    };

    void AddMessage(const std::string& msg);
    // The live toasts, oldest first.
    std::vector<Message*> Messages() const;

    // The per-frame step: advances every toast by the engine's frame time.
    void Update(float dt) override;

protected:
    void on_create() override;

private:
    platform::engine::Handle<platform::engine::Transform> _message_group;
    platform::engine::Handle<platform::engine::Transform> _message_template;
    std::vector<platform::engine::Handle<Message>> _message_list;
};

}  // namespace DIDadezazev
