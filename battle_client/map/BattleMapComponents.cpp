/*
 * Turns the authored map hierarchy into the battle logic's map data and drives the small view
 * parts attached to it. BattleMapComponent::Convert walks the tree below its root and asks each
 * path, camp and block component for its own piece; camps in turn convert their slot groups. The
 * Init methods are a separate pass that fills lookup tables of view components, keyed by the same
 * slot ids and location types as the converted data. Progress bars stand apart: Init measures
 * their images, and RefreshPercent then spreads a percentage over them.
 */
#include "battle_client/map/BattleMapComponents.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/geometry/BattleCollisionExtension.h"
#include "framework/core/Logger.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Renderer.h"

namespace DIDadezazev {

using platform::engine::Transform;
using platform::fix64::Fix64;

namespace {

// Scales engine units by 100 and stores the raw fixed-point value, so x = 1.5 becomes the Fix64
// for 150. Positions and sizes all pass through here, which keeps them in one scale.
std::shared_ptr<Battle::BattleVector2> map_vector(float x, float y) {
    auto vector = std::make_shared<Battle::BattleVector2>();
    vector->X = Fix64(x * 100.0f).Raw();
    vector->Y = Fix64(y * 100.0f).Raw();
    return vector;
}

// Depth first, in child order; inactive subtrees only when asked.
template <class T>
void collect(const Transform& node, bool include_inactive, std::vector<T*>& found) {
    // An inactive node ends the descent, so active-looking children under it are skipped too, and
    // an inactive root yields nothing.
    if (!include_inactive && !node.gameObject().IsActiveInHierarchy()) return;
    if (T* component = node.gameObject().GetComponent<T>()) found.push_back(component);
    for (Transform* child : node.Children())
        collect(*child, include_inactive, found);
}

template <class T>
std::vector<T*> below(const Transform& root, bool include_inactive) {
    std::vector<T*> found;
    collect(root, include_inactive, found);
    return found;
}

}  // namespace

// id is meaningful only when this returns true: "12a" returns false yet leaves 12 in it.
bool TryParseSlotName(const std::string& name, std::int32_t& id) {
    id = 0;
    if (name.empty()) return false;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, id);
    // The whole name has to be consumed. "12" gives 12 and "007" gives 7, while "12a", " 12",
    // "-3", "0" and a number too large for 32 bits are refused.
    return error == std::errc() && at == end && id > 0;
}

// Points use local positions, so moving the path object itself does not change them; slots, by
// contrast, use world positions.
std::shared_ptr<Battle::BattleLinkPath> BattleLinkPathComponent::Convert() const {
    auto path = std::make_shared<Battle::BattleLinkPath>();
    for (const Transform* child : transform().Children()) {
        const auto local = child->LocalPosition();
        path->PositionList.Add(map_vector(local.x, local.y));
    }
    return path;
}

Fix64 BattleLinkPathComponent::CalculateTotalDistance() const {
    const auto path = Convert();
    Fix64 total = Fix64::Zero;
    // Starts at the second point and adds the segment back to the previous one, so a path with no
    // point or a single point measures zero.
    for (std::size_t i = 1; i < path->PositionList.size(); ++i) {
        const auto delta =
            Battle::BattleCollisionExtension::Sub(*path->PositionList[i], *path->PositionList[i - 1]);
        total = total + Battle::BattleCollisionExtension::Length(*delta);
    }
    return total;
}

