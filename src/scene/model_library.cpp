#include "scene/model_library.h"

#include "core/fixture_lighting.h"
#include "scene/detail_materials.h"
#include "scene/scene_resources.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

namespace kovela::scene {

namespace {

constexpr const char* kFallbackColor = "#8ca59b";
// Mesh files are a few hundred kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxMeshFileBytes = 64u << 20;
// Objects are at most 500 m long once validated; unvalidated ghosts may be larger, and the
// number of bays would then grow without bound.
constexpr int kMaxBays = 2000;

Color objectColor(const core::PlanObject& object) {
    return Color::hex(object.raw().textView("color", kFallbackColor));
}

// --- Base64 and binary data ---------------------------------------------------------------------

int base64Digit(unsigned char c) {
    // Returns 0 to 63, or -1 for any other character, "=" included; "b", for instance, gives 27.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard alphabet, length a multiple of four, "=" only as the last one or two characters;
// anything else (line breaks, blanks, the URL alphabet, missing padding) is not ours.
std::optional<std::string> decodeBase64(std::string_view text) {
    // Empty text passes this test and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding is allowed for in the last group alone, so an "=" anywhere earlier reaches
        // base64Digit() and rejects the text.
        bool last = i + 4 == text.size();
        std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int digit = 0;
            if (k < digits) {
                digit = base64Digit(static_cast<unsigned char>(text[i + k]));
                if (digit < 0) return std::nullopt;
            }
            // A padded place adds six zero bits, so the group is 24 bits wide in each case. "TWE="
            // has the digits 19, 22 and 4, which make 0x4D6100; with three digits the first two
            // bytes are written, "Ma".
            group = group << 6 | static_cast<std::uint32_t>(digit);
        }
        out.push_back(static_cast<char>(group >> 16));
        if (digits > 2) out.push_back(static_cast<char>(group >> 8 & 0xff));
        if (digits > 3) out.push_back(static_cast<char>(group & 0xff));
    }
    return out;
}

// The mesh data is little-endian, so big-endian machines swap. The copy through memcpy is needed
// because the bytes of a string need not be aligned for a 32-bit read.
std::uint32_t littleEndian32(const char* bytes) {
    std::uint32_t v;
    std::memcpy(&v, bytes, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

// Three floats per element; none when any of them is not finite.
std::optional<std::vector<glm::vec3>> vectors(std::string_view bytes, std::size_t count) {
    // The caller must make sure that bytes holds at least count * 12 bytes, as no length is
    // checked here; partMesh() derives the count from the decoded sizes.
    std::vector<glm::vec3> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k) {
            float f = std::bit_cast<float>(littleEndian32(bytes.data() + i * 12 + k * 4));
            if (!std::isfinite(f)) return std::nullopt;
            out[i][k] = f;
        }
    }
    return out;
}

// --- Mesh files ---------------------------------------------------------------------------------

struct BakedPart {
    std::string_view color;
    double opacity = 1;
    double metalness = 0;
    double roughness = 0;
    bool tint = false;
    // Base64 text of the positions, the normals and the triangle indices: three 32-bit floats per
    // vertex for the first two, three 32-bit integers per triangle for the last.
    std::string_view p, n, i;
};

// Every part needs all eight keys with exactly these kinds; one bad part rejects the file. The
// views point into `file`.
std::optional<std::vector<BakedPart>> decodeBakedModel(const core::JSONValue& file) {
    // The file's type must be a string, but its value is not compared with the type that was asked
    // for.
    if (!file.isObject() || !file["type"].isString() || !file["parts"].isArray()) return std::nullopt;
    std::vector<BakedPart> parts;
    for (const core::JSONValue& v : file["parts"].array()) {
        if (!v.isObject()) return std::nullopt;
        const core::JSONValue &color = v["color"], &opacity = v["opacity"], &metalness = v["metalness"],
                              &roughness = v["roughness"], &tint = v["tint"], &p = v["p"], &n = v["n"],
                              &i = v["i"];
        if (!color.isString() || !opacity.isNumber() || !metalness.isNumber() || !roughness.isNumber() ||
            !tint.isBool() || !p.isString() || !n.isString() || !i.isString())
            return std::nullopt;
        parts.push_back({color.string(), opacity.number(), metalness.number(), roughness.number(),
                         tint.boolean(), p.string(), n.string(), i.string()});
    }
    return parts;
}

// Returns the whole file or nothing: the size is checked before memory is taken, and a read that
// comes up short, say because the file shrank meanwhile, counts as a failure.
std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxMeshFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
    return bytes;
}

