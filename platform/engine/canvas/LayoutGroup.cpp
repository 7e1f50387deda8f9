#include "platform/engine/canvas/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

namespace {
template <class T>
T* live(const GameObject& object) {
    T* found = object.GetComponent<T>();
    return found != nullptr && found->IsActiveAndEnabled() ? found : nullptr;
}

long ceil_div(long a, long b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform& rect, RectAxis axis) {
    const auto* element = live<LayoutElement>(rect.gameObject());
    if (element == nullptr || element->IgnoreLayout) return 0.0f;
    const float min = axis == RectAxis::Horizontal ? element->MinWidth : element->MinHeight;
    return std::max(min, 0.0f);
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, RectAxis axis) {
    const GameObject& object = rect.gameObject();
    const int i = static_cast<int>(axis);
    if (const auto* element = live<LayoutElement>(object); element && !element->IgnoreLayout) {
        const float preferred = i == 0 ? element->PreferredWidth : element->PreferredHeight;
        if (preferred >= 0.0f) return std::max(preferred, GetMinSize(rect, axis));
    }
    if (const auto* group = live<LayoutGroup>(object)) return group->PreferredSize(axis);
    if (const auto* text = live<Text>(object)) return text->PreferredSize()[i];
    if (const auto* image = live<Image>(object);
        image && image->GetSprite() && (image->Type == ImageType::Simple || image->Type == ImageType::Filled))
        return static_cast<float>(i == 0 ? image->GetSprite()->Width() : image->GetSprite()->Height());
    return 0.0f;
}

std::vector<RectTransform*> LayoutGroup::layout_children() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect == nullptr || !rect->gameObject().IsActiveInHierarchy()) continue;
        if (const auto* element = live<LayoutElement>(rect->gameObject()); element && element->IgnoreLayout)
            continue;
        children.push_back(rect);
    }
    return children;
}

float LayoutGroup::padding_along(int axis) const {
    return static_cast<float>(axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom);
}

