/*
 * Builds and edits a tree of nodes carrying geometry, lights, cameras and instance sets, and
 * answers where a ray or screen point meets it. A parent owns its children through shared pointers
 * while a child keeps a bare pointer back, so addChild and the remove calls must keep both in
 * step. A setter that really changes something takes a new number from one process-wide counter
 * and raises it up the chain of ancestors, which lets a consumer skip branches whose number it has
 * already seen. Picking unprojects a screen point into a world ray, asks the hit index first, then
 * walks the tree for instance sets and sorts the joined hits by distance.
 */
#include "scene/scene_graph.h"

#include "scene/hit_index.h"
#include "scene/mesh_intersection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace kovela::scene {

namespace {

// Shared by nodes, geometries and scenes, so their revisions can be compared with each other. The
// first number handed out is 1, which leaves 0 for "nothing seen yet".
std::atomic<std::uint64_t> g_revision{0};

// The setters refuse NaN with this before they compare: NaN differs even from itself, so it would
// pass as a change on each call and spoil the transforms below.
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// The angles (x, y, z) of R = Rx(x) · Ry(y) · Rz(z), the order setEulerAngles composes them in.
glm::vec3 eulerOf(const glm::quat& q) {
    // With columns first, m[2][0] is row 0, column 2 of the product, which is sin(y).
    const glm::mat3 m = glm::mat3_cast(q); // m[column][row]
    // Rounding can push the entry just past 1, where asin would return NaN.
    const float sy = std::clamp(m[2][0], -1.0f, 1.0f);
    const float y = std::asin(sy);
    // Both arguments of each atan2 carry the factor cos(y), which cancels while it is clearly
    // above zero. Close to y = ±90° it vanishes and x and z can no longer be told apart.
    if (std::abs(sy) < 0.9999995f) return {std::atan2(-m[2][1], m[2][2]), y, std::atan2(-m[1][0], m[0][0])};
    // Gimbal lock: x and z turn about the same axis; put it all into x.
    return {std::atan2(m[1][2], m[1][1]), y, 0.0f};
}

// The result has at least one material and no null, so readers need not check for either. Dropping
// a null moves later entries down: {a, null, b} becomes {a, b}.
std::vector<MaterialPtr> withDefaultMaterial(std::vector<MaterialPtr> materials) {
    std::erase(materials, nullptr);
    if (materials.empty()) materials.push_back(Material::make());
    return materials;
}

} // namespace