// The vertex data of one part; none when the part is not drawable.
MeshPtr partMesh(const BakedPart& part, const glm::vec3& scale) {
    auto p = decodeBase64(part.p), n = decodeBase64(part.n), i = decodeBase64(part.i);
    if (!p || !n || !i) return nullptr;
    // Twelve bytes make one vertex (three floats) and also one triangle (three indices). Leftover
    // bytes at the end are ignored.
    std::size_t vertexCount = p->size() / 12, triangleCount = i->size() / 12;
    // Surplus normals are tolerated, missing ones are not, since vectors() below reads vertexCount
    // elements from both buffers.
    if (triangleCount == 0 || n->size() / 12 < vertexCount) return nullptr;
    auto positions = vectors(*p, vertexCount);
    auto normals = vectors(*n, vertexCount);
    if (!positions || !normals) return nullptr;

    auto mesh = std::make_shared<MeshData>();
    mesh->indices.resize(triangleCount * 3);
    for (std::size_t k = 0; k < triangleCount * 3; ++k) {
        std::uint32_t index = littleEndian32(i->data() + k * 4);
        // One index out of range drops the whole part. This also covers a part with triangles but
        // no vertices, where even index 0 fails.
        if (index >= vertexCount) return nullptr;
        mesh->indices[k] = index;
    }
    // A box projection in metres of the type's default size keeps surface textures at one scale.
    mesh->texcoords.resize(vertexCount);
    for (std::size_t k = 0; k < vertexCount; ++k) {
        const glm::vec3 &pos = (*positions)[k], &nor = (*normals)[k];
        float ax = std::abs(nor.x), ay = std::abs(nor.y), az = std::abs(nor.z);
        // The normal's main axis picks the two coordinates: a side facing x takes z and y, one
        // facing y takes x and z, one facing z takes x and y. With a default width of 2, a vertex
        // at x = 0.5 on a front face gets u = 1.
        float u = ax > az ? scale.z * pos.z : scale.x * pos.x;
        float v = ay > std::max(ax, az) ? scale.z * pos.z : scale.y * pos.y;
        mesh->texcoords[k] = {u, v};
    }
    mesh->positions = std::move(*positions);
    mesh->normals = std::move(*normals);
    mesh->computeBounds();
    return mesh;
}

MaterialPtr partMaterial(const BakedPart& part) {
    MaterialData m;
    // The name is a marker: model() recolours the materials called "tint" and leaves the others in
    // their baked colour.
    m.name = part.tint ? "tint" : "detail";
    m.lightingModel = LightingModel::PhysicallyBased;
    m.diffuse.contents = Color::hex(part.color);
    m.metalness.contents = std::clamp(part.metalness, 0.0, 1.0);
    // The lower bound keeps parts from becoming mirror-smooth; a baked value of 0.05 is raised to
    // 0.22.
    m.roughness.contents = std::clamp(part.roughness, 0.22, 1.0);
    double opacity = std::clamp(part.opacity, 0.0, 1.0);
    // Through a translucent part its far side can be seen from within, so back faces are drawn as
    // soon as opacity falls below 1.
    m.doubleSided = opacity < 1;
    m.transparency = opacity;
    return Material::make(std::move(m));
}