float LayoutGroup::alignment_along(int axis) const {
    const int index = static_cast<int>(ChildAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

void LayoutGroup::set_child_along_axis(RectTransform& child, int axis, float position, float size,
                                       bool set_size) {
    Vector2 anchor_min = child.AnchorMin();
    Vector2 anchor_max = child.AnchorMax();
    anchor_min[axis] = anchor_max[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(anchor_min);
    child.SetAnchorMax(anchor_max);
    if (set_size) {
        Vector2 size_delta = child.SizeDelta();
        size_delta[axis] = size;
        child.SetSizeDelta(size_delta);
    }
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
    child.SetAnchoredPosition(anchored);
}

std::vector<float> LayoutGroup::signature() const {
    const Vector2 own = rect().Size();
    std::vector<float> values{own.x,
                              own.y,
                              static_cast<float>(Padding.Left),
                              static_cast<float>(Padding.Right),
                              static_cast<float>(Padding.Top),
                              static_cast<float>(Padding.Bottom),
                              static_cast<float>(ChildAlignment)};
    add_settings(values);
    for (RectTransform* child : layout_children()) {
        const Vector2 size = child->Size();
        values.insert(values.end(), {static_cast<float>(child->InstanceSlot()), size.x, size.y,
                                     LayoutUtility::GetPreferredSize(*child, RectAxis::Horizontal),
                                     LayoutUtility::GetPreferredSize(*child, RectAxis::Vertical)});
    }
    return values;
}

void LayoutGroup::SetLayout() {
    apply_layout();
    _last_signature = signature();
}

// Everything a layout reads, so an unchanged group is not laid out again each frame. Exact float
// comparison on purpose: the values come from the same fields by the same steps, so an unchanged
// layout compares equal bit for bit.
bool LayoutGroup::LayoutIfChanged() {
    if (signature() == _last_signature) return false;
    SetLayout();
    return true;
}

float HorizontalOrVerticalLayoutGroup::child_size(RectTransform& child, int axis) const {
    if (!controls(axis)) return child.Size()[axis];
    return std::max(LayoutUtility::GetPreferredSize(child, static_cast<RectAxis>(axis)),
                    LayoutUtility::GetMinSize(child, static_cast<RectAxis>(axis)));
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(RectAxis axis) const {
    const int a = static_cast<int>(axis);
    const bool along = a == (_vertical ? 1 : 0);
    const std::vector<RectTransform*> children = layout_children();
    float total = 0.0f;
    for (RectTransform* child : children)
        total = along ? total + child_size(*child, a) : std::max(total, child_size(*child, a));
    if (along && children.size() > 1) total += Spacing * static_cast<float>(children.size() - 1);
    return total + padding_along(a);
}

void HorizontalOrVerticalLayoutGroup::layout_along(int axis) {
    const std::vector<RectTransform*> children = layout_children();
    if (children.empty()) return;
    std::vector<float> sizes;
    float total = Spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        sizes.push_back(child_size(*child, axis));
        total += sizes.back();
    }
    // Room left over after every child's preferred size: shared out equally when the group expands
    // its children, otherwise the run of children is shifted by the alignment. A shortfall is not
    // spread back: children keep their sizes and overflow at the far end.
    const float surplus = rect().Size()[axis] - padding_along(axis) - total;
    float position = static_cast<float>(axis == 0 ? Padding.Left : Padding.Top);
    float extra = 0.0f;
    if (surplus > 0.0f) {
        if (expands(axis))
            extra = surplus / static_cast<float>(children.size());
        else
            position += surplus * alignment_along(axis);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float slot = sizes[i] + extra;
        if (controls(axis))
            set_child_along_axis(*children[i], axis, position, slot, true);
        else
            set_child_along_axis(*children[i], axis, position + extra * alignment_along(axis), sizes[i],
                                 false);
        position += slot + Spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::layout_across(int axis) {
    const float inner = rect().Size()[axis] - padding_along(axis);
    const float start = static_cast<float>(axis == 0 ? Padding.Left : Padding.Top);
    for (RectTransform* child : layout_children()) {
        float size = child_size(*child, axis);
        if (controls(axis))
            size = expands(axis)
                       ? std::max(inner, LayoutUtility::GetMinSize(*child, static_cast<RectAxis>(axis)))
                       : std::min(size, std::max(inner, 0.0f));
        set_child_along_axis(*child, axis, start + (inner - size) * alignment_along(axis), size,
                             controls(axis));
    }
}

void HorizontalOrVerticalLayoutGroup::apply_layout() {
    const int along = _vertical ? 1 : 0;
    layout_along(along);
    layout_across(1 - along);
}

void HorizontalOrVerticalLayoutGroup::add_settings(std::vector<float>& signature) const {
    signature.insert(signature.end(),
                     {Spacing, static_cast<float>(ChildControlWidth), static_cast<float>(ChildControlHeight),
                      static_cast<float>(ChildForceExpandWidth), static_cast<float>(ChildForceExpandHeight)});
}

void GridLayoutGroup::cell_counts(int count, int& columns, int& rows) const {
    const long n = count;
    if (Constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(1, ConstraintCount);
        rows = static_cast<int>(ceil_div(n, columns));
        return;
    }
    if (Constraint == GridConstraint::FixedRowCount) {
        rows = std::max(1, ConstraintCount);
        columns = static_cast<int>(ceil_div(n, rows));
        return;
    }
    const Vector2 size = rect().Size();
    // n cells fit when n * cell + (n - 1) * spacing <= room, that is n <= (room + spacing) / (cell +
    // spacing). A rect sized for exactly n cells often arrives here a few ulps short (anchors and
    // padding are subtracted in float), and the floor would then drop a whole column; the 0.001
    // epsilon absorbs that rounding, far below a visible pixel. At least one cell per line always.
    const auto fit = [](float room, float cell, float spacing) {
        if (cell + spacing <= 0.0f) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / (cell + spacing))));
    };
    columns = fit(size.x - padding_along(0), CellSize.x, Spacing.x);
    rows = fit(size.y - padding_along(1), CellSize.y, Spacing.y);
    if (StartAxis == GridAxis::Horizontal)
        rows = static_cast<int>(ceil_div(n, columns));
    else
        columns = static_cast<int>(ceil_div(n, rows));
}

void GridLayoutGroup::apply_layout() {
    const std::vector<RectTransform*> children = layout_children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1;
    int rows = 1;
    cell_counts(n, columns, rows);
    const bool horizontal = StartAxis == GridAxis::Horizontal;
    const int per_main = std::max(1, horizontal ? columns : rows);
    const int lines = static_cast<int>(ceil_div(n, per_main));
    const int used_x = horizontal ? std::clamp(columns, 1, n) : std::clamp(columns, 1, lines);
    const int used_y = horizontal ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);
    const Vector2 required{
        static_cast<float>(used_x) * CellSize.x + static_cast<float>(used_x - 1) * Spacing.x,
        static_cast<float>(used_y) * CellSize.y + static_cast<float>(used_y - 1) * Spacing.y};
    const Vector2 size = rect().Size();
    const Vector2 start{
        static_cast<float>(Padding.Left) + (size.x - padding_along(0) - required.x) * alignment_along(0),
        static_cast<float>(Padding.Top) + (size.y - padding_along(1) - required.y) * alignment_along(1)};
    const bool from_right = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
    const bool from_bottom = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = horizontal ? i % per_main : i / per_main;
        int y = horizontal ? i / per_main : i % per_main;
        if (from_right) x = used_x - 1 - x;
        if (from_bottom) y = used_y - 1 - y;
        set_child_along_axis(*children[static_cast<std::size_t>(i)], 0,
                             start.x + (CellSize.x + Spacing.x) * static_cast<float>(x), CellSize.x, true);
        set_child_along_axis(*children[static_cast<std::size_t>(i)], 1,
                             start.y + (CellSize.y + Spacing.y) * static_cast<float>(y), CellSize.y, true);
    }
}