std::uint64_t nextRevision() {
    // fetch_add returns the value before the addition, hence the + 1. Relaxed order keeps the
    // numbers unique across threads but does not make other data written by one thread visible to
    // another.
    return g_revision.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint64_t currentRevision() {
    return g_revision.load(std::memory_order_relaxed);
}

// --- Materials ----------------------------------------------------------------------------------

// Anything that must be blended over what is behind it, or must not hide it: partial
// transparency, a translucent diffuse colour, no depth writes, or additive blending.
bool Material::isTransparent() const {
    if (m_data.transparency < 1 || !m_data.writesDepth || m_data.blendMode == BlendMode::Add) return true;
    // The pointer is null when the diffuse holds no plain colour; such a material counts as opaque
    // unless the tests above caught it.
    const Color* diffuse = m_data.diffuse.color();
    return diffuse && diffuse->a < 1;
}

// --- Geometry -----------------------------------------------------------------------------------

Geometry::Geometry(GeometryShape shape, std::vector<MaterialPtr> materials)
    : m_shape(std::move(shape)), m_mesh(tessellate(m_shape)),
      m_materials(withDefaultMaterial(std::move(materials))), m_revision(nextRevision()) {}

void Geometry::setMaterials(std::vector<MaterialPtr> materials) {
    // The mesh stays as it was tessellated in the constructor; only the materials and the
    // geometry's own revision move, not the revisions of nodes that use it.
    m_materials = withDefaultMaterial(std::move(materials));
    m_revision = nextRevision();
}

// --- Instance sets ------------------------------------------------------------------------------

void InstanceSet::add(const glm::vec4& pose, std::string_view id) {
    poses.push_back(pose);
    // All ids share one string, and idEnds holds where each one stops. Adding "ab" and then "cde"
    // gives "abcde" with ends {2, 5}, so id(1) is the 3 characters from 2. Poses and ends must
    // grow together, as one index serves both.
    idText.append(id);
    idEnds.push_back(std::uint32_t(idText.size()));
}

std::string_view InstanceSet::id(std::size_t i) const {
    // An index past the end gives an empty view. Other views point into idText, so a later add may
    // leave them dangling.
    if (i >= idEnds.size()) return {};
    const std::uint32_t begin = i == 0 ? 0 : idEnds[i - 1];
    return std::string_view(idText).substr(begin, idEnds[i] - begin);
}

glm::mat4 InstanceSet::transformOf(const glm::vec4& p) {
    const float c = std::cos(p.w), s = std::sin(p.w);
    // A turn about y, as Node::setEulerAngles({0, a, 0}) makes it, then the place.
    glm::mat4 m(1);
    // Columns are where the axes go: at a quarter turn c = 0 and s = 1, so x lands on -z and z on
    // x. The hit test undoes this same turn by hand, so the two must change together.
    m[0] = {c, 0, -s, 0};
    m[2] = {s, 0, c, 0};
    m[3] = {p.x, p.y, p.z, 1};
    return m;
}

// --- Camera -------------------------------------------------------------------------------------

glm::mat4 Camera::projection(double aspect) const {
    // Written as a negated comparison so that NaN fails it as well as zero and negative values.
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
    double zNear = std::isfinite(near) ? near : 0.05;
    double zFar = std::isfinite(far) ? far : 5000;
    if (orthographic) {
        // Without perspective the near plane may be zero or negative; only the order of the two
        // planes matters.
        if (!(zFar > zNear)) zFar = zNear + 1;
        // The scale is half the visible height: 5 at an aspect of 2 shows 20 across and 10 up.
        double half = std::isfinite(orthographicScale) && orthographicScale > 0 ? orthographicScale : 1;
        return glm::mat4(glm::ortho(-half * aspect, half * aspect, -half, half, zNear, zFar));
    }
    // Perspective divides by depth, so the near plane must lie in front of the eye. With near and
    // far both 0 the planes become 1e-6 and 2e-6.
    zNear = std::max(zNear, 1e-6);
    if (!(zFar > zNear)) zFar = zNear * 2;
    // Vertical angle in degrees, kept off 0 and 180, where the tangent of its half is zero or
    // unbounded.
    double fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 0.01, 179.0) : 45;
    return glm::mat4(glm::perspective(glm::radians(fov), aspect, zNear, zFar));
}

// --- Nodes --------------------------------------------------------------------------------------

NodePtr Node::make(GeometryPtr geometry, std::string name) {
    auto node = make(std::move(name));
    // Set directly, without changed(): no other code holds this node yet.
    node->m_geometry = std::move(geometry);
    return node;
}