std::shared_ptr<Battle::BattleFixedLocationGroup> BattleFixedLocationGroupComponent::Convert() const {
    auto group = std::make_shared<Battle::BattleFixedLocationGroup>();
    group->LoopCounter = std::make_shared<Common::SchedulerLoopCounterInt32>();
    for (const Transform* child : transform().Children()) {
        std::int32_t id = 0;
        if (!TryParseSlotName(child->gameObject().Name(), id)) {
            // A bad slot name is an authoring mistake: it is reported and left out, not fatal.
            Logger::Error("ConvertBattleMap: slot name [" + child->gameObject().Name() +
                          "] is not a location id");
            // Skipping happens before anything is stored, so the dictionary and the loop counter's
            // ids both leave the bad slot out.
            continue;
        }
        auto location = std::make_shared<Battle::BattleFixedLocation>();
        location->Id = id;
        const auto world = child->Position();
        location->Position = map_vector(world.x, world.y);
        group->FixedLocationDict.Set(id, location);
        group->LoopCounter->ValueList.Add(id);
    }
    // The maximum is the number of accepted ids, not of children, so it can be set only after the
    // loop: five children with one bad name give 4.
    Battle::CommonExtension::SetMax(group->LoopCounter,
                                    static_cast<std::int32_t>(group->LoopCounter->ValueList.size()), true);
    return group;
}

// Rebuilds the table from scratch, so it can be run again. The pointers are not owned, slots
// without a sign get no entry, and if two names parse to the same id the later child wins.
void BattleFixedLocationGroupComponent::Init() {
    BattleFixedLocationProduceSignDict.clear();
    for (const Transform* child : transform().Children()) {
        std::int32_t id = 0;
        if (!TryParseSlotName(child->gameObject().Name(), id)) {
            Logger::Error("BattleFixedLocationGroupComponent Init: slot name [" + child->gameObject().Name() +
                          "] is not a location id");
            continue;
        }
        if (auto* sign = child->gameObject().GetComponentInChildren<BattleProduceSignComponent>())
            BattleFixedLocationProduceSignDict[id] = sign;
    }
}

// Inactive groups are converted as well, whereas Init below looks at active ones. The logic data
// can therefore hold a location type that GroupDict lacks, so look types up there with a check.
std::shared_ptr<Battle::BattleFixedLocationCampGroup> BattleFixedLocationCampGroupComponent::Convert() const {
    auto camp_group = std::make_shared<Battle::BattleFixedLocationCampGroup>();
    camp_group->BattleCamp = BattleCamp;
    for (BattleFixedLocationGroupComponent* group :
         below<BattleFixedLocationGroupComponent>(transform(), true))
        camp_group->FixedLocationGroupDict.Set(static_cast<std::int32_t>(group->BattleFixedLocationType),
                                               group->Convert());
    return camp_group;
}

void BattleFixedLocationCampGroupComponent::Init() {
    GroupDict.clear();
    for (BattleFixedLocationGroupComponent* group :
         below<BattleFixedLocationGroupComponent>(transform(), false)) {
        // Each group fills its own sign table here, so initializing the camp is enough for the
        // groups it finds.
        group->Init();
        GroupDict[group->BattleFixedLocationType] = group;
    }
}

std::shared_ptr<Battle::BattleMapBlockGroup> BattleBlockGroupComponent::Convert() const {
    auto block_group = std::make_shared<Battle::BattleMapBlockGroup>();
    for (const Transform* child : transform().Children()) {
        const auto* rect = child->gameObject().GetComponent<platform::engine::SpriteRenderer>();
        // Children without a sprite renderer have no size to convert and are passed over without a
        // log.
        if (rect == nullptr) continue;
        auto collider = std::make_shared<Battle::BattleCollider>();
        collider->Type = Battle::BattleColliderType_Rect;
        collider->Rect = std::make_shared<Battle::BattleRect>();
        const auto local = child->LocalPosition();
        collider->Rect->Position = map_vector(local.x, local.y);
        // The size comes from the renderer alone; the child's transform scale is not applied.
        collider->Rect->Size = map_vector(rect->Size.x, rect->Size.y);
        collider->IsStatic = true;
        block_group->MapBlockList.Add(collider);
    }
    return block_group;
}