// The type names a file inside the mesh folder, never a path elsewhere.
bool usableFileName(std::string_view type) {
    // The explicit length 3 keeps the NUL in the search set; without it the view would end before
    // that character. Dots may pass, because load() appends ".json" and ".." becomes the plain
    // name "...json".
    return !type.empty() && type.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// --- Procedural pieces --------------------------------------------------------------------------

NodePtr addNode(Node& parent, GeometryShape shape, MaterialPtr material, const glm::vec3& position,
                std::string name) {
    // The new node is returned as well as attached, so that callers can still rotate it, as the
    // bezel and the lens cells need.
    auto node = Node::make(Geometry::make(std::move(shape), std::move(material)), std::move(name));
    node->setPosition(position);
    node->setCategoryMask(ObjectCategory);
    parent.addChild(node);
    return node;
}

void applyDetail(Material& material, std::string_view type, bool studio) {
    DetailMaterials::shared().apply(material, type, std::nullopt, studio);
}

// Every material of every geometry below `root`.
void forEachMaterial(Node& root, const std::function<void(Material&)>& f) {
    // A material shared by several nodes is passed to f once per use. Truss rods each own theirs,
    // so there f runs once per material.
    root.visit([&](Node& node) {
        if (!node.geometry()) return;
        for (const MaterialPtr& m : node.geometry()->materials())
            f(*m);
    });
}

// Offset of a chord from the segment's axis, a along the segment's local y and b along its local
// z.
struct Chord {
    float a, b;
};

// Any name other than the first three gets four chords. The order matters, since trussSegment()
// laces each chord to its successor in this list.
std::vector<Chord> chordsOf(std::string_view system) {
    if (system == "F31") return {{0, 0}};
    if (system == "F32") return {{-0.12f, 0}, {0.12f, 0}};
    if (system == "F33") return {{-0.12f, -0.12f}, {-0.12f, 0.12f}, {0.12f, 0}};
    return {{-0.12f, -0.12f}, {-0.12f, 0.12f}, {0.12f, -0.12f}, {0.12f, 0.12f}};
}

void trussSegment(Node& body, const glm::vec3& a, const glm::vec3& b, const std::vector<Chord>& chords,
                  bool f34, const Color& color, bool studio) {
    float length = glm::length(b - a);
    // Written as a negation so that a NaN length is refused too. A near-zero length would make the
    // division for the direction below meaningless.
    if (!(length > 0.001f)) return;
    // The segment is built along its own x axis, centred on the midpoint, and then turned as a
    // whole, so the rods below need no knowledge of a and b.
    auto segment = Node::make("segment");
    segment->setPosition((a + b) * 0.5f);
    segment->orient({1, 0, 0}, (b - a) / length);
    body.addChild(segment);

    float half = length / 2;
    for (const Chord& c : chords) {
        auto rod = ModelLibrary::rod({-half, c.a, c.b}, {half, c.a, c.b}, 0.025f, color, studio ? 24 : 6);
        rod->setName("chord");
        segment->addChild(rod);
    }
    // A single tube has no second chord to lace to.
    if (chords.size() < 2) return;
    // About four bays per metre, rounded up: 2 m gives 8 bays of 0.25 m, 2.1 m gives 9 slightly
    // shorter ones. The lower bound of 1 keeps the divisions below valid.
    int bays = std::clamp(static_cast<int>(std::ceil(4.0 * length)), 1, kMaxBays);
    std::size_t count = chords.size();
    for (int i = 0; i < bays; ++i) {
        // Both ends are computed from i instead of being summed up, so rounding errors do not
        // accumulate and the last bay ends at the chord's end.
        float x0 = -half + length * float(i) / float(bays);
        float x1 = -half + length * float(i + 1) / float(bays);
        for (std::size_t k = 0; k < count; ++k) {
            if (f34 && k == 1) continue;
            // The modulo leads the last chord back to the first. With two chords that gives one
            // rod each way, from 0 to 1 and from 1 to 0, which cross within the bay.
            const Chord &from = chords[k], &to = chords[(k + 1) % count];
            auto rod =
                ModelLibrary::rod({x0, from.a, from.b}, {x1, to.a, to.b}, 0.008f, color, studio ? 16 : 6);
            rod->setName("lacing");
            segment->addChild(rod);
        }
    }
}

} // namespace