// Children may have other owners and outlive this node; their bare parent pointer must not be
// followed after it is gone.
Node::~Node() {
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void Node::changed() {
    // m_revision tells that this node itself changed, m_subtreeRevision that something at or below
    // it did.
    markSubtree(m_revision = nextRevision());
}

void Node::markSubtree(std::uint64_t revision) {
    // Goes all the way to the root, so the root's number covers the whole tree. The max keeps a
    // newer number from being lowered.
    for (Node* n = this; n; n = n->m_parent)
        n->m_subtreeRevision = std::max(n->m_subtreeRevision, revision);
}

// Setters leave the revision alone when nothing changes: the coordinator sets every container's
// pose on every update, and consumers must not walk 20,000 unchanged objects again.
void Node::setName(std::string name) {
    if (name == m_name) return;
    m_name = std::move(name);
    changed();
}

void Node::setPosition(const glm::vec3& p) {
    if (!finite(p) || p == m_position) return;
    m_position = p;
    changed();
}

void Node::setEulerAngles(const glm::vec3& angles) {
    if (!finite(angles) || angles == m_euler) return;
    m_euler = angles;
    // The rightmost factor acts first: z, then y, then x. eulerOf takes apart this very product,
    // so a new order here needs a new one there.
    m_orientation = glm::angleAxis(angles.x, glm::vec3(1, 0, 0)) *
                    glm::angleAxis(angles.y, glm::vec3(0, 1, 0)) *
                    glm::angleAxis(angles.z, glm::vec3(0, 0, 1));
    changed();
}

void Node::setOrientation(const glm::quat& q) {
    const float length = glm::length(q);
    // A quaternion of almost no length gives no direction to normalise and is ignored, leaving the
    // old orientation.
    if (!finite(q) || !(length > 1e-12f)) return;
    const glm::quat unit = q / length;
    if (unit == m_orientation) return;
    m_orientation = unit;
    // Keeps the angles in step with the quaternion, since setEulerAngles compares against them to
    // decide whether there is anything to do.
    m_euler = eulerOf(unit);
    changed();
}

// Replaces the orientation with the shortest turn that takes `from` to `to`; the present
// orientation plays no part. Only the directions count, not the lengths.
void Node::orient(const glm::vec3& from, const glm::vec3& to) {
    if (!finite(from) || !finite(to)) return;
    const float lf = glm::length(from), lt = glm::length(to);
    if (!(lf > 1e-12f) || !(lt > 1e-12f)) return;
    // The angle from both its sine and cosine: for nearly opposite directions 1 + cos alone
    // loses the turn to rounding.
    const glm::dvec3 a = glm::dvec3(from) / double(lf), b = glm::dvec3(to) / double(lt);
    const glm::dvec3 c = glm::cross(a, b);
    const double sine = glm::length(c), cosine = glm::dot(a, b);
    // Parallel directions have a vanishing cross product, which gives no axis to turn about.
    if (sine < 1e-12) {
        if (cosine > 0) {
            setOrientation(glm::quat(1, 0, 0, 0));
            return;
        }
        // Opposite: half a turn about any axis across `from`.
        glm::dvec3 axis = glm::cross(a, glm::dvec3(1, 0, 0));
        // When `from` itself runs along x the first cross product is zero, so y serves instead.
        if (glm::length(axis) < 1e-3) axis = glm::cross(a, glm::dvec3(0, 1, 0));
        axis = glm::normalize(axis);
        // Half a turn has w = cos(90°) = 0 and the axis as its vector part.
        setOrientation(glm::quat(0, float(axis.x), float(axis.y), float(axis.z)));
        return;
    }
    // From y to x the cross product is -z with sine 1 and cosine 0: a quarter turn about -z.
    setOrientation(glm::quat(glm::angleAxis(std::atan2(sine, cosine), c / sine)));
}

void Node::setScale(const glm::vec3& s) {
    if (!finite(s) || s == m_scale) return;
    m_scale = s;
    changed();
}

void Node::setOpacity(float opacity) {
    if (!std::isfinite(opacity)) return;
    // Clamped before the comparison, so passing 1.7 to a fully opaque node is no change.
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    changed();
}

void Node::setCategoryMask(unsigned mask) {
    if (mask == m_categoryMask) return;
    m_categoryMask = mask;
    changed();
}

void Node::setCastsShadow(bool on) {
    if (on == m_castsShadow) return;
    m_castsShadow = on;
    changed();
}

void Node::setRenderingOrder(int order) {
    if (order == m_renderingOrder) return;
    m_renderingOrder = order;
    changed();
}

void Node::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    changed();
}

void Node::setGeometry(GeometryPtr geometry) {
    // Compares pointers only, as do the light, camera and instance setters: an edit inside the
    // shared object goes unseen here and needs touch().
    if (geometry == m_geometry) return;
    m_geometry = std::move(geometry);
    changed();
}

void Node::setLight(std::shared_ptr<Light> light) {
    if (light == m_light) return;
    m_light = std::move(light);
    changed();
}

void Node::setCamera(std::shared_ptr<Camera> camera) {
    if (camera == m_camera) return;
    m_camera = std::move(camera);
    changed();
}

void Node::setInstances(InstanceSetPtr instances) {
    if (instances == m_instances) return;
    m_instances = std::move(instances);
    changed();
}

// For changes the setters cannot see, such as new values in a light or camera the node already
// holds.
void Node::touch() {
    changed();
}

