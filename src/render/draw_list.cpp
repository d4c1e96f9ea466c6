// Flattening the scene graph into instanced batches; built anew only when a revision moved.
#include "render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace kovela::render {

scene::BoundingBox transformBounds(const glm::vec3& min, const glm::vec3& max, const glm::mat4& m) {
    // Centre and half extent through the absolute matrix: exact for the box of the turned box.
    glm::vec3 c = (min + max) * 0.5f;
    // Each column of the matrix adds its absolute reach along the world axes. Half extents (1, 1,
    // 1) turned by 45° about y become about (1.41, 1, 1.41). The matrix must be affine, as w is
    // dropped.
    glm::vec3 e = (max - min) * 0.5f;
    glm::vec3 wc = glm::vec3(m * glm::vec4(c, 1));
    glm::vec3 we{0};
    for (int col = 0; col < 3; ++col)
        we += glm::abs(glm::vec3(m[col])) * e[col];
    return {wc - we, wc + we};
}

// Read from right to left: the part goes into the placement's frame, the placement into the
// holder's, the holder into the world. walkInstances fills both matrices, and its bounds assume
// the same chain.
glm::mat4 posedModel(const DrawBatch& batch, const glm::vec4& pose) {
    return batch.setWorld * scene::InstanceSet::transformOf(pose) * batch.partFrame;
}

