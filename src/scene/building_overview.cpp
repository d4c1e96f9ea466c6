#include "scene/building_overview.h"

#include "core/supports.h"
#include "scene/bounding_box.h"
#include "scene/model_library.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace kovela::scene {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

float finiteOr(double v, double fallback = 0) {
    return float(std::isfinite(v) && std::abs(v) <= 1e7 ? v : fallback);
}

void appendCell(std::string& key, long long v) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    key.append(buffer, end);
    key += ',';
}

// The mean linear colour of a channel: its colour, or its image's texels (a wood or fabric
// texture of the detail models), or `fallback`.
glm::dvec3 linearColourOf(const MaterialProperty& p, const glm::dvec3& fallback) {
    const double intensity = std::isfinite(p.intensity) ? std::max(p.intensity, 0.0) : 1.0;
    if (const Color* c = p.color())
        return glm::clamp(glm::dvec3(srgbToLinear(c->r), srgbToLinear(c->g), srgbToLinear(c->b)) * intensity,
                          glm::dvec3(0), glm::dvec3(1));
    const ImagePtr image = p.image();
    if (!image || image->width <= 0 || image->height <= 0) return fallback;
    const std::size_t texels = std::size_t(image->width) * std::size_t(image->height);
    glm::dvec3 sum(0);
    if (image->hdr) {
        if (image->rgb32f.size() < texels * 3) return fallback;
        for (std::size_t i = 0; i < texels; ++i)
            sum += glm::dvec3(image->rgb32f[i * 3], image->rgb32f[i * 3 + 1], image->rgb32f[i * 3 + 2]);
    } else {
        if (image->rgba8.size() < texels * 4) return fallback;
        static const auto table = [] {
            std::array<double, 256> t{};
            for (int v = 0; v < 256; ++v)
                t[std::size_t(v)] = srgbToLinear(v / 255.0);
            return t;
        }();
        for (std::size_t i = 0; i < texels; ++i)
            sum += glm::dvec3(table[image->rgba8[i * 4]], table[image->rgba8[i * 4 + 1]],
                              table[image->rgba8[i * 4 + 2]]);
    }
    return glm::clamp(sum / double(texels) * intensity, glm::dvec3(0), glm::dvec3(1));
}

// The mean over all turns about y of max(0, a + b cos t).
double meanOverTurns(double a, double b) {
    if (b <= 1e-12 || a >= b) return std::max(a, 0.0);
    if (a <= -b) return 0;
    const double t = std::acos(-a / b);
    return (a * t + b * std::sin(t)) / std::numbers::pi;
}

// How much of a surface facing `n` an eye sees from the overview's usual height (45° up), and
// how much light falls on it from the work mood (ambient 650 and a sun of 1200 at 52° up),
// both averaged over the turns a placement may have.
double seenFrom(const glm::dvec3& n) {
    const double across = std::sqrt(n.x * n.x + n.z * n.z);
    return meanOverTurns(n.y * std::sin(std::numbers::pi / 4), across * std::cos(std::numbers::pi / 4));
}

double lightOn(const glm::dvec3& n) {
    const double across = std::sqrt(n.x * n.x + n.z * n.z), up = 0.9;
    return 0.35 + 0.65 * meanOverTurns(n.y * std::sin(up), across * std::cos(up));
}

bool hangs(const core::PlanObject& object, const std::vector<core::PlanObject>& items,
           std::optional<core::ItemIndex>& index) {
    if (!object.isLight()) return false;
    auto support = object.supportID();
    if (!support) return false;
    if (!index) index.emplace(items);
    const long at = index->find(*support);
    return at >= 0 && items[std::size_t(at)].type() == "truss";
}

// The key of a group's model, without its cell.
std::string modelKey(const core::PlanObject& object, bool hanging) {
    std::string key = object.geometryKey();
    key += hanging ? "|hanging" : "|standing";
    return key;
}

} // namespace

std::vector<std::string> hiddenLayers(const core::PlanRoom& room) {
    std::vector<std::string> hidden;
    const core::JSONObject data = room.data();
    const core::JSONObject layers = data["layers"].object();
    for (const auto& member : layers)
        if (!member.value().object().flag("visible", true)) hidden.emplace_back(member.key());
    return hidden;
}