// A structure change raises the revision of the parent (its list of children changed) and of the
// child (its parent changed), so a consumer looking at either knows to look again.
void Node::addChild(NodePtr child) {
    if (!child) return;
    // Starts at this node, so adding a node to itself is refused along with adding one of its
    // ancestors.
    for (const Node* n = this; n; n = n->m_parent)
        if (n == child.get()) return; // would make a cycle
    // The `child` argument keeps the node alive while its old parent lets go. A child added again
    // to the same parent moves to the end of the list.
    child->removeFromParent();
    child->m_parent = this;
    m_children.push_back(std::move(child));
    // Comes after the parent link is set, so the child's new number climbs through its new
    // ancestors.
    m_children.back()->changed();
    changed();
}

void Node::removeFromParent() {
    Node* parent = m_parent;
    if (!parent) return;
    auto& siblings = parent->m_children;
    // Searched from the back: children added last are the ones most often taken away again.
    for (auto it = siblings.end(); it != siblings.begin();) {
        --it;
        if (it->get() == this) {
            NodePtr keep = std::move(*it); // this node may have no other owner
            siblings.erase(it);
            // Cut before changed(), so the node's number stays in its own branch; the old parent
            // takes its own number next.
            m_parent = nullptr;
            changed();
            parent->changed();
            return;
        }
    }
    m_parent = nullptr;
}

void Node::removeAllChildren() {
    if (m_children.empty()) return;
    // The local list keeps the children alive until their parent links are cut, after which those
    // without another owner are destroyed.
    std::vector<NodePtr> children = std::move(m_children);
    m_children.clear();
    for (auto& child : children) {
        child->m_parent = nullptr;
        child->changed();
    }
    changed();
}

// Copies the nodes deeply but shares geometry, light, camera and instances with the original, so
// an edit inside one of those shows in both. The copy has no parent.
NodePtr Node::clone() const {
    auto copy = std::make_shared<Node>(m_name);
    copy->m_position = m_position;
    copy->m_euler = m_euler;
    copy->m_orientation = m_orientation;
    copy->m_scale = m_scale;
    copy->m_opacity = m_opacity;
    copy->m_categoryMask = m_categoryMask;
    copy->m_castsShadow = m_castsShadow;
    copy->m_hidden = m_hidden;
    copy->m_renderingOrder = m_renderingOrder;
    copy->m_geometry = m_geometry;
    copy->m_light = m_light;
    copy->m_camera = m_camera;
    copy->m_instances = m_instances;
    copy->m_children.reserve(m_children.size());
    for (const auto& child : m_children) {
        auto c = child->clone();
        c->m_parent = copy.get();
        copy->m_children.push_back(std::move(c));
    }
    // Taken after the children were cloned, so it is higher than their numbers and can stand for
    // the whole branch.
    copy->m_revision = nextRevision();
    copy->m_subtreeRevision = copy->m_revision;
    return copy;
}

// By index and holding each child, so that `f` may change the tree without breaking the walk.
void Node::visit(const std::function<void(Node&)>& f) {
    f(*this);
    // The size is read afresh each round, so children that `f` appends are visited too.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        NodePtr child = m_children[i];
        child->visit(f);
    }
}

void Node::visit(const std::function<void(const Node&)>& f) const {
    f(*this);
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        NodePtr child = m_children[i];
        // The const view picks this overload again; a plain *child would be a non-const Node.
        std::as_const(*child).visit(f);
    }
}

Node* Node::find(std::string_view name) {
    // Depth first with the node itself before its children, so among equal names the first in that
    // order wins.
    if (m_name == name) return this;
    for (const auto& child : m_children)
        if (Node* found = child->find(name)) return found;
    return nullptr;
}

std::vector<Node*> Node::findAll(const std::function<bool(const Node&)>& match) {
    std::vector<Node*> result;
    visit([&](Node& n) {
        if (match(n)) result.push_back(&n);
    });
    return result;
}

std::vector<Node*> Node::findWithPrefix(std::string_view prefix) {
    return findAll([prefix](const Node& n) { return n.name().starts_with(prefix); });
}

glm::mat4 Node::localTransform() const {
    glm::mat4 m = glm::mat4_cast(m_orientation);
    // Scaling the columns equals multiplying by the scale on the right: points are scaled along
    // the node's own axes, then turned, then moved.
    m[0] *= m_scale.x;
    m[1] *= m_scale.y;
    m[2] *= m_scale.z;
    m[3] = glm::vec4(m_position, 1);
    return m;
}

