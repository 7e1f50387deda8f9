#pragma once

#include <vector>

#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

// Per-object overrides of the sizes layout groups read. Negative values mean "not set".
class LayoutElement : public Behaviour {
public:
    bool IgnoreLayout = false;
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
};

struct RectOffset {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The base of the groups that place their active children (those without IgnoreLayout), in
// sibling order. Placed children get top-left anchors; positions run right and down from the
// padded top-left corner. A group lays out again only when its inputs changed (its size, its
// settings, its children's set, order or sizes), so a child moved by code or a tween stays where
// it was moved until then.
class LayoutGroup : public Behaviour {
public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // The size the group wants along an axis (children plus padding and spacing).
    virtual float PreferredSize(RectAxis axis) const = 0;
    // Places the children now.
    void SetLayout();
    // SetLayout when the inputs changed since the last layout; true when it laid out.
    bool LayoutIfChanged();

    void Awake() override { EnsureRectTransform(gameObject()); }

protected:
    std::vector<RectTransform*> layout_children() const;
    RectTransform& rect() const { return EnsureRectTransform(gameObject()); }
    float padding_along(int axis) const;
    // 0 (left or top), 0.5 or 1 (right or bottom) along the axis.
    float alignment_along(int axis) const;
    static void set_child_along_axis(RectTransform& child, int axis, float position, float size,
                                     bool set_size);
    virtual void add_settings(std::vector<float>& signature) const = 0;
    virtual void apply_layout() = 0;

private:
    std::vector<float> signature() const;
    std::vector<float> _last_signature;
};

// A row (horizontal) or a column (vertical). With ChildControlWidth/Height the group sets the
// children's sizes to their preferred sizes, else it keeps them; ChildForceExpand shares out the
// spare room along the row or column (and stretches across it when the size is controlled).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    float PreferredSize(RectAxis axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void add_settings(std::vector<float>& signature) const override;
    void apply_layout() override;

private:
    bool controls(int axis) const { return axis == 0 ? ChildControlWidth : ChildControlHeight; }
    bool expands(int axis) const { return axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight; }
    float child_size(RectTransform& child, int axis) const;
    void layout_along(int axis);
    void layout_across(int axis);

    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows and columns, filled from StartCorner along StartAxis.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize{100.0f, 100.0f};
    Vector2 Spacing;
    GridCorner StartCorner = GridCorner::UpperLeft;
    GridAxis StartAxis = GridAxis::Horizontal;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    float PreferredSize(RectAxis axis) const override;

protected:
    void add_settings(std::vector<float>& signature) const override;
    void apply_layout() override;

private:
    void cell_counts(int count, int& columns, int& rows) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what its content wants.
class ContentSizeFitter : public Behaviour {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void Fit();
    void Awake() override { EnsureRectTransform(gameObject()); }
};

class LayoutUtility {
public:
    // A LayoutElement's preferred size, else a layout group's, else a label's or a simple
    // image's natural size, else 0.
    static float GetPreferredSize(RectTransform& rect, RectAxis axis);
    static float GetMinSize(RectTransform& rect, RectAxis axis);
};

class LayoutRebuilder {
public:
    // Fits sizes bottom-up, then places children top-down, in the subtree; force ignores whether
    // the groups' inputs changed.
    static void Rebuild(Transform& root, bool force);
    static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root, true); }
};

// A cell grid in the plane (cells are CellSize apart plus CellGap), for placing things on a map.
class Grid : public Component {
public:
    Vector3 CellSize{1.0f, 1.0f, 0.0f};
    Vector3 CellGap;

    // The local position of the cell's lower-left corner.
    Vector3 CellToLocal(int x, int y) const;
    void LocalToCell(Vector3 local, int& x, int& y) const;
};

}  // namespace platform::engine
