/*
 * Registers a codec for each of the prototype's components, pairing the name a template uses with
 * a function that lists the fields a template can carry for that component. Plain values go
 * through Field, while links to other objects go through Reference with a getter and a setter.
 * UnitManager::on_init calls this before it marks itself ready, so the names are known before any
 * unit, bullet or effect template is instantiated.
 */
#include "prototype/PrototypeComponents.h"

#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "prototype/bullet/UnitBullet.h"
#include "prototype/bullet/UnitBulletCore.h"
#include "prototype/bullet/UnitEffect.h"
#include "prototype/editor/MeshEditor.h"
#include "prototype/editor/TarvaneColorDisplay.h"
#include "prototype/effect/TarvaneProducerProgress.h"
#include "prototype/path/GridPoint.h"
#include "prototype/path/LinkPath.h"
#include "prototype/path/LinkPathExecutor.h"
#include "prototype/unit/Unit.h"
#include "prototype/unit/UnitHp.h"

namespace DIDadezazev::Prototype {

using platform::engine::ComponentCodecs;
using platform::engine::Image;
using platform::engine::TemplateFields;
using platform::engine::Transform;

void RegisterPrototypeComponents() {
    // An empty codec still matters: it makes the component nameable in a template, although no
    // field of it can be set there. The quoted name is what templates refer to, so changing it
    // breaks the templates that use it.
    ComponentCodecs::Register<LinkPath>("LinkPath", [](LinkPath&, TemplateFields&) {});
    ComponentCodecs::Register<LinkPathExecutor>("LinkPathExecutor",
                                                [](LinkPathExecutor&, TemplateFields&) {});
    // "Size": [x, y] cells; "LeftDown", "RightUp": paths of the corner objects.
    ComponentCodecs::Register<GridPoint>("GridPoint", [](GridPoint& g, TemplateFields& f) {
        f.Field("Size", g.Size);
        // The corner is a pointer to another object's Transform, so it cannot be stored as a
        // value. The getter hands out the current link and the setter stores the resolved one.
        f.Reference<Transform>(
            "LeftDown", [&] { return g.LeftDown; }, [&](Transform* t) { g.LeftDown = t; });
        f.Reference<Transform>(
            "RightUp", [&] { return g.RightUp; }, [&](Transform* t) { g.RightUp = t; });
    });
    ComponentCodecs::Register<Unit>("Unit", [](Unit&, TemplateFields&) {});
    ComponentCodecs::Register<UnitBullet>("UnitBullet", [](UnitBullet&, TemplateFields&) {});
    // "Content": path of the image that turns and stretches.
    ComponentCodecs::Register<UnitBulletCore>("UnitBulletCore", [](UnitBulletCore& c, TemplateFields& f) {
        // UnitBullet turns and stretches itself through this component, so a bullet template that
        // leaves it out still flies but shows neither.
        f.Reference<Image>(
            "Content", [&] { return c.Content; }, [&](Image* i) { c.Content = i; });
    });
    ComponentCodecs::Register<UnitEffect>("UnitEffect", [](UnitEffect&, TemplateFields&) {});
    ComponentCodecs::Register<UnitHp>("UnitHp", [](UnitHp&, TemplateFields&) {});
    ComponentCodecs::Register<TarvaneUnitHp>("TarvaneUnitHp", [](TarvaneUnitHp&, TemplateFields&) {});
    // "ProgressImage": path of a filled image.
    ComponentCodecs::Register<TarvaneProducerProgress>(
        "TarvaneProducerProgress", [](TarvaneProducerProgress& p, TemplateFields& f) {
            f.Reference<Image>(
                "ProgressImage", [&] { return p.ProgressImage; }, [&](Image* i) { p.ProgressImage = i; });
        });
    // "Sprite": the sprite name shown on each vertex handle.
    ComponentCodecs::Register<MeshEditor>(
        "MeshEditor", [](MeshEditor& m, TemplateFields& f) { f.Field("Sprite", m.sprite); });
    ComponentCodecs::Register<TarvaneColorDisplay>(
        "TarvaneColorDisplay",
        [](TarvaneColorDisplay& d, TemplateFields& f) { f.Field("BaseColor", d.BaseColor); });
    ComponentCodecs::Register<TarvaneColorDisplayProperty>(
        "TarvaneColorDisplayProperty", [](TarvaneColorDisplayProperty& p, TemplateFields& f) {
            // These are plain values bound straight to the members; the quoted names form the
            // template format and must stay in step with existing templates.
            f.Field("BrightnessValue", p.BrightnessValue);
            f.Field("ColorStage", p.ColorStage);
            f.Field("FixedSaturation", p.FixedSaturation);
        });
    ComponentCodecs::Register<TarvaneColorDisplayFactory>(
        "TarvaneColorDisplayFactory", [](TarvaneColorDisplayFactory& d, TemplateFields& f) {
            f.Field("StartHueColor", d.StartHueColor);
            f.Field("HueLevelCount", d.HueLevelCount);
        });
}

}  // namespace DIDadezazev::Prototype