glm::mat4 Node::worldTransform() const {
    // Worked out anew on each call by climbing to the root; loops over many nodes do better to
    // pass the parent's matrix down, as hitInstances does.
    glm::mat4 m = localTransform();
    for (const Node* n = m_parent; n; n = n->m_parent)
        m = n->localTransform() * m;
    return m;
}

glm::vec3 Node::convertToWorld(const glm::vec3& local) const {
    return glm::vec3(worldTransform() * glm::vec4(local, 1));
}

// A node scaled to nothing along some axis has no inverse; its points come back as its origin.
glm::vec3 Node::convertFromWorld(const glm::vec3& world) const {
    const glm::mat4 m = worldTransform();
    // A uniform scale of 1e-10 gives a determinant near 1e-30, about the limit.
    if (!(std::abs(glm::determinant(glm::mat3(m))) > 1e-30f)) return glm::vec3(0);
    const glm::vec3 local = glm::vec3(glm::inverse(m) * glm::vec4(world, 1));
    return finite(local) ? local : glm::vec3(0);
}

// Opacities multiply down the tree: 0.5 inside 0.5 shows as 0.25.
float Node::worldOpacity() const {
    float opacity = m_opacity;
    for (const Node* n = m_parent; n; n = n->m_parent)
        opacity *= n->m_opacity;
    return opacity;
}

// --- Scene --------------------------------------------------------------------------------------

Scene::Scene()
    : m_root(Node::make()), m_revision(nextRevision()), m_hitIndex(std::make_unique<HitIndex>(*m_root)) {}

// Defined here, where hit_index.h has made HitIndex a complete type that a unique_ptr can delete.
// The index was built on the root node, which lives on the heap and keeps its address when the
// scene is moved.
Scene::~Scene() = default;
Scene::Scene(Scene&&) noexcept = default;
Scene& Scene::operator=(Scene&&) noexcept = default;

void Scene::setBackground(const Color& c) {
    if (c == m_background) return;
    m_background = c;
    // Background and environment raise the scene's own revision, not the root node's, so a
    // consumer has to watch both.
    m_revision = nextRevision();
}

void Scene::setEnvironment(std::optional<std::filesystem::path> image, double intensity) {
    // Besides being unusable, NaN would defeat the comparison below and count as a change each
    // time.
    if (!std::isfinite(intensity)) intensity = 0;
    if (image == m_environment && intensity == m_environmentIntensity) return;
    m_environment = std::move(image);
    m_environmentIntensity = intensity;
    m_revision = nextRevision();
}

namespace {

struct ViewProjection {
    glm::dmat4 matrix;
    // The size after clean-up, so project and unproject scale by the same numbers the matrix was
    // made with.
    glm::dvec2 viewport;
};

ViewProjection viewProjection(const Node& cameraNode, const glm::vec2& viewport) {
    glm::dvec2 size(viewport);
    // A viewport not laid out yet can be 0 wide; one pixel keeps the aspect and the later
    // divisions finite.
    if (!(size.x >= 1) || !std::isfinite(size.x)) size.x = 1;
    if (!(size.y >= 1) || !std::isfinite(size.y)) size.y = 1;
    const Camera camera = cameraNode.camera() ? *cameraNode.camera() : Camera{};
    const glm::dmat4 projection(camera.projection(size.x / size.y));
    glm::dmat4 view = glm::inverse(glm::dmat4(cameraNode.worldTransform()));
    // A camera node scaled to nothing has no inverse; one non-finite entry is enough to fall back
    // to the identity view.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(view[c][r])) view = glm::dmat4(1);
    return {projection * view, size};
}

} // namespace