BuildingLayout layoutBuilding(const std::vector<core::PlanRoom>& rooms, const std::atomic<bool>* cancelled) {
    BuildingLayout layout;
    std::unordered_map<std::string, std::size_t> groupOf;
    std::string key;
    for (const core::PlanRoom& room : rooms) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) return layout;
        BuildingLayout::Room& out = layout.rooms.emplace_back();
        out.id = room.id();
        groupOf.clear();
        const std::vector<std::string> hidden = hiddenLayers(room);
        const std::vector<core::PlanObject>& items = room.items();
        std::optional<core::ItemIndex> index;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if ((i & 1023) == 1023 && cancelled && cancelled->load(std::memory_order_relaxed)) return layout;
            const core::PlanObject& object = items[i];
            const core::JSONObject& raw = object.raw();
            if (raw.flag("hidden", false)) continue;
            if (!hidden.empty() &&
                std::find(hidden.begin(), hidden.end(), raw.textView("layer", "other")) != hidden.end())
                continue;
            const bool hanging = hangs(object, items, index);
            const glm::vec4 pose{finiteOr(object.x()), finiteOr(object.y()), finiteOr(object.z()),
                                 finiteOr(object.rotation()) * pi / 180};
            key = modelKey(object, hanging);
            key += '|';
            appendCell(key, (long long)std::floor(pose.x / BuildingLayout::cellSize));
            appendCell(key, (long long)std::floor(pose.z / BuildingLayout::cellSize));
            auto [found, inserted] = groupOf.try_emplace(key, out.groups.size());
            if (inserted) out.groups.push_back({object, hanging, std::make_shared<InstanceSet>()});
            out.groups[found->second].placements->add(pose, raw.textView("id", ""));
            ++layout.objects;
        }
    }
    return layout;
}