// --- The library --------------------------------------------------------------------------------

ModelLibrary& ModelLibrary::shared() {
    // Built on the first call, which C++ runs once even when threads race for it.
    // SceneResources::current() is read at that moment, so the resources must be in place before;
    // a later change does not reach this instance.
    static ModelLibrary library = [] {
        const SceneResources& resources = SceneResources::current();
        return ModelLibrary(resources.root, *resources.catalog);
    }();
    return library;
}

// Reads no mesh files; they are loaded when model() first needs a type.
ModelLibrary::ModelLibrary(std::filesystem::path resourceRoot, const std::vector<core::CatalogEntry>& catalog)
    : m_root(std::move(resourceRoot)) {
    // A duplicate type keeps its first entry.
    for (const core::CatalogEntry& entry : catalog)
        m_scales.emplace(entry.type, entry);
}

// Values that are not finite or lie beyond a million either way are replaced by the fallback, not
// clamped: a width of 2e6 with fallback 1 becomes 1. Zero and negative numbers pass, so callers
// that cannot use them must guard themselves.
double ModelLibrary::number(const core::PlanObject& object, std::string_view key, double fallback) {
    double v = object.raw().num(key, fallback);
    return std::isfinite(v) && std::abs(v) <= 1e6 ? v : fallback;
}

// Relies on the key suffix that model() appends. Cached templates that came out empty are counted
// too.
int ModelLibrary::loadedStudioCount() const {
    return static_cast<int>(std::count_if(m_templates.begin(), m_templates.end(), [](const auto& entry) {
        return std::string_view(entry.first).ends_with(":studio");
    }));
}

NodePtr ModelLibrary::model(const core::PlanObject& object, bool detail, bool studio) {
    std::string type = object.type();
    if (type == "escalator" || type == "elevator") return VerticalAccess::model(object, detail, studio);
    if (core::FixtureLighting::movingHeads().contains(type)) return movingHead(object, detail, studio);
    if (type == "truss") {
        NodePtr node = truss(object, studio);
        if (detail) forEachMaterial(*node, [&](Material& m) { applyDetail(m, type, studio); });
        return node;
    }
    if (type == "floorzone" || type == "escapepath" || type == "restrictedzone" || type == "cablepath")
        return simple(object);
    if (m_ownTypes.contains(type)) return ownModel(object, detail || studio);

    std::string key = type + (studio ? ":studio" : ":work");
    auto found = m_templates.find(key);
    if (found == m_templates.end()) found = m_templates.emplace(key, load(type, studio)).first;
    const NodePtr& tmpl = found->second;
    if (tmpl->children().empty()) return simple(object);

    NodePtr clone = tmpl->clone();
    float w = float(number(object, "w", 1)), h = float(number(object, "h", 1)),
          d = float(number(object, "d", 1));
    clone->setScale({w, h, d});
    Color color = objectColor(object);
    clone->visit([&](Node& node) {
        node.setCategoryMask(ObjectCategory);
        if (!node.geometry()) return;
        // Each instance gets its own materials, so tints and surface textures stay its own.
        GeometryPtr geometry = node.geometry()->copy();
        std::vector<MaterialPtr> materials;
        for (const MaterialPtr& m : geometry->materials()) {
            MaterialPtr copy = m->copy();
            if (copy->data().name == "tint") copy->edit().diffuse.contents = color;
            if (detail) applyDetail(*copy, type, studio);
            materials.push_back(std::move(copy));
        }
        geometry->setMaterials(std::move(materials));
        node.setGeometry(std::move(geometry));
    });

    if (type == "person" && object.raw().textView("personPose", "") == "seated") {
        glm::vec3 scale = clone->scale();
        clone->setScale({scale.x, scale.y * 0.7f, scale.z});
        glm::vec3 position = clone->position();
        clone->setPosition({position.x, position.y + float(number(object, "seatHeight", 0.45)), position.z});
    }
    return clone;
}

