#pragma once

// Presses the screen the way a player does. Every tap or drag is a pointer press, moves and a
// release at a screen point (pixels, origin lower left) handed to the world's event system, which
// raycasts and gives each event to the topmost receiver there, exactly as the SDL backend does
// with the mouse. A widget is found by its screen position, never called directly, so a covered
// button, a window that takes no pointer or a control off screen fails the test as it fails a
// player.
//
//   PointerDriver pointer(world);                               // headless, no frames in between
//   PointerDriver pointer(world, [&] { world.RunFrame(0.016f); });  // a frame after each event
//   EXPECT_TRUE(pointer.Tap(*button));      // the centre of its rectangle; false when something
//                                           // else is topmost there (the tap is made all the same)
//   EXPECT_TRUE(pointer.Tap(node, 0.1f, 0.9f));  // a point given as fractions of the rectangle
//   pointer.TapAt({270, 480});  pointer.Drag(from, to);  pointer.Wheel(at, -1.0f);
//   pointer.ScrollTo(list, row);            // the wheel over a list until the row can be tapped
//   pointer.TopmostAt(point);               // what a tap there would reach, without tapping
//   pointer.Reaches(node);                  // whether a tap on the node would land on it
//
// Window tests pass a sink that turns the same calls into SDL mouse events (tests/support/
// SdlPointer.h), and the step that runs the window's frame, so the events travel the real backend.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/CanvasUpdate.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"

namespace tarvane_test_support {

// Where pointer events go: by default straight into the event system.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void Down(platform::engine::Vector2 screen) = 0;
    virtual void Move(platform::engine::Vector2 screen) = 0;
    virtual void Up(platform::engine::Vector2 screen) = 0;
    // Wheel clicks; positive scrolls the content down (the wheel turned away from the player).
    virtual void Wheel(platform::engine::Vector2 screen, float clicks) = 0;
};

class EventSystemSink : public PointerSink {
public:
    explicit EventSystemSink(platform::engine::World& world) : _world(world) {}
    void Down(platform::engine::Vector2 screen) override { events().PointerDown(kMouse, screen); }
    void Move(platform::engine::Vector2 screen) override { events().PointerMove(kMouse, screen); }
    void Up(platform::engine::Vector2 screen) override { events().PointerUp(kMouse, screen); }
    void Wheel(platform::engine::Vector2 screen, float clicks) override { events().Scroll(screen, clicks); }

private:
    // The mouse's pointer id, as the SDL backend gives it.
    static constexpr int kMouse = 0;
    platform::engine::EventSystem& events() { return platform::engine::EventSystem::Of(_world); }
    platform::engine::World& _world;
};

class PointerDriver {
public:
    using Step = std::function<void()>;

    // Headless: events go into the world's event system; `step`, when given, runs after each.
    explicit PointerDriver(platform::engine::World& world, Step step = {})
        : _world(world), _own_sink(world), _sink(&_own_sink), _step(std::move(step)) {}
    // Events go to the sink (an SDL window's queue); `step` runs a frame after each.
    PointerDriver(platform::engine::World& world, PointerSink& sink, Step step)
        : _world(world), _own_sink(world), _sink(&sink), _step(std::move(step)) {}

    // Moves on a drag take this many steps.
    int DragSteps = 8;

