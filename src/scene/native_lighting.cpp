// Lights of the 3-D view: sky and sun in the normal mood, the placed fixtures in the ambient mood.
#include "scene/native_lighting.h"

#include "core/fixture_lighting.h"
#include "scene/beam_shader.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kovela::scene::NativeLighting {

namespace {

struct Settings {
    bool detail = false;
    bool haze = false;
    double density = 0;
    bool studio = false;
};

// Finite also once narrowed to the float of the scene graph.
bool representable(double v) {
    return std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max();
}

bool representable(const core::LightPoint& p) {
    return representable(p.x) && representable(p.y) && representable(p.z);
}

// A fixture with absurd numbers (a position of 1e300, an overflowing aim) must not put infinities
// or NaN into the graph; such an emitter is left out as if the fixture had none.
bool representable(const core::FixtureEmitter& e) {
    return representable(e.position) && representable(e.direction) && representable(e.lumens) &&
           representable(e.angle) && representable(e.range);
}

glm::vec3 vec(const core::LightPoint& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

NodePtr lightNode(std::string name, const Light& light) {
    NodePtr node = Node::make(std::move(name));
    node->setLight(std::make_shared<Light>(light));
    return node;
}

// The layer rule of the object pass: a layer is shown unless the room's "layers" map switches it off.
bool shown(const core::PlanObject& object, const core::JSONObject& layers) {
    if (object.hidden()) return false;
    return layers[object.raw().textView("layer", "other")].object().flag("visible", true);
}

// The first `limit` emitters of the room's shown fixtures, in room order. Only those become lights,
// and a light rebuild follows every edit, so the rest of a large room is not worked out.
std::vector<core::FixtureEmitter> roomEmitters(const core::PlanRoom& room, std::size_t limit) {
    const std::vector<core::PlanObject>& items = room.items();
    core::JSONObject layers = room.data()["layers"].object();
    std::vector<core::FixtureEmitter> result;
    for (const core::PlanObject& object : items) {
        if (!shown(object, layers)) continue;
        for (core::FixtureEmitter& e : core::FixtureLighting::emitters(object, items)) {
            if (!representable(e)) continue;
            result.push_back(std::move(e));
            if (result.size() == limit) return result;
        }
    }
    return result;
}

NodePtr glow(const core::FixtureEmitter& e, const Color& color) {
    MaterialData material;
    material.lightingModel = LightingModel::Constant;
    material.diffuse = MaterialProperty{color};
    material.emission = MaterialProperty{color, 2.0};
    NodePtr node = Node::make(
        Geometry::make(SphereShape{e.spotlight ? 0.035f : 0.055f}, Material::make(material)), "fixture-glow");
    node->setCategoryMask(AuxiliaryCategory);
    // The bulb surrounds its own light: in that light's shadow map it would cover everything.
    node->setCastsShadow(false);
    return node;
}

NodePtr hazeCone(const core::FixtureEmitter& e, const Color& color, const core::PlanRoom& room,
                 const Settings& s, const glm::vec3& direction) {
    double length = std::max(core::FixtureLighting::beamLength(e, room) - 0.015, 0.03);
    double spread = std::tan(e.angle / 2 * M_PI / 180);
    double density = std::min(e.lumens / 1100, 1.0) * (e.angle < 30 ? 1.1 : 0.7) * s.density;

    MaterialData material;
    material.lightingModel = LightingModel::Constant;
    material.doubleSided = false;
    // Only the inner, far side of the cone is drawn, so every fragment starts its march at the
    // back wall and each pixel is marched once.
    material.cullMode = CullMode::Front;
    material.writesDepth = false;
    material.readsDepth = true;
    // The program writes premultiplied colour (tint × alpha, alpha).
    material.blendMode = BlendMode::Premultiplied;
    material.shaderProgram = std::string(BeamShader::programName);
    material.shaderParameters = {
        {"sampleCount", s.studio ? 48.0f : 24.0f},
        {"extent", static_cast<float>(length)},
        {"spread", static_cast<float>(spread)},
        {"density", static_cast<float>(density)},
        {"beamTint", glm::vec3(color.r, color.g, color.b)},
    };

    float l = static_cast<float>(length);
    ConeShape shape{
        .topRadius = static_cast<float>(spread) * l, .bottomRadius = 0, .height = l, .radialSegments = 40};
    NodePtr cone = Node::make(Geometry::make(shape, Material::make(std::move(material))));
    // The cone is centred on its node: half its height up puts the apex on the holder's origin.
    cone->setPosition({0, l / 2, 0});
    cone->setCategoryMask(AuxiliaryCategory);
    cone->setCastsShadow(false);
    cone->setRenderingOrder(10);

    NodePtr holder = Node::make("haze-cone");
    holder->setPosition(vec(e.position));
    holder->orient({0, 1, 0}, direction);
    holder->addChild(std::move(cone));
    return holder;
}

void addFixtureLight(Node& into, const core::FixtureEmitter& e, int index, const core::PlanRoom& room,
                     const Settings& s) {
    Color color = Color::hex(e.color);
    glm::vec3 direction = glm::normalize(vec(e.direction));

    Light light;
    light.kind = e.spotlight ? LightKind::Spot : LightKind::Omni;
    light.color = color;
    light.intensity = e.lumens * 0.12;
    light.attenuationStart = 0.2;
    light.attenuationEnd = e.range;
    light.attenuationFalloffExponent = 1.5;
    if (e.spotlight) {
        light.spotOuterAngle = e.angle;
        // Narrow beams keep a hard core; wide ones fade over most of their width.
        light.spotInnerAngle = e.angle * (e.angle < 30 ? 0.7 : 0.3);
    }
    light.castsShadow = s.detail && e.spotlight && index < maxShadowFixtures;
    light.shadowMapSize = s.studio ? 2048 : 1024;
    light.shadowRadius = s.studio ? 4 : 2;
    light.shadowSampleCount = s.studio ? 64 : 16;
    light.shadowBias = 0.003;
    light.shadowColor = {0, 0, 0, 0.65};

    NodePtr node = lightNode("fixture-light:" + std::to_string(index), light);
    node->setPosition(vec(e.position));
    node->orient({0, 0, -1}, direction);
    node->addChild(glow(e, color));
    into.addChild(node);

    if (s.haze && e.spotlight && s.density > 0) into.addChild(hazeCone(e, color, room, s, direction));
}

double finiteOr(double v, double fallback) {
    return representable(v) ? v : fallback;
}

void addFallbackCeiling(Node& into, const core::PlanRoom& room) {
    Light light;
    light.kind = LightKind::Omni;
    light.color = Color::hex("#ffe6c8");
    light.intensity = 1400;
    light.attenuationStart = 0;
    light.attenuationEnd = finiteOr(std::max(std::hypot(room.w(), room.d()), 12.0), 12);
    NodePtr node = lightNode("fallback-ceiling", light);
    node->setPosition({0, static_cast<float>(finiteOr(room.h() - 0.2, 3.8)), 0});
    into.addChild(std::move(node));
}

void addDaylight(Node& into, const core::PlanRoom& room, const Settings& s) {
    Light light;
    light.kind = LightKind::Directional;
    light.color = Color::hex("#fff7e7");
    light.intensity = s.detail ? 580 : 1200;
    light.castsShadow = s.detail;
    light.deferredShadows = true;
    light.shadowMapSize = s.studio ? 4096 : 2048;
    light.shadowRadius = s.studio ? 5 : 3;
    light.shadowSampleCount = s.studio ? 64 : 16;
    light.shadowBias = 0.002;
    light.shadowColor = {0, 0, 0, 0.32};
    light.orthographicScale = finiteOr(std::max(room.w(), room.d()) * 0.8 + 3, 15.8);
    light.shadowFar = 300;
    NodePtr node = lightNode("daylight", light);
    node->setEulerAngles({-0.9f, -0.5f, 0});
    into.addChild(std::move(node));

    if (!s.studio) return;
    Light softbox;
    softbox.kind = LightKind::Area;
    softbox.areaExtents = {3, 2};
    softbox.intensity = 65;
    softbox.color = Color::white();
    float height = static_cast<float>(finiteOr(std::max(room.h() - 0.5, 3.0), 3));
    const glm::vec3 target{0, 0.8f, 0};
    for (glm::vec3 position : {glm::vec3{-3, height, 2}, glm::vec3{3, height, -2}}) {
        NodePtr node = lightNode("studio-softbox", softbox);
        node->setPosition(position);
        // Looking at the target with the world up kept: the rectangle's long side stays level.
        node->setOrientation(glm::quatLookAtRH(glm::normalize(target - position), glm::vec3{0, 1, 0}));
        into.addChild(std::move(node));
    }
}

} // namespace

bool visible(const core::PlanObject& object, const core::PlanRoom& room) {
    return shown(object, room.data()["layers"].object());
}

void build(Node& into, const core::PlanRoom& room, bool ambient, bool detail, bool haze, double density,
           bool studio) {
    into.removeAllChildren();
    // A NaN or infinite density would reach the cone material; no haze then.
    Settings settings{detail, haze, std::isfinite(density) ? density : 0.0, studio};

    Light sky;
    sky.kind = LightKind::Ambient;
    sky.intensity = ambient ? 25 : detail ? 160 : 650;
    into.addChild(lightNode({}, sky));

    if (!ambient) {
        addDaylight(into, room, settings);
        return;
    }
    std::vector<core::FixtureEmitter> emitters = roomEmitters(room, maxFixtureLights);
    if (emitters.empty()) {
        addFallbackCeiling(into, room);
        return;
    }
    for (std::size_t i = 0; i < emitters.size(); ++i)
        addFixtureLight(into, emitters[i], static_cast<int>(i), room, settings);
}

} // namespace kovela::scene::NativeLighting