// Does not return null: each failure gives a root without children, which model() takes as the
// sign to fall back to simple().
NodePtr ModelLibrary::load(std::string_view type, bool studio) const {
    auto root = Node::make();
    if (!usableFileName(type)) return root;
    std::filesystem::path file =
        m_root / (studio ? "StudioMeshes" : "Meshes") / (std::string(type) + ".json");
    std::optional<std::string> bytes = readSmallFile(file);
    if (!bytes) return root;
    core::JSONValue json;
    try {
        json = core::JSONValue::parse(*bytes);
    } catch (const std::exception&) {
        return root;
    }
    // The parts hold views into json, so json has to outlive the loop below.
    std::optional<std::vector<BakedPart>> parts = decodeBakedModel(json);
    if (!parts) return root;

    // A type without a catalog entry keeps scale 1, so its texture coordinates equal the mesh
    // coordinates.
    glm::vec3 scale{1, 1, 1};
    if (auto entry = m_scales.find(type); entry != m_scales.end())
        scale = {float(entry->second.w), float(entry->second.h), float(entry->second.d)};
    for (const BakedPart& part : *parts) {
        // A part that cannot be drawn is left out; the others still make the model.
        MeshPtr mesh = partMesh(part, scale);
        if (!mesh) continue;
        auto node = Node::make(Geometry::make(MeshShape{mesh}, partMaterial(part)), "part");
        node->setCastsShadow(true);
        root->addChild(node);
    }
    return root;
}

NodePtr ModelLibrary::simple(const core::PlanObject& object) {
    double w = number(object, "w", 1), h = number(object, "h", 1), d = number(object, "d", 1);
    MaterialData m;
    m.diffuse.contents = objectColor(object);
    m.roughness.contents = 0.7;
    // At least 0.015 of height keeps flat zones from collapsing to nothing. The edge radius is a
    // twelfth of the shorter side, at most 0.015 and not negative: a side of 0.12 gives 0.01, a
    // side of 1 reaches the cap.
    BoxShape box{float(w), float(std::max(h, 0.015)), float(d),
                 float(std::max(0.0, std::min(std::min(w, d) / 12, 0.015)))};
    auto node = Node::make(Geometry::make(box, Material::make(std::move(m))), "box");
    // The box is centred on its node, so half the height brings its underside to y = 0 for heights
    // from 0.015 up.
    node->setPosition({0, float(h / 2), 0});
    node->setCategoryMask(ObjectCategory);
    return node;
}