float GridLayoutGroup::PreferredSize(RectAxis axis) const {
    const int n = static_cast<int>(layout_children().size());
    const int a = static_cast<int>(axis);
    if (n == 0) return padding_along(a);
    int count = 1;
    if (axis == RectAxis::Horizontal) {
        if (Constraint == GridConstraint::FixedColumnCount)
            count = std::max(1, ConstraintCount);
        else if (Constraint == GridConstraint::FixedRowCount)
            count = static_cast<int>(ceil_div(n, std::max(1, ConstraintCount)));
        else
            count = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    } else {
        int columns = 1;
        int rows = 1;
        cell_counts(n, columns, rows);
        count = Constraint == GridConstraint::FixedRowCount
                    ? std::max(1, ConstraintCount)
                    : static_cast<int>(ceil_div(n, std::max(1, columns)));
    }
    return padding_along(a) + (CellSize[a] + Spacing[a]) * static_cast<float>(count) - Spacing[a];
}

void GridLayoutGroup::add_settings(std::vector<float>& signature) const {
    signature.insert(signature.end(), {CellSize.x, CellSize.y, Spacing.x, Spacing.y,
                                       static_cast<float>(StartCorner), static_cast<float>(StartAxis),
                                       static_cast<float>(Constraint), static_cast<float>(ConstraintCount)});
}

void ContentSizeFitter::Fit() {
    RectTransform& rect = EnsureRectTransform(gameObject());
    const FitMode modes[2] = {HorizontalFit, VerticalFit};
    for (int a = 0; a < 2; ++a) {
        if (modes[a] == FitMode::Unconstrained) continue;
        const auto axis = static_cast<RectAxis>(a);
        const float size = modes[a] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                        : LayoutUtility::GetPreferredSize(rect, axis);
        if (rect.Size()[a] != size) rect.SetSizeWithCurrentAnchors(axis, size);
    }
}

namespace {
// By object, not by transform: fitting and placing may turn a transform into a RectTransform.
void fit_sizes(GameObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
        fit_sizes(child->gameObject());
    if (auto* fitter = live<ContentSizeFitter>(object)) fitter->Fit();
}

void place_children(GameObject& object, bool force) {
    if (!object.IsActiveInHierarchy()) return;
    if (auto* group = live<LayoutGroup>(object)) {
        if (force)
            group->SetLayout();
        else
            group->LayoutIfChanged();
    }
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
        place_children(child->gameObject(), force);
}
}  // namespace

// Two passes: sizes bottom up (a fitter's preferred size is read from its children, so they are
// fitted first), then positions top down (a group places its children, and only then can each
// child's own group lay out inside its new size).
void LayoutRebuilder::Rebuild(Transform& root, bool force) {
    GameObject& object = root.gameObject();
    fit_sizes(object);
    place_children(object, force);
}

Vector3 Grid::CellToLocal(int x, int y) const {
    return {static_cast<float>(x) * (CellSize.x + CellGap.x),
            static_cast<float>(y) * (CellSize.y + CellGap.y), 0.0f};
}

void Grid::LocalToCell(Vector3 local, int& x, int& y) const {
    const float step_x = CellSize.x + CellGap.x;
    const float step_y = CellSize.y + CellGap.y;
    x = step_x > 0.0f ? static_cast<int>(std::floor(local.x / step_x)) : 0;
    y = step_y > 0.0f ? static_cast<int>(std::floor(local.y / step_y)) : 0;
}

}  // namespace platform::engine