namespace {

// Appends the raw bytes, so values match only bit for bit. Types with padding do not suit it:
// padding bytes can differ between equal values and would split one state into two.
template <typename T> void put(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The index of the kind goes first, so a colour and a number cannot be taken for each other. An
// image counts by its address: two images with equal pixels are still two states.
void put(std::string& key, const scene::MaterialProperty& p) {
    put(key, static_cast<int>(p.contents.index()));
    if (const scene::Color* c = p.color()) put(key, *c);
    if (const double* n = p.number()) put(key, *n);
    if (p.isImage()) put(key, p.image().get());
    put(key, p.intensity);
    put(key, p.scale);
    put(key, p.sampling);
}

std::string stateKey(const scene::MaterialData& d) {
    std::string key;
    key.reserve(512);
    put(key, d.lightingModel);
    for (const scene::MaterialProperty* p :
         {&d.diffuse, &d.multiply, &d.normal, &d.roughness, &d.metalness, &d.emission})
        put(key, *p);
    put(key, d.transparency);
    put(key, d.transparencyMode);
    put(key, d.doubleSided);
    put(key, d.cullMode);
    put(key, d.writesDepth);
    put(key, d.readsDepth);
    put(key, d.blendMode);
    put(key, d.fresnelExponent);
    // The zero byte ends the program's name. Without it, program "ab" with parameter "c" would
    // start like program "a" with parameter "bc".
    key += d.shaderProgram;
    key += '\0';
    for (const auto& [name, value] : d.shaderParameters) {
        key += name;
        key += '\0';
        if (const float* f = std::get_if<float>(&value)) put(key, *f);
        if (const glm::vec3* v = std::get_if<glm::vec3>(&value)) put(key, *v);
    }
    return key;
}

// One reason is enough. Transparency 1 means opaque here, so 0.99 already blends, and so does a
// diffuse colour with alpha 0.5 at transparency 1. Anything that leaves depth unwritten also has
// to come after the opaque batches, which is where this flag sorts it.
bool needsBlending(const scene::MaterialData& d, const scene::MeshData& mesh) {
    if (d.transparency < 1 || !d.writesDepth || !d.shaderProgram.empty() || mesh.mask) return true;
    if (d.blendMode == scene::BlendMode::Add || d.blendMode == scene::BlendMode::Premultiplied) return true;
    if (const scene::Color* c = d.diffuse.color(); c && c->a < 1) return true;
    return false;
}

// Packs the cell's x into the upper 32 bits and its z into the lower; height plays no part. Floor
// keeps −0.5 in cell −1 instead of joining it to cell 0. Position (25, −3) gives cells 2 and −1,
// and the mask stops the sign bits of −1 from spilling into the x half.
std::int64_t cellOf(const glm::vec3& p) {
    auto cx = static_cast<std::int64_t>(std::floor(p.x / DrawList::cellSize));
    auto cz = static_cast<std::int64_t>(std::floor(p.z / DrawList::cellSize));
    return (cx << 32) ^ (cz & 0xffffffffLL);
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// The revision of what the list is built from: the root's own and its children's subtrees, but
// for a camera that hangs there alone. Turning the camera around a plan of 380,000 placements
// must not build the list anew.
std::uint64_t drawnRevision(const scene::Node& root) {
    // Only a direct child of the root is exempt, and only a bare one. A camera that also carries a
    // light, geometry or children counts, because changes to those alter what is drawn.
    std::uint64_t revision = root.revision();
    for (const scene::NodePtr& child : root.children())
        if (!child->camera() || !child->children().empty() || child->geometry() || child->light())
            revision = std::max(revision, child->subtreeRevision());
    return revision;
}

} // namespace

int DrawList::materialState(const scene::MaterialData& data) {
    // The size is taken before the insertion, so new states are numbered 0, 1, 2 and so on, while
    // a known key keeps the number it has.
    auto [it, inserted] = m_states.try_emplace(stateKey(data), static_cast<int>(m_states.size()));
    return it->second;
}

// The revision counters are kept, so a number read earlier is not handed out again. With the
// batches gone, the next build finds no partners in compare and reports each of its batches as
// changed.
void DrawList::reset() {
    m_built = false;
    m_items.clear();
    m_batches.clear();
    m_instances.clear();
    m_lights.clear();
    m_geometries.clear();
    m_materials.clear();
    m_stateOfMaterial.clear();
    m_states.clear();
}

bool DrawList::unchanged(const scene::Scene& scene, unsigned categoryMask) const {
    // The cheap checks come first. The revisions of geometries and materials are compared one by
    // one afterwards, because the root's revision is not relied on to show an edit inside them.
    if (!m_built || categoryMask != m_mask || scene.root().get() != m_root ||
        drawnRevision(*scene.root()) != m_rootRevision)
        return false;
    for (const auto& [geometry, revision] : m_geometries)
        if (geometry->revision() != revision) return false;
    for (const auto& [material, revision] : m_materials)
        if (material->revision() != revision) return false;
    return true;
}

// The walk gathers items, lights and set batches, build turns the items into batches, and the set
// batches are merged in last. Only then can compare run, since it needs the finished order and
// both the old and the new arrays.
bool DrawList::update(const scene::Scene& scene, unsigned categoryMask) {
    if (unchanged(scene, categoryMask)) return false;
    // Moved aside before the clearing below, because compare and the byte comparison at the end
    // read the old contents.
    std::vector<InstanceRecord> previousInstances = std::move(m_instances);
    std::vector<glm::vec4> previousPoses = std::move(m_poses);
    std::vector<DrawBatch> previousBatches = std::move(m_batches);

    m_items.clear();
    m_lights.clear();
    m_geometries.clear();
    m_materials.clear();
    m_instances.clear();
    m_poses.clear();
    m_batches.clear();
    // The state numbers of materials no longer in the graph would pile up while a slider edits a
    // colour; start the numbering afresh once it holds far more than the graph uses.
    if (m_states.size() > 4096) {
        // Both maps must go together: the second holds numbers handed out by the first, and a
        // number kept from before would clash with a new state. It has to happen before the walk,
        // which interns the states of this build.
        m_states.clear();
        m_stateOfMaterial.clear();
    }
    m_walkMask = categoryMask;
    m_setBatches.clear();
    walk(*scene.root(), glm::mat4(1), 1.0f);
    build();
    if (!m_setBatches.empty()) {
        for (DrawBatch& b : m_setBatches)
            m_batches.push_back(std::move(b));
        // Into their place: by rendering order, opaque before transparent, as the others are.
        std::stable_sort(m_batches.begin(), m_batches.end(), [](const DrawBatch& a, const DrawBatch& b) {
            // Being stable, the sort keeps the state order made by build and puts a set's batch
            // behind the built ones of equal rank. An opaque set batch of order 0 lands after the
            // opaque batches of order 0 and before the transparent ones. Batches carry their own
            // offsets, so moving them leaves the instance arrays valid.
            return std::make_pair(a.order, a.transparent) < std::make_pair(b.order, b.transparent);
        });
        m_setBatches.clear();
        // Grown by doubling over hundreds of thousands of placements: keep only what is used.
        if (m_poses.capacity() > m_poses.size() + m_poses.size() / 4) m_poses.shrink_to_fit();
    }

    m_mask = categoryMask;
    m_root = scene.root().get();
    m_rootRevision = drawnRevision(*scene.root());
    m_built = true;

    compare(previousBatches, previousInstances, previousPoses);
    // The sizes are compared first, so memcmp stays within both buffers. Comparing records as
    // bytes works because InstanceRecord has no padding, which the static_assert in the header
    // holds to.
    if (previousInstances.size() != m_instances.size() || previousPoses.size() != m_poses.size() ||
        std::memcmp(previousInstances.data(), m_instances.data(),
                    m_instances.size() * sizeof(InstanceRecord)) != 0 ||
        std::memcmp(previousPoses.data(), m_poses.data(), m_poses.size() * sizeof(glm::vec4)) != 0)
        ++m_instanceRevision;
    return true;
}

void DrawList::compare(const std::vector<DrawBatch>& previousBatches,
                       const std::vector<InstanceRecord>& previous,
                       const std::vector<glm::vec4>& previousPoses) {
    // What instance records and shadow casters depend on; a material edit alone is not a change.
    struct Key {
        const scene::MeshData* mesh;
        // Part of the key, so a material edit that turns an opaque batch transparent does count as
        // a change, while a new colour does not.
        bool transparent;
        bool castsShadow;
        int order;
        glm::ivec2 cell;
        bool operator==(const Key&) const = default;
    };
    auto keyOf = [](const DrawBatch& b) {
        glm::vec3 c = b.bounds.centre();
        // Batches of a cell keep their cell: the centre of their bounds stays in it, or they changed.
        return Key{b.mesh.get(), b.transparent, b.castsShadow, b.order,
                   glm::ivec2(glm::floor(glm::vec2(c.x, c.z) / cellSize))};
    };
    // Each batch is read from its own offset, so one that merely moved within the arrays still
    // counts as the same. Posed batches keep their matrices and opacity outside the poses, so
    // these are compared separately.
    auto sameRecords = [&](const DrawBatch& a, const DrawBatch& b) {
        if (a.instanceCount != b.instanceCount || a.posed != b.posed) return false;
        if (a.posed)
            return a.setWorld == b.setWorld && a.partFrame == b.partFrame && a.opacity == b.opacity &&
                   std::memcmp(&previousPoses[a.firstInstance], &m_poses[b.firstInstance],
                               a.instanceCount * sizeof(glm::vec4)) == 0;
        return std::memcmp(&previous[a.firstInstance], &m_instances[b.firstInstance],
                           a.instanceCount * sizeof(InstanceRecord)) == 0;
    };
    std::vector<bool> matched(previousBatches.size(), false);
    std::vector<scene::BoundingBox> changed;
    // Batches come in the same order from the same graph: a walk in step finds the partners.
    std::size_t j = 0;
    for (DrawBatch& b : m_batches) {
        Key key = keyOf(b);
        std::size_t found = previousBatches.size();
        // Looks at most eight old batches ahead. If three were removed before b, its partner is
        // found at j + 3. If more than seven were, b counts as new and its old partner as gone,
        // which costs a needless shadow redraw but misses no change.
        for (std::size_t k = j; k < previousBatches.size() && k < j + 8; ++k)
            if (!matched[k] && keyOf(previousBatches[k]) == key) {
                found = k;
                break;
            }
        if (found == previousBatches.size()) {
            changed.push_back(b.bounds);
            continue;
        }
        matched[found] = true;
        j = found + 1;
        // The level the camera saw keeps: a list built anew does not change what is drawn.
        b.skipped = previousBatches[found].skipped;
        if (!sameRecords(previousBatches[found], b)) {
            // Both places matter: the old shadow has to go where the batch was, and the new one
            // has to appear where it is now.
            changed.push_back(previousBatches[found].bounds);
            changed.push_back(b.bounds);
        }
    }
    for (std::size_t k = 0; k < previousBatches.size(); ++k)
        if (!matched[k]) changed.push_back(previousBatches[k].bounds);
    if (!changed.empty() || previousBatches.size() != m_batches.size()) {
        // Without a difference both the revision and m_changed stay, so the bounds keep belonging
        // to the revision last given out.
        ++m_contentRevision;
        m_changed = std::move(changed);
    }
}

void DrawList::chooseLevels(const glm::vec3& eye, float pixelsPerMetre, bool orthographic, float pixels) {
    std::vector<scene::BoundingBox> flipped;
    for (DrawBatch& b : m_batches) {
        if (b.level == DrawBatch::Level::Always) continue;
        bool nearLevel = true;
        if (pixels > 0) {
            // The distance is measured to the middle of the set, so the whole set changes level at
            // once. The lower limit avoids a division by zero when the eye stands there. A 1 m
            // model at 1000 pixels per metre and 50 m covers 20 pixels: with a threshold of 24 the
            // far geometry is drawn.
            const float distance = orthographic ? 1.0f : std::max(glm::length(b.lodCentre - eye), 1e-3f);
            nearLevel = b.lodSize * pixelsPerMetre / distance >= pixels;
        }
        // The near and far batches of a set share size and centre, so they reach the same
        // nearLevel and exactly one of the two levels is skipped.
        const bool skipped = nearLevel != (b.level == DrawBatch::Level::Near);
        if (skipped != b.skipped && b.castsShadow) flipped.push_back(b.bounds);
        b.skipped = skipped;
    }
    // Shadows take the level the camera sees: where it changed, they are drawn again.
    if (!flipped.empty()) {
        ++m_contentRevision;
        m_changed = std::move(flipped);
    }
}

namespace {

struct SetPart {
    // Null stands for the set's far geometry, which has no node of its own; walkInstances then
    // takes the order from the holder.
    const scene::Node* node;
    glm::mat4 frame;
    float opacity;
};

// Collects the model's drawable nodes, with frames relative to a placement, not to the world. A
// hidden node removes its whole subtree, but one outside the mask removes only itself: its
// children are still tested by their own masks.
void setParts(const scene::Node& node, const glm::mat4& parentFrame, float parentOpacity, unsigned mask,
              std::vector<SetPart>& out) {
    if (node.hidden()) return;
    const glm::mat4 frame = parentFrame * node.localTransform();
    const float opacity = parentOpacity * std::clamp(node.opacity(), 0.0f, 1.0f);
    if (node.geometry() && (node.categoryMask() & mask) && opacity > 0)
        out.push_back({&node, frame, opacity});
    for (const scene::NodePtr& child : node.children())
        setParts(*child, frame, opacity, mask, out);
}

} // namespace

// One batch per part of the model and one for the far geometry, all over the set's placements.
// The placements' poses go into the list once and every part's batch draws from them.
void DrawList::walkInstances(const scene::Node& node, const glm::mat4& world, float opacity) {
    const scene::InstanceSet& set = *node.instances();
    if (set.poses.empty()) return;
    std::vector<SetPart> parts;
    for (const scene::NodePtr& child : node.children())
        setParts(*child, glm::mat4(1), opacity, m_walkMask, parts);
    // The far geometry goes last, because its shadow flag is read from parts.front(), which has to
    // be a model part if there is one.
    if (set.far && (node.categoryMask() & m_walkMask)) parts.push_back({nullptr, set.farFrame, opacity});

    scene::BoundingBox poses; // the places in the holder's frame
    for (const glm::vec4& pose : set.poses)
        poses.expand(glm::vec3(pose));
    // A node scaled flat has no inverse; its normals keep the linear part alone.
    auto normalOf = [](const glm::mat3& linear) {
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching y by 2
        // must shrink the normal's y by half.
        return std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    };
    const glm::mat3 worldNormal = normalOf(glm::mat3(world));
    std::size_t firstPose = m_poses.size();
    bool posesAdded = false;

    for (const SetPart& part : parts) {
        const scene::GeometryPtr& geometry = part.node ? part.node->geometry() : set.far;
        if (!geometry || geometry->materials().empty()) continue;
        const scene::MeshPtr& mesh = geometry->mesh();
        // Noted before the mesh is checked, so a later change to a geometry that cannot be drawn
        // yet also sets off a new build.
        m_geometries.emplace_back(geometry, geometry->revision());
        if (!mesh || mesh->positions.empty() || mesh->indices.empty() || !finite(part.frame)) continue;
        const scene::MaterialPtr& material = geometry->material();
        m_materials.emplace_back(material, material->revision());
        auto& cached = m_stateOfMaterial[material.get()];
        if (cached.first != material->revision())
            cached = {material->revision(), materialState(material->data())};
        // The poses are added once, with the first part that can be drawn, and later parts share
        // the same range. A set without a drawable part adds none.
        if (!posesAdded) {
            firstPose = m_poses.size();
            m_poses.insert(m_poses.end(), set.poses.begin(), set.poses.end());
            posesAdded = true;
        }

        DrawBatch batch;
        batch.mesh = mesh;
        batch.material = material;
        batch.materialState = cached.second;
        batch.order = part.node ? part.node->renderingOrder() : node.renderingOrder();
        batch.transparent =
            part.opacity < 1 || material->isTransparent() || needsBlending(material->data(), *mesh);
        // The far box casts the model's shadow where it stands in for it.
        batch.castsShadow = part.node
                                ? part.node->castsShadow()
                                : !parts.empty() && parts.front().node && parts.front().node->castsShadow();
        batch.firstInstance = firstPose;
        batch.instanceCount = set.count();
        batch.posed = true;
        batch.setWorld = world;
        batch.partFrame = part.frame;
        batch.setWorldNormal = worldNormal;
        batch.partNormal = normalOf(glm::mat3(part.frame));
        batch.opacity = part.opacity;
        // The part turned any way about y around every place: one box, not one per placement.
        float reach = 0, low = 0, high = 0;
        // The three bits of corner choose minimum or maximum per axis. A turn about y keeps a
        // corner's distance from the axis and its height, so reach, low and high hold for whatever
        // turn a pose has. A part spanning −1 to 1 in x and −2 to 2 in z has a reach of about
        // 2.24.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p(part.frame * glm::vec4(corner & 1 ? mesh->boundsMax.x : mesh->boundsMin.x,
                                                     corner & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                                                     corner & 4 ? mesh->boundsMax.z : mesh->boundsMin.z, 1));
            reach = std::max(reach, glm::length(glm::vec2(p.x, p.z)));
            // Corner 0 sets the start; beginning from 0 would stretch the box down or up to the
            // placement's origin.
            low = corner ? std::min(low, p.y) : p.y;
            high = corner ? std::max(high, p.y) : p.y;
        }
        batch.bounds = transformBounds(poses.min + glm::vec3(-reach, low, -reach),
                                       poses.max + glm::vec3(reach, high, reach), world);
        // Without far geometry there is nothing to switch to, so the model must be exempt from
        // chooseLevels or it would vanish at a distance.
        batch.level = !set.far    ? DrawBatch::Level::Always
                      : part.node ? DrawBatch::Level::Near
                                  : DrawBatch::Level::Far;
        batch.lodSize = set.size;
        batch.lodCentre = glm::vec3(world * glm::vec4(poses.centre(), 1));
        m_setBatches.push_back(std::move(batch));
    }
}