namespace {

struct ModelPart {
    const Node* node;
    glm::mat4 frame;
};

void modelParts(const Node& node, const glm::mat4& parent, std::vector<ModelPart>& out) {
    if (node.hidden()) return;
    const glm::mat4 frame = parent * node.localTransform();
    if (node.geometry() && node.geometry()->mesh() &&
        node.geometry()->mesh()->primitive == MeshData::Primitive::Triangles)
        out.push_back({&node, frame});
    for (const NodePtr& child : node.children())
        modelParts(*child, frame, out);
}

// A box from `lo` to `hi` in the placement's frame, its vertices in the frame `frame`.
MeshPtr boxMesh(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& frame) {
    auto mesh = std::make_shared<MeshData>();
    const glm::mat4 toFrame = glm::inverse(frame);
    const glm::mat3 normalToFrame = glm::transpose(glm::mat3(frame));
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            glm::vec3 normal(0);
            normal[axis] = side ? 1.0f : -1.0f;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto base = std::uint32_t(mesh->positions.size());
            for (int corner = 0; corner < 4; ++corner) {
                glm::vec3 p;
                p[axis] = side ? hi[axis] : lo[axis];
                p[u] = (corner == 1 || corner == 2) ? hi[u] : lo[u];
                p[v] = corner >= 2 ? hi[v] : lo[v];
                mesh->positions.push_back(glm::vec3(toFrame * glm::vec4(p, 1)));
                mesh->normals.push_back(glm::normalize(normalToFrame * normal));
                mesh->texcoords.emplace_back(corner == 1 || corner == 2, corner >= 2);
            }
            // Counter-clockwise seen from outside.
            if (side)
                mesh->indices.insert(mesh->indices.end(),
                                     {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                mesh->indices.insert(mesh->indices.end(),
                                     {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    mesh->computeBounds();
    return mesh;
}

} // namespace

void setFarLevel(InstanceSet& set, const Node& model) {
    std::vector<ModelPart> parts;
    modelParts(model, glm::mat4(1), parts);
    std::erase_if(parts,
                  [](const ModelPart& p) { return std::abs(glm::determinant(glm::mat3(p.frame))) < 1e-18f; });
    if (parts.empty()) return;

    BoundingBox bounds;
    glm::dvec3 projected(0); // the model's area seen along x, y and z, overlaps counted
    glm::dvec3 colour(0);
    // The light the model's surfaces send to an eye at the overview's height, and the area seen.
    glm::dvec3 seenLight(0);
    double seenArea = 0;
    double weight = 0, transparency = 0;
    for (const ModelPart& part : parts) {
        const MeshData& mesh = *part.node->geometry()->mesh();
        const MaterialData& m = part.node->geometry()->material()->data();
        const glm::dvec3 linearColour = linearColourOf(m.diffuse, glm::dvec3(srgbToLinear(0.6))) *
                                        linearColourOf(m.multiply, glm::dvec3(1));
        double area = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3 a = glm::vec3(part.frame * glm::vec4(mesh.positions[mesh.indices[i]], 1));
            const glm::vec3 b = glm::vec3(part.frame * glm::vec4(mesh.positions[mesh.indices[i + 1]], 1));
            const glm::vec3 c = glm::vec3(part.frame * glm::vec4(mesh.positions[mesh.indices[i + 2]], 1));
            const glm::dvec3 cross = glm::dvec3(glm::cross(b - a, c - a)) * 0.5;
            const double triangle = glm::length(cross);
            projected += glm::abs(cross);
            area += triangle;
            if (triangle > 0) {
                const glm::dvec3 n = cross / triangle;
                const double seen = triangle * seenFrom(n);
                seenArea += seen;
                seenLight += linearColour * (seen * lightOn(n));
            }
            bounds.expand(a);
            bounds.expand(b);
            bounds.expand(c);
        }
        colour += linearColour * area;
        transparency += std::clamp(m.transparency, 0.0, 1.0) * area;
        weight += area;
    }
    if (bounds.isEmpty() || !(weight > 0)) return;
    colour /= weight;
    transparency /= weight;

    // A closed surface shows each point twice along an axis (front and back).
    const glm::dvec3 e = glm::max(glm::dvec3(bounds.max - bounds.min), glm::dvec3(1e-4));
    const glm::dvec3 face{e.y * e.z, e.x * e.z, e.x * e.y};
    const glm::dvec3 f = glm::clamp(projected * 0.5 / face, glm::dvec3(0.02), glm::dvec3(1));
    // Scales of the box along x, y, z whose face areas are the model's: sy·sz = fx, and so on.
    const glm::dvec3 s = glm::clamp(
        glm::dvec3(std::sqrt(f.y * f.z / f.x), std::sqrt(f.x * f.z / f.y), std::sqrt(f.x * f.y / f.z)),
        glm::dvec3(0.05), glm::dvec3(1));
    const glm::vec3 centre = bounds.centre();
    const glm::vec3 half = glm::vec3(e * s * 0.5);

    // One colour, such that the box sends the eye as much light per area seen as the model does:
    // a chair's cushion faces up into the light, a box's sides stand in it sideways.
    const glm::dvec3 faceArea{2 * half.y * 2 * half.z, 2 * half.x * 2 * half.z, 2 * half.x * 2 * half.y};
    double boxSeen = 0, boxLight = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (const double side : {-1.0, 1.0}) {
            glm::dvec3 n(0);
            n[axis] = side;
            boxSeen += faceArea[axis] * seenFrom(n);
            boxLight += faceArea[axis] * seenFrom(n) * lightOn(n);
        }
    if (seenArea > 0 && boxLight > 0)
        colour = glm::clamp(seenLight / seenArea * (boxSeen / boxLight), glm::dvec3(0), glm::dvec3(1));
    MaterialData data;
    data.name = "far";
    data.diffuse.contents = Color{linearToSrgb(colour.x), linearToSrgb(colour.y), linearToSrgb(colour.z), 1};
    // Blinn shading, not the models' physically based one: a box of a few pixels shows no
    // difference, and a software rasteriser spends a fifth of the frame on it.
    data.roughness.contents = 0.7;
    data.transparency = transparency;
    set.farFrame = parts.front().frame;
    set.far = Geometry::make(MeshShape{boxMesh(centre - half, centre + half, set.farFrame)},
                             Material::make(std::move(data)));
    set.size = float(std::max({e.x, e.y, e.z}));
}

BuildingObjects::~BuildingObjects() {
    cancel();
}

void BuildingObjects::cancel() {
    if (!m_job) return;
    m_job->cancelled = true;
    if (m_job->worker.joinable()) m_job->worker.join();
    m_job.reset();
}

void BuildingObjects::update(const std::vector<core::PlanRoom>& rooms, core::RenderQuality quality,
                             bool roomsRebuilt, const std::function<Node*(const std::string&)>& objectsNode) {
    bool same = (m_built || m_job) && quality == m_quality && rooms.size() == m_rooms.size();
    for (std::size_t i = 0; same && i < rooms.size(); ++i)
        same = rooms[i].raw().sharesStorageWith(m_rooms[i].raw()) && rooms[i].sharesItemsWith(m_rooms[i]);
    if (same) {
        // New room nodes: the objects of the last layout go into them (a pending one follows).
        if (roomsRebuilt && !m_job) assemble(m_layout, objectsNode);
        return;
    }
    cancel();
    m_rooms = rooms;
    m_quality = quality;
    std::size_t count = 0;
    for (const core::PlanRoom& room : rooms)
        count += room.items().size();
    if (count <= m_backgroundAbove) {
        m_layout = layoutBuilding(rooms);
        assemble(m_layout, objectsNode);
        m_built = true;
        return;
    }
    m_job = std::make_unique<Job>();
    m_job->rooms = rooms;
    Job* job = m_job.get();
    job->worker = std::thread([job] {
        job->layout = layoutBuilding(job->rooms, &job->cancelled);
        job->done = true;
    });
}

bool BuildingObjects::poll(const std::function<Node*(const std::string&)>& objectsNode) {
    if (!m_job || !m_job->done) return false;
    wait(objectsNode);
    return true;
}

void BuildingObjects::wait(const std::function<Node*(const std::string&)>& objectsNode) {
    if (!m_job) return;
    if (m_job->worker.joinable()) m_job->worker.join();
    m_layout = std::move(m_job->layout);
    m_job.reset();
    // The worker's arena holds the texts its keys were made of; give them back to the system.
    malloc_trim(0);
    assemble(m_layout, objectsNode);
    m_built = true;
}

void BuildingObjects::assemble(const BuildingLayout& layout,
                               const std::function<Node*(const std::string&)>& objectsNode) {
    const bool detail = m_quality != core::RenderQuality::Work;
    const bool studio = m_quality == core::RenderQuality::Studio;
    // One model and one far level per distinct model; every cell's set shares them.
    struct Prototype {
        NodePtr model;
        InstanceSet far;
    };
    std::unordered_map<std::string, Prototype> prototypes;
    m_placed = 0;
    for (const BuildingLayout::Room& room : layout.rooms) {
        Node* objects = objectsNode(room.id);
        if (!objects) continue;
        objects->removeAllChildren();
        for (const BuildingLayout::Group& group : room.groups) {
            auto [found, inserted] = prototypes.try_emplace(modelKey(group.model, group.hanging));
            Prototype& prototype = found->second;
            if (inserted) {
                NodePtr model = ModelLibrary::shared().model(group.model, detail, studio);
                if (group.hanging) {
                    // Upside down and raised by its height, as in the room view.
                    NodePtr turned = Node::make("hanging");
                    turned->setEulerAngles({0, 0, pi});
                    turned->setPosition({0, finiteOr(group.model.h(), 1), 0});
                    turned->addChild(std::move(model));
                    model = std::move(turned);
                }
                prototype.model = std::move(model);
                setFarLevel(prototype.far, *prototype.model);
            }
            InstanceSet& set = *group.placements;
            set.far = prototype.far.far;
            set.farFrame = prototype.far.farFrame;
            set.size = prototype.far.size;
            NodePtr holder = Node::make("objects-of:" + group.model.type());
            holder->addChild(prototype.model->clone());
            holder->setInstances(group.placements);
            m_placed += set.count();
            objects->addChild(std::move(holder));
        }
    }
}

} // namespace kovela::scene