std::shared_ptr<Battle::BattleMap> BattleMapComponent::Convert() const {
    Logger::Log("ConvertBattleMap: " + std::to_string(BattleMapID));
    auto map = std::make_shared<Battle::BattleMap>();
    map->Id = BattleMapID;
    map->LinkPathArrivedDistance = LinkPathArrivedDistance;
    for (BattleLinkPathComponent* path : below<BattleLinkPathComponent>(transform(), false)) {
        const auto type = static_cast<std::int32_t>(path->LinkPathType);
        std::shared_ptr<Battle::BattleLinkPathGroup> group;
        // The first path of a type creates the group and later ones join it, so two "P1_To_P2"
        // paths with ids 1 and 2 share one group. An entry holding a null group is replaced as
        // well.
        if (!map->LinkPathGroupDict.TryGetValue(type, group) || !group) {
            group = std::make_shared<Battle::BattleLinkPathGroup>();
            map->LinkPathGroupDict.Set(type, group);
        }
        group->LinkPathDict.Set(path->LinkPathID, path->Convert());
    }
    for (BattleFixedLocationCampGroupComponent* camp :
         below<BattleFixedLocationCampGroupComponent>(transform(), false))
        map->FixedLocationCampGroupDict.Set(static_cast<std::int32_t>(camp->BattleCamp), camp->Convert());
    // One block group is used, the first in depth-first order; with none, MapBlockGroup keeps its
    // initial value.
    const auto blocks = below<BattleBlockGroupComponent>(transform(), false);
    if (!blocks.empty()) map->MapBlockGroup = blocks.front()->Convert();
    return map;
}

// Shows exactly one of the two signs when both are set: the empty one once production is done, the
// full one before.
void BattleProduceSignComponent::Refresh(bool is_already_produce) {
    if (FullSign != nullptr) FullSign->gameObject().SetActive(!is_already_produce);
    if (EmptySign != nullptr) EmptySign->gameObject().SetActive(is_already_produce);
}

// Measures each image along the axis it fills and returns its fraction of the bar, in child order.
// Widths of 30 and 90 give shares of 0.25 and 0.75. A null root gives an empty list, which
// refresh_percent ignores.
BattleProducerProgressComponent::Shares BattleProducerProgressComponent::init(Transform* t) {
    Shares shares;
    if (t == nullptr) return shares;
    float total = 0.0f;
    for (Transform* child : t->Children()) {
        auto* image = child->gameObject().GetComponent<platform::engine::Image>();
        if (image == nullptr) continue;
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(child);
        const auto size = rect ? rect->Size() : platform::engine::Vector2{0.0f, 0.0f};
        const bool vertical = image->Type == platform::engine::ImageType::Filled &&
                              image->Method == platform::engine::FillMethod::Vertical;
        const float length = vertical ? size.y : size.x;
        shares.emplace_back(image, length);
        total += length;
    }
    // Images of no length at all share the bar equally rather than dividing by zero.
    for (auto& [image, share] : shares)
        share = total > 0.0f ? share / total : 1.0f / static_cast<float>(shares.size());
    return shares;
}

// Has to run before RefreshPercent, which changes nothing while the lists are empty, and again if
// the images are resized, since the shares are not measured anew on refresh.
void BattleProducerProgressComponent::Init() {
    _time_data_list = init(ProduceTime);
    _count_data_list = init(ProduceCount);
}

// Each image takes its share and passes the rest on. With shares 0.25 and 0.75 and p = 0.5, the
// first is clamped to full and the second gets 0.25 / 0.75, about a third. Once p is used up it
// turns zero or negative, and the clamp empties the remaining images.
void BattleProducerProgressComponent::refresh_percent(const Shares& list, float p) {
    for (const auto& [image, share] : list) {
        image->SetFillAmount(share > 0.0f ? std::clamp(p / share, 0.0f, 1.0f) : 0.0f);
        p -= share;
    }
}

void BattleProducerProgressComponent::RefreshPercent(float time_percent, float count_percent) {
    refresh_percent(_time_data_list, time_percent);
    // The count bar stays empty until time_percent is exactly 1, then shows what remains: a
    // count_percent of 0.25 fills it to 0.75. A caller passing 0.999 still gets an empty count
    // bar.
    refresh_percent(_count_data_list, time_percent == 1.0f ? 1.0f - count_percent : 0.0f);
}

}  // namespace DIDadezazev