void DrawList::walk(const scene::Node& node, const glm::mat4& parentWorld, float parentOpacity) {
    if (node.hidden()) return;
    glm::mat4 world = parentWorld * node.localTransform();
    // A NaN or infinite transform draws nothing below it rather than poisoning the batch bounds.
    if (!finite(world)) return;
    // Opacity multiplies down the tree: 0.5 below 0.5 gives 0.25. The clamp stops a value above 1
    // from undoing a parent's fade.
    float opacity = parentOpacity * std::clamp(node.opacity(), 0.0f, 1.0f);
    // The children of such a node are the model itself, drawn by walkInstances at the placements.
    // Walking on would draw it once more at the holder.
    if (node.instances()) {
        walkInstances(node, world, opacity);
        return;
    }

    if (const auto& light = node.light()) {
        // Lights are taken whatever the node's category mask or opacity. The axes are normalised
        // because the columns of the matrix carry the node's scale.
        LightRecord record;
        record.light = *light;
        record.position = glm::vec3(world[3]);
        record.direction = glm::normalize(-glm::vec3(world[2]));
        record.right = glm::normalize(glm::vec3(world[0]));
        record.up = glm::normalize(glm::vec3(world[1]));
        m_lights.push_back(record);
    }

    const scene::GeometryPtr& geometry = node.geometry();
    if (geometry && (node.categoryMask() & m_walkMask) && opacity > 0 && !geometry->materials().empty()) {
        const scene::MeshPtr& mesh = geometry->mesh();
        m_geometries.emplace_back(geometry, geometry->revision());
        if (mesh && !mesh->positions.empty() && !mesh->indices.empty()) {
            const scene::MaterialPtr& material = geometry->material();
            m_materials.emplace_back(material, material->revision());
            // Building the key is costly, so it is done once per material revision and not per
            // node. A fresh entry reads {0, 0}, so the check relies on materials having a revision
            // other than 0.
            auto& cached = m_stateOfMaterial[material.get()];
            if (cached.first != material->revision())
                cached = {material->revision(), materialState(material->data())};

            Item item;
            item.mesh = mesh.get();
            item.meshRef = mesh;
            item.material = material;
            item.state = cached.second;
            item.order = node.renderingOrder();
            // A faded subtree makes this item transparent even if its material is opaque, so nodes
            // sharing one material can end up in different batches.
            item.transparent =
                opacity < 1 || material->isTransparent() || needsBlending(material->data(), *mesh);
            item.castsShadow = node.castsShadow();
            item.instance.model = world;
            glm::mat3 linear(world);
            // A node scaled flat has no inverse; its normals keep the turn alone.
            glm::mat3 n =
                std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
            item.instance.normal0 = n[0];
            item.instance.normal1 = n[1];
            item.instance.normal2 = n[2];
            item.instance.opacity = opacity;
            item.bounds = transformBounds(mesh->boundsMin, mesh->boundsMax, world);
            // Taken from the node's origin, not from the middle of its bounds. Transparent items
            // are not joined, so their cell is unused.
            item.cell = item.transparent ? 0 : cellOf(glm::vec3(world[3]));
            m_items.push_back(std::move(item));
        }
    }
    for (const scene::NodePtr& child : node.children())
        walk(*child, world, opacity);
}