glm::vec3 Scene::project(const Node& cameraNode, const glm::vec2& viewport, const glm::vec3& world) {
    const auto vp = viewProjection(cameraNode, viewport);
    glm::dvec4 clip = vp.matrix * glm::dvec4(glm::dvec3(world), 1);
    // In perspective w is 0 for points on the camera's own plane. A tiny value of the same sign
    // avoids the division by zero.
    if (std::abs(clip.w) < 1e-300) clip.w = clip.w < 0 ? -1e-300 : 1e-300;
    const glm::dvec3 ndc = glm::dvec3(clip) / clip.w;
    // Screen y runs down while clip y runs up, hence 1 - y. At 1440 x 920 a point in the middle of
    // the near plane gives (720, 460, 0); depth 1 is the far plane.
    return glm::vec3((ndc.x + 1) / 2 * vp.viewport.x, (1 - ndc.y) / 2 * vp.viewport.y, (ndc.z + 1) / 2);
}

glm::vec3 Scene::unproject(const Node& cameraNode, const glm::vec2& viewport, const glm::vec3& screen) {
    const auto vp = viewProjection(cameraNode, viewport);
    // Exactly undoes the last step of project; a change to one mapping needs the same change in
    // the other.
    const glm::dvec4 ndc(2.0 * screen.x / vp.viewport.x - 1, 1 - 2.0 * screen.y / vp.viewport.y,
                         2.0 * screen.z - 1, 1);
    glm::dvec4 world = glm::inverse(vp.matrix) * ndc;
    if (std::abs(world.w) < 1e-300) world.w = world.w < 0 ? -1e-300 : 1e-300;
    return glm::vec3(glm::dvec3(world) / world.w);
}

// The ray starts on the camera's own plane (the eye, in perspective), so hit distances are
// measured from the camera.
std::pair<glm::vec3, glm::vec3> Scene::ray(const Node& cameraNode, const glm::vec2& viewport,
                                           const glm::vec2& point) {
    // Depths 0 and 1 give the points on the near and far planes under the same pixel.
    const glm::vec3 a = unproject(cameraNode, viewport, {point, 0});
    const glm::vec3 b = unproject(cameraNode, viewport, {point, 1});
    glm::vec3 direction = b - a;
    const float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length)) return {cameraNode.worldPosition(), glm::vec3(0, 0, -1)};
    direction /= length;
    // Back from the near plane along the ray to the plane through the camera.
    const glm::mat4 camera = cameraNode.worldTransform();
    // A camera looks along its own -z. Any scale in this vector cancels in the quotient below.
    const glm::vec3 forward = -glm::vec3(camera[2]);
    const float along = glm::dot(direction, forward);
    glm::vec3 origin = a;
    // A ray straight ahead with the near plane at 0.05 has along = 1 and moves back 0.05, onto the
    // eye. A ray lying in the camera's plane cannot reach it and keeps its near point.
    if (std::abs(along) > 1e-12f)
        origin = a - direction * (glm::dot(a - glm::vec3(camera[3]), forward) / along);
    if (!finite(origin)) origin = a;
    return {origin, direction};
}

std::vector<HitResult> Scene::hitTest(const Node& cameraNode, const glm::vec2& viewport,
                                      const glm::vec2& point, unsigned categoryMask) {
    const auto [origin, direction] = ray(cameraNode, viewport, point);
    return hitTest(origin, direction, categoryMask);
}

