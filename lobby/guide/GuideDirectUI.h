#pragma once

#include <string>

#include "framework/ui/BaseUI.h"
#include "platform/engine/anim/Tween.h"

namespace platform::engine {
class Image;
class RectTransform;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class BattleUnitDisplay;

// Shows the info box with the text at the offset height above its anchor, its label and box laid
// out at once so the box fits the text; an empty text hides the box.
void RefreshGuideInfo(platform::engine::RectTransform* info, platform::engine::Text* info_text,
                      const std::string& text, float offset_height);

// The tutorial pointer: a finger placed on a window element or a battle unit, with an optional
// info box above it.
class GuideDirectUI : public BaseUI {
public:
    static constexpr const char* PrefabPath = "Guide/Guide_Finger";
    static constexpr float UnitInfoOffset = 80.0f;

    void Direct(platform::engine::RectTransform* target, const std::string& info);
    void Direct(const BattleUnitDisplay* view, const std::string& info);

    platform::engine::Image* Finger() const { return _finger; }
    platform::engine::RectTransform* Info() const { return _info; }
    platform::engine::Text* InfoText() const { return _info_text; }

protected:
    void on_create() override;
    void refresh_info(const std::string& info, float offset_height);
    // A world position of the battle camera carried to the interface camera at the same screen point.
    platform::engine::Vector3 to_ui_world(platform::engine::Vector3 world) const;

    platform::engine::Image* _finger = nullptr;
    platform::engine::RectTransform* _info = nullptr;
    platform::engine::Text* _info_text = nullptr;
};

// The merge hint: the finger fades in on one unit, slides to the other, fades out, waits, again.
class GuideMergeUI : public GuideDirectUI {
public:
    static constexpr const char* PrefabPath = "Guide/Guide_FingerMerge";

    void Init(const BattleUnitDisplay* source, const BattleUnitDisplay* target, const std::string& info);
    bool IsHinting() const { return _hint.IsActive(); }

protected:
    void on_destroy() override;

private:
    platform::engine::Tween _hint;
};

// Whether a merge hint is shown anywhere under the layer root.
bool HasGuideMergeUI(const platform::engine::Transform* layer_root);

}  // namespace DIDadezazev