    // The screen point at fractions (fx, fy) of a canvas node's rectangle, from its lower left.
    // (The canvas is laid out first, as the pointer sees it.)
    std::optional<platform::engine::Vector2> ScreenOf(const platform::engine::Transform& node,
                                                      float fx = 0.5f, float fy = 0.5f) {
        platform::engine::CanvasUpdate::Of(_world).Rebuild();
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&node);
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(node.gameObject());
        if (rect == nullptr || canvas == nullptr) return std::nullopt;
        const auto corners = rect->GetWorldCorners();
        const platform::engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                              corners[0].y + (corners[2].y - corners[0].y) * fy,
                                              corners[0].z + (corners[2].z - corners[0].z) * fy};
        return canvas->WorldToScreen(world);
    }

    // What a press at the point reaches: the topmost object the pointer hits there, or null.
    platform::engine::GameObject* TopmostAt(platform::engine::Vector2 screen) {
        const auto hits = platform::engine::EventSystem::Of(_world).RaycastAll(screen);
        return hits.empty() ? nullptr : hits.front().gameObject();
    }

    // Whether a tap at fractions of the node's rectangle would reach it (see Tap), without tapping.
    ::testing::AssertionResult Reaches(const platform::engine::Transform& node, float fx = 0.5f,
                                       float fy = 0.5f) {
        std::optional<platform::engine::Vector2> point;
        return aim(node, fx, fy, point);
    }

    // Taps a node at fractions of its rectangle. Succeeds when the point is on screen and the
    // topmost object there is the node or lies below it; the tap is made in every case a player
    // could make it (an inactive node or one outside any canvas has no point to tap).
    ::testing::AssertionResult Tap(const platform::engine::Transform& node, float fx = 0.5f,
                                   float fy = 0.5f) {
        std::optional<platform::engine::Vector2> point;
        ::testing::AssertionResult landed = aim(node, fx, fy, point);
        if (point) TapAt(*point);
        return landed;
    }
    ::testing::AssertionResult Tap(const platform::engine::Component* component, float fx = 0.5f,
                                   float fy = 0.5f) {
        if (component == nullptr) return ::testing::AssertionFailure() << "tap on a missing widget";
        return Tap(component->transform(), fx, fy);
    }
    void TapAt(platform::engine::Vector2 screen) {
        _sink->Down(screen);
        step();
        _sink->Up(screen);
        step();
    }

    // Presses on `from`, moves to `to` in DragSteps steps and releases there.
    void Drag(platform::engine::Vector2 from, platform::engine::Vector2 to) {
        _sink->Down(from);
        step();
        const int steps = DragSteps > 0 ? DragSteps : 1;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            _sink->Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            step();
        }
        _sink->Up(to);
        step();
    }
    // Drags from the centre of one node to the centre of another; succeeds when the press landed
    // on `from` (see Tap).
    ::testing::AssertionResult Drag(const platform::engine::Transform& from,
                                    const platform::engine::Transform& to) {
        std::optional<platform::engine::Vector2> start;
        ::testing::AssertionResult landed = aim(from, 0.5f, 0.5f, start);
        const auto end = ScreenOf(to);
        if (!end) return ::testing::AssertionFailure() << describe(to) << " has no screen point";
        if (start) Drag(*start, *end);
        return landed;
    }

    void Wheel(platform::engine::Vector2 screen, float clicks) {
        _sink->Wheel(screen, clicks);
        step();
    }
    // Turns the mouse wheel over a scrolling list, down for `turns` clicks and then up for twice
    // as many, until a tap on the node would reach it (see Reaches).
    ::testing::AssertionResult ScrollTo(const platform::engine::Transform& list,
                                        const platform::engine::Transform& node, int turns = 30) {
        const auto over = ScreenOf(list);
        if (!over) return ::testing::AssertionFailure() << describe(list) << " is not on a canvas";
        for (int i = 0; i < 3 * turns && !Reaches(node); ++i)
            Wheel(*over, i < turns ? -1.0f : 1.0f);
        return Reaches(node);
    }

    // A readable path of an object, for messages.
    static std::string describe(const platform::engine::Transform& node) {
        std::string path = node.gameObject().Name();
        for (const platform::engine::Transform* up = node.Parent(); up != nullptr; up = up->Parent())
            path = up->gameObject().Name() + "/" + path;
        return "'" + path + "'";
    }

private:
    static bool on_screen(platform::engine::Vector2 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f &&
               p.x < static_cast<float>(platform::engine::Screen::Width()) &&
               p.y < static_cast<float>(platform::engine::Screen::Height());
    }
    static bool is_within(const platform::engine::GameObject& object,
                          const platform::engine::Transform& node) {
        for (const platform::engine::Transform* t = &object.transform(); t != nullptr; t = t->Parent())
            if (t == &node) return true;
        return false;
    }

    // The point to press on a node (none when a player has no point to press), and whether a
    // press there reaches the node.
    ::testing::AssertionResult aim(const platform::engine::Transform& node, float fx, float fy,
                                   std::optional<platform::engine::Vector2>& point) {
        point.reset();
        if (!node.gameObject().IsActiveInHierarchy())
            return ::testing::AssertionFailure() << describe(node) << " is not shown";
        const auto at = ScreenOf(node, fx, fy);
        if (!at) return ::testing::AssertionFailure() << describe(node) << " is not on a canvas";
        std::ostringstream where;
        where << "(" << at->x << ", " << at->y << ")";
        if (!on_screen(*at))
            return ::testing::AssertionFailure() << describe(node) << " lies off screen at " << where.str();
        point = at;
        platform::engine::GameObject* topmost = TopmostAt(*at);
        if (topmost == nullptr)
            return ::testing::AssertionFailure()
                   << "nothing takes the pointer at " << where.str() << " over " << describe(node);
        if (!is_within(*topmost, node))
            return ::testing::AssertionFailure() << describe(topmost->transform()) << " is topmost at "
                                                 << where.str() << ", over " << describe(node);
        return ::testing::AssertionSuccess();
    }
    void step() {
        if (_step) _step();
    }

    platform::engine::World& _world;
    EventSystemSink _own_sink;
    PointerSink* _sink;
    Step _step;
};

}  // namespace tarvane_test_support