// Builds base, yoke and head as nested nodes, with dimensions mostly as fractions of w, h and d.
// Pan turns the yoke and the head with it, tilt turns the head alone, and whatever hangs on the
// root stays still.
NodePtr ModelLibrary::movingHead(const core::PlanObject& object, bool detail, bool studio) {
    float w = float(number(object, "w", 1)), h = float(number(object, "h", 1)),
          d = float(number(object, "d", 1));
    std::string type = object.type();

    MaterialData bodyData;
    bodyData.diffuse.contents = objectColor(object);
    bodyData.roughness.contents = 0.65;
    MaterialPtr body = Material::make(std::move(bodyData));
    if (detail) applyDetail(*body, type, studio);

    MaterialData lensData;
    // The lens shows the colour of the emitted light, whereas the body takes the object's own
    // colour.
    Color light = Color::hex(core::FixtureLighting::color(object));
    lensData.diffuse.contents = light;
    lensData.emission.contents = light;
    // Full level 1 gives an intensity of 0.4; negative levels count as dark.
    lensData.emission.intensity = std::max(0.0, number(object, "lightLevel", 1.0)) * 0.4;
    MaterialPtr lens = Material::make(std::move(lensData));

    auto root = Node::make();
    auto yoke = Node::make("yoke");
    yoke->setEulerAngles({0, float(number(object, "headPan", 0) * M_PI / 180), 0});
    root->addChild(yoke);
    auto head = Node::make("head");
    head->setPosition({0, 0.66f * h, 0});
    // The angle arrives in degrees and is converted to radians. A constant -0.18, about 10
    // degrees, is added, so the head leans slightly even at tilt 0.
    head->setEulerAngles({float(number(object, "headTilt", 0) * M_PI / 180 - 0.18), 0, 0});
    yoke->addChild(head);

    int segments = studio ? 6 : 2;
    auto box = [&](Node& parent, float bw, float bh, float bl, const glm::vec3& at,
                   const MaterialPtr& material, std::string name, int chamferSegments) {
        // The edge radius is a tenth of the shortest side, capped at 0.012: a shortest side of
        // 0.05 gives 0.005, one of 0.3 gives the cap. Negative sizes would make it negative, hence
        // the lower bound.
        float radius = std::max(0.0f, std::min(0.1f * std::min({bw, bh, bl}), 0.012f));
        return addNode(parent, BoxShape{bw, bh, bl, radius, chamferSegments}, material, at, std::move(name));
    };

    box(*root, w, 0.15f * h, d, {0, 0.09f * h, 0}, body, "base", segments);
    box(*yoke, 0.1f * w, 0.46f * h, 0.17f * d, {-0.4f * w, 0.45f * h, 0}, body, "arm", segments);
    box(*yoke, 0.1f * w, 0.46f * h, 0.17f * d, {0.4f * w, 0.45f * h, 0}, body, "arm", segments);

    // The working view ends here with a box for the head and a thin box for the lens; what follows
    // is built for the studio view.
    if (!studio) {
        box(*head, 0.64f * w, 0.42f * h, 0.75f * d, {0, 0, 0}, body, "head-body", segments);
        box(*head, 0.45f * w, 0.3f * h, 0.008f, {0, 0, 0.39f * d}, lens, "lens", segments);
        return root;
    }

    float headRadius = std::max(0.0f, std::min({0.09f * h, 0.14f * d, 0.14f * w}));
    addNode(*head, BoxShape{0.7f * w, 0.46f * h, 0.82f * d, headRadius, 8}, body, {0, 0, 0}, "head-body");

    MaterialData bezelData;
    bezelData.diffuse.contents = Color::hex("#151b20");
    bezelData.metalness.contents = 0.65;
    bezelData.roughness.contents = 0.25;
    auto bezel = addNode(*head, TorusShape{0.245f * w, 0.022f * w, 48, 12},
                         Material::make(std::move(bezelData)), {0, 0, 0.43f * d}, "bezel");
    bezel->setEulerAngles({float(M_PI / 2), 0, 0});

    struct Cell {
        float x, y, radius;
    };
    // The wash type gets a middle cell with six more around it, 60 degrees apart at 0.145 w.
    // Neighbouring centres are then 0.145 w apart, more than the 0.13 w of two radii, so the cells
    // do not touch. Other types have one large lens.
    std::vector<Cell> cells{{0, 0, type == "mhwash" ? 0.065f * w : 0.215f * w}};
    if (type == "mhwash") {
        for (int k = 0; k < 6; ++k) {
            double angle = k * M_PI / 3;
            cells.push_back(
                {float(0.145 * w * std::cos(angle)), float(0.145 * w * std::sin(angle)), 0.065f * w});
        }
    }
    for (const Cell& c : cells) {
        // All cells share the one lens material, so a change to it shows in each of them.
        auto cell =
            addNode(*head, CylinderShape{c.radius, 0.006f, 48}, lens, {c.x, c.y, 0.44f * d}, "lens-cell");
        // Cylinders stand along y, as rod() also relies on; a quarter turn about x makes the disc
        // face along z, the head's front.
        cell->setEulerAngles({float(M_PI / 2), 0, 0});
    }

    MaterialData finData;
    finData.diffuse.contents = Color::hex("#111619");
    finData.roughness.contents = 0.75;
    MaterialPtr fin = Material::make(std::move(finData));
    // Five fins from -0.24 w to 0.24 w at the back. They hang on the root and therefore do not
    // follow the pan.
    for (int k = -2; k <= 2; ++k)
        box(*root, 0.08f * w, 0.025f * h, 0.15f * d, {0.12f * float(k) * w, 0.15f * h, -0.32f * d}, fin,
            "fin", 6);
    return root;
}

