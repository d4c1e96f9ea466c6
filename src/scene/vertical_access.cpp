/*
 * Builds the node trees of elevators, escalators and their landings from a plan object's width,
 * height and depth. model() picks one of three functions, which add their parts under one root:
 * boxes through the shared Builder, rods directly. Positions are the centres of parts, with y = 0
 * at floor level, x across and z along the depth. An elevator's door is at +z, and an escalator
 * climbs from +z to -z.
 */
#include "scene/detail_materials.h"
#include "scene/model_library.h"

#include <algorithm>
#include <cmath>

namespace kovela::scene {

namespace {

// Escalators are at most 500 m deep once validated; this is the step count of that depth, so an
// unvalidated ghost cannot ask for billions of steps.
constexpr int kMaxSteps = 1322;

const char* const kGlass = "#b6d7d5";

// Builds the boxes of one model by the common rule of chamfers and materials.
class Builder {
public:
    // Keeps a reference to the root, which must outlive the builder.
    Builder(Node& root, std::string type, bool detail, bool studio)
        : m_root(root), m_type(std::move(type)), m_detail(detail), m_studio(studio) {}

    NodePtr box(float width, float height, float length, float x, float y, float z, const Color& color,
                bool glass, std::string name) {
        // Sizes below zero come only from tiny objects (a cabin lower than its roof and floor).
        width = std::max(width, 0.0f);
        height = std::max(height, 0.0f);
        length = std::max(length, 0.0f);
        // At most 8 mm and at most a sixth of the shortest side: a tread 0.07 high gets 0.008, a
        // pane 0.025 thick about 0.004. Outside studio the edges stay sharp.
        float radius = m_studio ? std::min({width / 6, 0.008f, height / 6, length / 6}) : 0.0f;
        MaterialData m;
        m.diffuse.contents = color;
        m.metalness.contents = glass ? 0.1 : 0.65;
        m.roughness.contents = glass ? 0.08 : 0.32;
        // A pane that wrote depth would hide whatever is drawn behind it afterwards.
        if (glass) {
            m.transparency = 0.22;
            m.doubleSided = true;
            m.writesDepth = false;
            m.transparencyMode = TransparencyMode::DualLayer;
        }
        MaterialPtr material = Material::make(std::move(m));
        if (!glass && m_detail) DetailMaterials::shared().apply(*material, m_type, "steel", m_studio);
        // The 3 chamfer segments asked for in studio end up as 4, as the tessellation rounds odd
        // counts up.
        auto node =
            Node::make(Geometry::make(BoxShape{width, height, length, radius, m_studio ? 3 : 1}, material),
                       std::move(name));
        node->setPosition({x, y, z});
        m_root.addChild(node);
        return node;
    }
    NodePtr box(float width, float height, float length, float x, float y, float z, const char* color,
                bool glass, std::string name) {
        return box(width, height, length, x, y, z, Color::hex(color), glass, std::move(name));
    }

private:
    Node& m_root;
    std::string m_type;
    bool m_detail, m_studio;
};

void elevator(Builder& b, const core::PlanObject& object, float W, float H, float D) {
    Color color = Color::hex(object.raw().textView("color", "#8ca59b"));
    // Half the thickness as y puts the slab's underside at 0; the roof's top likewise ends at H.
    b.box(W, 0.12f, D, 0, 0.06f, 0, color, false, "floor");
    b.box(W, 0.12f, D, 0, H - 0.06f, 0, color, false, "roof");
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.box(0.07f, H, 0.07f, 0.46f * W * sx, H / 2, 0.46f * D * sz, "#677b82", false, "post");
    // The panes run from 0.1 to H - 0.1 and so reach 0.02 into the floor and roof slabs, leaving
    // no gap. The front gets no pane, only the doors.
    for (float s : {-1.0f, 1.0f})
        b.box(0.025f, H - 0.2f, 0.88f * D, 0.46f * W * s, H / 2, 0, kGlass, true, "wall");
    b.box(0.88f * W, H - 0.2f, 0.025f, 0, H / 2, -0.46f * D, kGlass, true, "wall");
    // Doors are 2.4 high at most, less in a low cabin: H = 2.5 gives 2.2. They stand on the floor
    // slab, and the header begins where they end.
    float m = std::min(H - 0.3f, 2.4f);
    // Each leaf spans 0.01 W to 0.39 W on its side, leaving a slit of 0.02 W in the middle.
    for (float s : {-1.0f, 1.0f})
        b.box(0.38f * W, m, 0.045f, 0.2f * W * s, m / 2 + 0.12f, 0.46f * D, kGlass, true, "door");
    b.box(0.88f * W, 0.16f, 0.12f, 0, m + 0.2f, 0.46f * D, "#677b82", false, "door-header");
    b.box(0.12f, 0.3f, 0.07f, 0.42f * W, 1.25f, D / 2, "#254f43", false, "call-panel");
}

void landing(Builder& b, float W, float D) {
    // The slab hangs below y = 0, so its upper side is level with the floor. The object's height
    // plays no part here.
    b.box(W, 0.1f, D, 0, -0.05f, 0, "#849299", false, "floor");
    for (float s : {-1.0f, 1.0f}) {
        b.box(0.045f, 1, D, 0.47f * W * s, 0.5f, 0, kGlass, true, "balustrade");
        b.box(0.06f, 0.06f, D, 0.47f * W * s, 1, 0, "#283b40", false, "handrail");
    }
}

void escalator(Builder& b, Node& root, const core::PlanObject& object, float W, float H, float D,
               bool studio) {
    // Without a stored rise, 1.1 of the height is set aside for the handrail, whose upper end then
    // lies at H - 0.05. The rise is never below 0.4.
    float R = float(std::max(ModelLibrary::number(object, "verticalRise", H - 1.1), 0.4));
    // The flight takes 74 % of the depth in steps of up to 0.28, but has at least 12 of them: D =
    // 10 gives 27 steps of about 0.274.
    int N = std::clamp(static_cast<int>(std::ceil(0.74 * D / 0.28)), 12, kMaxSteps);
    // The steps climb from the top of the lower landing at 0.12 to the top of the upper one at R,
    // hence the 0.12 less.
    float run = 0.74f * D, stepRun = run / float(N), lift = R - 0.12f;

    // The landings reach inwards to 0.33 D while the flight starts at 0.37 D, so they overlap its
    // ends.
    b.box(W, 0.12f, 0.17f * D, 0, 0.06f, 0.415f * D, "#849299", false, "landing");
    b.box(W, 0.12f, 0.17f * D, 0, R - 0.06f, -0.415f * D, "#849299", false, "landing");
    for (int j = 0; j < N; ++j) {
        // Taken at the middle of the step; y is the upper side of its tread. The extra 0.01 of
        // length makes neighbouring treads overlap.
        float t = (float(j) + 0.5f) / float(N);
        float y = lift * t + 0.12f, z = 0.37f * D - run * t;
        b.box(0.7f * W, 0.07f, stepRun + 0.01f, 0, y - 0.035f, z, "#86949a", false, "tread");
        b.box(0.7f * W, lift / float(N), 0.022f, 0, y - lift / (2 * float(N)), z - run / (2 * float(N)),
              "#68797f", false, "riser");
        if (studio) {
            // Nine strips from -0.3 W to 0.3 W, just above the tread. They are left to studio
            // because they multiply the boxes: 27 steps need 243.
            for (int k = 0; k <= 8; ++k)
                b.box(0.012f, 0.006f, stepRun - 0.02f, W * (0.075f * float(k) - 0.3f), y + 0.004f, z,
                      "#bbc6c9", false, "groove");
        }
    }
    int segments = studio ? 24 : 12;
    for (float s : {-1.0f, 1.0f}) {
        float x = 0.46f * W * s;
        auto skirt = ModelLibrary::rod({x, 0.12f, 0.37f * D}, {x, R, -0.37f * D}, 0.07f,
                                       Color::hex("#677b82"), segments);
        skirt->setName("skirt");
        root.addChild(skirt);
        auto rail = ModelLibrary::rod({x, 1.05f, 0.37f * D}, {x, R + 1.05f, -0.37f * D}, 0.04f,
                                      Color::hex("#24363c"), segments);
        rail->setName("handrail");
        root.addChild(rail);
        // One upright pane per step follows the slope in stairs. It spans 0.2 to 0.9 above the
        // line R · t, and the handrail runs parallel at 1.05.
        for (int j = 0; j < N; ++j) {
            float t = (float(j) + 0.5f) / float(N);
            b.box(0.025f, 0.7f, stepRun + 0.01f, x, R * t + 0.55f, 0.37f * D - run * t, kGlass, true,
                  "panel");
        }
    }
}

} // namespace

NodePtr VerticalAccess::model(const core::PlanObject& object, bool detail, bool studio) {
    float W = float(ModelLibrary::number(object, "w", 1)), H = float(ModelLibrary::number(object, "h", 1)),
          D = float(ModelLibrary::number(object, "d", 1));
    std::string type = object.type();
    auto root = Node::make();
    Builder builder(*root, type, detail, studio);
    // The type decides before the landing flag, and whatever is neither elevator nor landing
    // becomes an escalator.
    if (type == "elevator")
        elevator(builder, object, W, H, D);
    else if (object.raw().flag("verticalLanding", false))
        landing(builder, W, D);
    else
        escalator(builder, *root, object, W, H, D, studio);
    // Has to come last: a node added after this walk would lack the category.
    root->visit([](Node& node) { node.setCategoryMask(ObjectCategory); });
    return root;
}

} // namespace kovela::scene