namespace {

// The geometry nodes of a placed model with their frames relative to a placement.
void modelParts(const Node& node, const glm::mat4& frame,
                std::vector<std::pair<const Node*, glm::mat4>>& out) {
    // Hiding a node drops its whole branch, as the walk does not go below it.
    if (node.hidden()) return;
    const glm::mat4 m = frame * node.localTransform();
    if (node.geometry()) out.emplace_back(&node, m);
    for (const NodePtr& child : node.children())
        modelParts(*child, m, out);
}

// Every placement of every visible instance set the ray meets. The sets are few (one per model
// and cell), so they are found by walking the tree; their placements are tested one by one
// against the model's box first.
void hitInstances(Node& node, const glm::mat4& parentWorld, const Ray& ray, unsigned mask,
                  std::vector<HitResult>& out) {
    if (node.hidden()) return;
    const glm::mat4 world = parentWorld * node.localTransform();
    const InstanceSetPtr& set = node.instances();
    // The children below a set are its model, drawn once per placement and not where they stand,
    // so the walk ends here and does not test them as plain nodes.
    if (!set) {
        for (const NodePtr& child : node.children())
            hitInstances(*child, world, ray, mask, out);
        return;
    }
    std::vector<std::pair<const Node*, glm::mat4>> parts;
    // Begins from the identity, so the frames are relative to one placement and are worked out
    // once for the whole set.
    for (const NodePtr& child : node.children())
        modelParts(*child, glm::mat4(1), parts);
    // The mask is checked on the model's parts, not on the set's node. Parts flattened to nothing
    // go too, because their frames are inverted below.
    std::erase_if(parts, [&](const auto& part) {
        const Node& n = *part.first;
        const MeshData* mesh = n.geometry()->mesh().get();
        return !(n.categoryMask() & mask) || !mesh || mesh->primitive != MeshData::Primitive::Triangles ||
               mesh->indices.size() < 3 || std::abs(glm::determinant(glm::mat3(part.second))) < 1e-24f;
    });
    if (parts.empty()) return;
    // The model's box in a placement's frame.
    BoundingBox model;
    // The bits of `corner` choose max or min for x, y and z: 5 is max x, min y, max z. The box
    // around the moved corners may be larger than the model but not smaller, so it loses no hits.
    for (const auto& [n, frame] : parts) {
        const MeshData& mesh = *n->geometry()->mesh();
        for (int corner = 0; corner < 8; ++corner)
            model.expand(glm::vec3(frame * glm::vec4(corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                                                     corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                                                     corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z, 1)));
    }
    const glm::mat4 toSet = glm::inverse(world);
    const glm::vec3 origin(toSet * glm::vec4(ray.origin, 1));
    // The 0 keeps translation out of a direction. It must not be normalised here, or distances
    // would no longer be in world units.
    const glm::vec3 direction(toSet * glm::vec4(ray.direction, 0));
    for (std::size_t i = 0; i < set->count(); ++i) {
        const glm::vec4& p = set->poses[i];
        // Into the placement's frame: back by its place, back by its turn.
        const float c = std::cos(p.w), s = std::sin(p.w);
        // The transpose of the turn in InstanceSet::transformOf, which is its inverse.
        auto unturn = [&](const glm::vec3& v) {
            return glm::vec3(c * v.x - s * v.z, v.y, s * v.x + c * v.z);
        };
        const glm::vec3 o = unturn(origin - glm::vec3(p)), d = unturn(direction);
        float entry;
        if (!Ray(o, d).enters(model, std::numeric_limits<float>::infinity(), entry)) continue;
        std::optional<float> nearest;
        const Node* hit = nullptr;
        for (const auto& [n, frame] : parts) {
            const glm::mat4 toLocal = glm::inverse(frame);
            // The local direction is the world's unit direction mapped, so t is in world metres.
            if (auto t = n->geometry()->mesh()->intersect(glm::vec3(toLocal * glm::vec4(o, 1)),
                                                          glm::vec3(toLocal * glm::vec4(d, 0)));
                t && (!nearest || *t < *nearest)) {
                nearest = t;
                hit = n;
            }
        }
        // One hit per placement, at its nearest part. The part's node is shared by all placements,
        // so the set's node and the index i tell which one was met.
        if (nearest)
            out.push_back(
                {const_cast<Node*>(hit), ray.origin + ray.direction * *nearest, *nearest, &node, i});
    }
}

} // namespace

std::vector<HitResult> Scene::hitTest(const glm::vec3& origin, const glm::vec3& direction,
                                      unsigned categoryMask) {
    std::vector<HitResult> hits = m_hitIndex->hitTest(origin, direction, categoryMask);
    const float length = glm::length(direction);
    // With an empty mask or an unusable ray there is nothing to add, so the index's answer is
    // returned as it came.
    if (categoryMask == 0 || !(length > 0) || !std::isfinite(length) || !finite(origin)) return hits;
    const std::size_t indexed = hits.size();
    // The unit direction makes the ray parameter a distance, which the sort below compares with
    // the index's distances.
    hitInstances(*m_root, glm::mat4(1), Ray(origin, direction / length), categoryMask, hits);
    // Sorting is needed only once instance hits were appended. Being stable, it leaves the index's
    // hits ahead of instance hits at equal distance.
    if (hits.size() > indexed)
        std::stable_sort(hits.begin(), hits.end(),
                         [](const HitResult& a, const HitResult& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace kovela::scene