NodePtr ModelLibrary::truss(const core::PlanObject& object, bool studio) {
    Color color = objectColor(object);
    float w = float(number(object, "w", 1)), h = float(number(object, "h", 1)),
          d = float(number(object, "d", 1));
    bool upright = object.raw().flag("upright", false);
    // An upright truss takes its length from the height, a lying one from the width.
    float length = upright ? h : w;
    std::string system = object.raw().text("system", "F34");
    std::vector<Chord> chords = chordsOf(system);
    bool f34 = system == "F34";

    auto root = Node::make();
    // The upright rotation goes on this inner node, which leaves the root's own transform
    // untouched.
    auto body = Node::make("truss-body");
    root->addChild(body);
    // Chord offset 0.12 plus rod radius 0.025: the lower chords of a lying truss then rest on y =
    // 0.
    const float y = 0.145f;
    if (object.raw().textView("shape", "straight") == "straight") {
        trussSegment(*body, {-length / 2, y, 0}, {length / 2, y, 0}, chords, f34, color, studio);
    } else {
        // Any shape but "straight" has a bar across the full width and a leg from its middle to
        // +z, half the depth long. A "cross" adds the opposite leg.
        trussSegment(*body, {-w / 2, y, 0}, {w / 2, y, 0}, chords, f34, color, studio);
        trussSegment(*body, {0, y, 0}, {0, y, d / 2}, chords, f34, color, studio);
        if (object.raw().textView("shape", "straight") == "cross")
            trussSegment(*body, {0, y, -d / 2}, {0, y, 0}, chords, f34, color, studio);
    }
    if (upright) {
        // A quarter turn about z points the bar upwards and carries the offset y = 0.145 to x =
        // -0.145, which the shift below cancels. A straight truss of 3 m, reaching from -1.5 to
        // 1.5, then stands from 0 to 3.
        body->setEulerAngles({0, 0, float(M_PI / 2)});
        body->setPosition({0.145f, length / 2, 0});
    }
    return root;
}

// Places a cylinder between two points by centring it on their midpoint and turning its y axis
// along b - a. Each call makes a new material, so rods can be recoloured one by one.
NodePtr ModelLibrary::rod(const glm::vec3& a, const glm::vec3& b, float radius, const Color& color,
                          int segments) {
    MaterialData m;
    m.diffuse.contents = color;
    m.metalness.contents = 0.7;
    m.roughness.contents = 0.35;
    float length = glm::length(b - a);
    auto node =
        Node::make(Geometry::make(CylinderShape{radius, length, segments}, Material::make(std::move(m))));
    node->setPosition((a + b) * 0.5f);
    // Coinciding points have no direction, and dividing by their distance would give NaN; such a
    // rod keeps its default orientation.
    if (length > 0) node->orient({0, 1, 0}, (b - a) / length);
    return node;
}

std::vector<float> ModelLibrary::floats(std::string_view bytes) {
    // Bytes beyond the last full group of four are dropped: 10 bytes give two floats.
    std::vector<float> out(bytes.size() / 4);
    // An empty vector or view may hand out a null pointer, which memcpy must not receive even for
    // zero bytes.
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

} // namespace kovela::scene
