#pragma once

#include <set>
#include <string>

#include "framework/ui/WindowUI.h"
#include "platform/engine/input/PointerEvents.h"

namespace platform::engine {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace platform::engine

namespace platform::engine {
class Canvas;
}  // namespace platform::engine

namespace DIDadezazev {

// The tutorial mask: darkens the screen except for a hole over the target element, points a
// finger at it with an optional info box, and lets touches inside the hole through to whatever
// lies below.
class GuideDirectMaskUI : public WindowUI {
public:
    static constexpr const char* PrefabPath = "Guide/Guide_MaskFinger";

    // On the mask root: a press, release or click inside the hole is handed to every element
    // below the interface root that contains the point (but the mask's own); elsewhere it stops.
    class MaskHandler : public platform::engine::Behaviour,
                        public platform::engine::IPointerDownHandler,
                        public platform::engine::IPointerUpHandler,
                        public platform::engine::IPointerClickHandler {
    public:
        std::set<const platform::engine::GameObject*> PassIgnoreSet;
        platform::engine::RectTransform* PassFilter = nullptr;
        platform::engine::Camera* UICamera = nullptr;
        platform::engine::RectTransform* UIRoot = nullptr;

        void OnPointerDown(platform::engine::PointerEventData& event_data) override;
        void OnPointerUp(platform::engine::PointerEventData& event_data) override;
        void OnPointerClick(platform::engine::PointerEventData& event_data) override;

        // Whether the hole contains the screen point, seen through the interface camera.
        bool InPassFilter(platform::engine::Vector2 screen) const;
        // Whether a tap in the hole can reach the target: it is shown, and no window that sorts
        // above its own lies over its centre.
        bool CanReach(const platform::engine::RectTransform& target);

    private:
        template <class T>
        void pass_event(platform::engine::PointerEventData& event_data,
                        void (T::*action)(platform::engine::PointerEventData&), bool is_down);
        bool contains(const platform::engine::RectTransform& rect, platform::engine::Vector2 screen) const;
        bool try_reached_window(platform::engine::Vector2 screen, const platform::engine::Canvas*& window);
        const platform::engine::Canvas* window_of(const platform::engine::GameObject& object) const;
        bool is_own(const platform::engine::GameObject& object) const;
    };

    // Where the info box stands: above the target, or under it (and under the finger) where what
    // lies above the target is what the step talks about.
    enum class InfoSide { Above, Below };
    // A step's optional fourth field names the side ("Below"); anything else keeps it above.
    static InfoSide ParseInfoSide(const std::string& field) {
        return field == "Below" ? InfoSide::Below : InfoSide::Above;
    }

    void Direct(platform::engine::RectTransform* target, const std::string& info,
                InfoSide side = InfoSide::Above);
    void Update(float dt) override;

    platform::engine::RectTransform* Target() const { return _target.Get(); }
    platform::engine::RectTransform* MaskCircle() const { return _mask_circle; }
    platform::engine::RectTransform* InfoRoot() const { return _info_root; }
    platform::engine::RectTransform* InfoRect() const { return _info_rt; }
    platform::engine::Text* InfoText() const { return _info_text; }
    MaskHandler* Handler() const { return _handler; }

protected:
    void on_create() override;

private:
    void refresh();
    // Blocking: taps outside the hole stop at the mask. Open: the mask and its finger are gone
    // until the target can be reached again, so a window that covers it can be closed.
    void set_blocking(bool blocking);
    void follow(platform::engine::RectTransform& moved, const platform::engine::RectTransform& target) const;

    platform::engine::Image* _finger = nullptr;
    platform::engine::RectTransform* _info_root = nullptr;
    platform::engine::RectTransform* _info_rt = nullptr;
    platform::engine::Text* _info_text = nullptr;
    platform::engine::RectTransform* _mask_root = nullptr;
    platform::engine::RectTransform* _mask_circle = nullptr;
    MaskHandler* _handler = nullptr;
    // The target belongs to another window and may go first.
    platform::engine::Handle<platform::engine::RectTransform> _target;
    std::string _info;
    InfoSide _info_side = InfoSide::Above;
};

// A window with no behaviour of its own, opened by a tutorial step.
class GuideWindow : public WindowUI {};

}  // namespace DIDadezazev