void DrawList::build() {
    std::vector<std::size_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    auto key = [](const Item& i) {
        // These are the fields that must agree for items to share a batch. State stands before
        // mesh, so batches that draw alike follow one another.
        return std::make_tuple(i.order, i.transparent, i.state, i.mesh, i.castsShadow, i.cell);
    };
    // Transparent items keep their place in the graph within an order; the renderer sorts them
    // by depth each frame.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Item& x = m_items[a];
        const Item& y = m_items[b];
        if (x.order != y.order) return x.order < y.order;
        if (x.transparent != y.transparent) return !x.transparent;
        // Calling two transparent items equal lets the stable sort keep them in graph order.
        if (x.transparent) return false;
        return key(x) < key(y);
    });
    m_instances.reserve(m_instances.size() + m_items.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Item& item = m_items[order[k]];
        // The first item finds m_batches empty and so does not read order[k - 1]. This holds
        // because update clears the batches and keeps the set batches apart until build is done.
        // Chairs of one mesh and state, with origins filling x from 0 to just under 30 and z from
        // 0 to just under 20, give six batches, one per cell.
        bool join = !m_batches.empty() && !item.transparent && !m_batches.back().transparent &&
                    key(m_items[order[k - 1]]) == key(item);
        if (!join) {
            DrawBatch batch;
            batch.mesh = item.meshRef;
            batch.material = item.material;
            batch.materialState = item.state;
            batch.order = item.order;
            batch.transparent = item.transparent;
            batch.castsShadow = item.castsShadow;
            // Records are appended in sorted order, so a batch's instances form one unbroken range
            // from here.
            batch.firstInstance = m_instances.size();
            m_batches.push_back(std::move(batch));
        }
        DrawBatch& batch = m_batches.back();
        m_instances.push_back(item.instance);
        ++batch.instanceCount;
        batch.bounds.expand(item.bounds);
    }
    // Gives up the references to meshes and materials but keeps the capacity for the next build.
    m_items.clear();
}

} // namespace kovela::render
