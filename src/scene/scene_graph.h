#pragma once

#include "scene/color.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kovela::scene {

class Node;
class Material;
class Geometry;
using NodePtr = std::shared_ptr<Node>;
using MaterialPtr = std::shared_ptr<Material>;
using GeometryPtr = std::shared_ptr<Geometry>;

// A number from one process-wide counter: every change anywhere gets a larger one, so a renderer
// or an index that remembers the last number it saw knows exactly what changed since.
std::uint64_t nextRevision();
// The number the last change got.
std::uint64_t currentRevision();

// --- Images -------------------------------------------------------------------------------------

// Pixels in memory: 8-bit RGBA rows top to bottom, or 32-bit float RGB for high dynamic range.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba8; // width × height × 4, when not hdr
    std::vector<float> rgb32f;       // width × height × 3, when hdr
    bool hdr = false;

    // Decodes a PNG (or any 8-bit format stb reads) or a Radiance .hdr file; none when the file is
    // missing, not an image, or larger than `maxPixels`.
    static std::shared_ptr<const Image> load(const std::filesystem::path& file,
                                             std::int64_t maxPixels = 8192LL * 8192LL);
    // As load, from PNG or JPEG bytes in memory (pictures inside a model file).
    static std::shared_ptr<const Image> decode(std::string_view bytes,
                                               std::int64_t maxPixels = 4096LL * 4096LL);
};
using ImagePtr = std::shared_ptr<const Image>;

// --- Materials ----------------------------------------------------------------------------------

enum class LightingModel { Constant, Blinn, PhysicallyBased };
enum class TransparencyMode { Single, DualLayer };
enum class CullMode { Back, Front };
enum class BlendMode { Alpha, Add, Premultiplied, Replace };
enum class Filter { None, Nearest, Linear };
enum class Wrap { Clamp, Repeat };

struct Sampling {
    Wrap wrapS = Wrap::Clamp;
    Wrap wrapT = Wrap::Clamp;
    Filter magnification = Filter::Linear;
    Filter minification = Filter::Linear;
    Filter mip = Filter::None;
    float maxAnisotropy = 1;
    friend bool operator==(const Sampling&, const Sampling&) = default;
};

// One channel of a material: nothing, a colour, a number or an image, with its intensity, the
// scale of its texture coordinates and how it is sampled.
struct MaterialProperty {
    std::variant<std::monostate, Color, double, ImagePtr> contents;
    double intensity = 1;
    glm::vec3 scale{1, 1, 1};
    Sampling sampling;

    bool isColor() const { return std::holds_alternative<Color>(contents); }
    bool isNumber() const { return std::holds_alternative<double>(contents); }
    bool isImage() const { return std::holds_alternative<ImagePtr>(contents); }
    const Color* color() const { return std::get_if<Color>(&contents); }
    const double* number() const { return std::get_if<double>(&contents); }
    ImagePtr image() const { return isImage() ? std::get<ImagePtr>(contents) : nullptr; }
};

using ShaderValue = std::variant<float, glm::vec3>;

// Every field of a material; change them through Material::edit().
struct MaterialData {
    std::string name;
    LightingModel lightingModel = LightingModel::Blinn;
    MaterialProperty diffuse{Color::white()};
    MaterialProperty multiply{Color::white()};
    MaterialProperty normal;
    MaterialProperty roughness{0.5};
    MaterialProperty metalness{0.0};
    MaterialProperty emission{Color::black()};
    double transparency = 1; // 1 is opaque
    TransparencyMode transparencyMode = TransparencyMode::Single;
    bool doubleSided = false;
    CullMode cullMode = CullMode::Back;
    bool writesDepth = true;
    bool readsDepth = true;
    BlendMode blendMode = BlendMode::Alpha;
    double fresnelExponent = 0;
    // A custom shader program by name (the renderer knows the source), and its named parameters.
    std::string shaderProgram;
    std::map<std::string, ShaderValue, std::less<>> shaderParameters;
};

// Surface properties of a geometry. Every edit raises the revision.
class Material {
public:
    Material() : m_revision(nextRevision()) {}
    explicit Material(MaterialData data) : m_data(std::move(data)), m_revision(nextRevision()) {}
    static MaterialPtr make(MaterialData data = {}) { return std::make_shared<Material>(std::move(data)); }
    MaterialPtr copy() const { return make(m_data); }

    const MaterialData& data() const { return m_data; }
    const MaterialData* operator->() const { return &m_data; }
    // Mutable access; counts as a change.
    MaterialData& edit() {
        m_revision = nextRevision();
        return m_data;
    }
    std::uint64_t revision() const { return m_revision; }
    // Opaque and depth-writing: drawn in the opaque pass.
    bool isTransparent() const;

private:
    MaterialData m_data;
    std::uint64_t m_revision;
};

// --- Geometry -----------------------------------------------------------------------------------

// Tessellated vertex data, shared by every geometry of the same kind and parameters.
struct MeshData {
    enum class Primitive { Triangles, Lines };
    Primitive primitive = Primitive::Triangles;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // one per position (empty for lines)
    std::vector<glm::vec2> texcoords; // one per position (empty for lines)
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    // Alpha mask of a text label, sampled with the texture coordinates.
    ImagePtr mask;
    // Identity for the renderer's buffer cache.
    std::uint64_t id = nextRevision();

    void computeBounds();
    // The nearest triangle (or, for lines, none) that the ray hits, as a distance along the ray
    // in the mesh frame; none when it misses.
    std::optional<float> intersect(const glm::vec3& origin, const glm::vec3& direction) const;

private:
    // Built on first intersection: a bounding-volume hierarchy over the triangles.
    struct BVH;
    mutable std::shared_ptr<const BVH> m_bvh;
};
using MeshPtr = std::shared_ptr<const MeshData>;

struct BoxShape {
    float width = 1, height = 1, length = 1, chamferRadius = 0;
    int chamferSegments = 1;
    auto operator<=>(const BoxShape&) const = default;
};
struct CylinderShape {
    float radius = 0.5f, height = 1;
    int radialSegments = 48;
    auto operator<=>(const CylinderShape&) const = default;
};
struct ConeShape {
    float topRadius = 0, bottomRadius = 0.5f, height = 1;
    int radialSegments = 48;
    auto operator<=>(const ConeShape&) const = default;
};
struct SphereShape {
    float radius = 0.5f;
    int segments = 24;
    auto operator<=>(const SphereShape&) const = default;
};
struct TorusShape {
    float ringRadius = 0.5f, pipeRadius = 0.25f;
    int ringSegments = 48, pipeSegments = 24;
    auto operator<=>(const TorusShape&) const = default;
};
// A closed 2-D contour in its x–y plane, extruded along z by `depth` (centred).
struct ExtrudedShape {
    std::vector<glm::vec2> contour;
    float depth = 0;
    auto operator<=>(const ExtrudedShape&) const = default;
};
// A text laid in the x–y plane, one unit of font size high; drawn flat when extrusion is 0.
struct TextShape {
    std::string text;
    float fontSize = 1;
    float extrusion = 0;
    float flatness = 0.5f;
    bool semibold = false;
    auto operator<=>(const TextShape&) const = default;
};
// Given vertex data: a triangle mesh or a line list.
struct MeshShape {
    MeshPtr mesh;
    auto operator<=>(const MeshShape&) const = default;
};

using GeometryShape = std::variant<BoxShape, CylinderShape, ConeShape, SphereShape, TorusShape, ExtrudedShape,
                                   TextShape, MeshShape>;

// A shape with its ordered materials. The vertex data is tessellated once per shape and shared.
class Geometry {
public:
    explicit Geometry(GeometryShape shape, std::vector<MaterialPtr> materials = {});
    static GeometryPtr make(GeometryShape shape, MaterialPtr material) {
        return std::make_shared<Geometry>(std::move(shape), std::vector<MaterialPtr>{std::move(material)});
    }
    // A geometry with the same shape and vertex data and the same material objects.
    GeometryPtr copy() const { return std::make_shared<Geometry>(*this); }

    const GeometryShape& shape() const { return m_shape; }
    const MeshPtr& mesh() const { return m_mesh; }
    const std::vector<MaterialPtr>& materials() const { return m_materials; }
    void setMaterials(std::vector<MaterialPtr> materials);
    // The first material; geometries always have at least one.
    const MaterialPtr& material() const { return m_materials.front(); }
    std::uint64_t revision() const { return m_revision; }

private:
    GeometryShape m_shape;
    MeshPtr m_mesh;
    std::vector<MaterialPtr> m_materials;
    std::uint64_t m_revision;
};

// The vertex data of a shape, from a cache that keeps it while anything uses it.
MeshPtr tessellate(const GeometryShape& shape);

// --- Lights and camera --------------------------------------------------------------------------

enum class LightKind { Ambient, Omni, Spot, Directional, Area };

// A light shines along its node's local −z.
struct Light {
    LightKind kind = LightKind::Omni;
    Color color = Color::white();
    double intensity = 1000; // 1000 is a bright bulb
    double attenuationStart = 0;
    double attenuationEnd = 0; // 0: no fall-off
    double attenuationFalloffExponent = 2;
    double spotInnerAngle = 0;  // degrees, full angle
    double spotOuterAngle = 45; // degrees, full angle
    bool castsShadow = false;
    int shadowMapSize = 1024;
    double shadowRadius = 3;
    int shadowSampleCount = 1;
    double shadowBias = 0.002;
    Color shadowColor{0, 0, 0, 0.5};
    bool deferredShadows = false;
    double orthographicScale = 1;
    double shadowFar = 100;
    glm::vec2 areaExtents{1, 1};
};

struct Camera {
    bool orthographic = false;
    double fieldOfView = 45; // vertical, degrees
    double near = 0.05;
    double far = 5000;
    double orthographicScale = 1; // half the visible height
    // Render settings.
    bool wantsHDR = false;
    bool exposureAdaptation = false;
    double exposureOffset = 0;
    double bloomIntensity = 0;
    double bloomThreshold = 1;
    double ambientOcclusionIntensity = 0;
    double ambientOcclusionRadius = 0.15;
    double ambientOcclusionBias = 0.015;
    int multisampling = 4; // samples per pixel asked for
    bool temporalAntialiasing = false;
    bool jitter = false;

    glm::mat4 projection(double aspect) const;
};

// --- Nodes --------------------------------------------------------------------------------------

enum : unsigned { ObjectCategory = 1, AuxiliaryCategory = 2 };

// Many placements of one model: the children of the node that holds it are the model, drawn and
// hit once per placement, so equal objects share its geometry and materials instead of each
// holding a copy. Immutable once it hangs in a scene.
struct InstanceSet {
    // Per placement: x, y, z in the holding node's frame and the turn about y in radians.
    std::vector<glm::vec4> poses;
    // The placed objects' identifiers end to end; the i-th ends at idEnds[i].
    std::string idText;
    std::vector<std::uint32_t> idEnds;
    // The far level of detail, drawn instead of the model where a placement covers fewer pixels
    // than the renderer's threshold: a geometry in the frame `farFrame` (relative to a placement).
    GeometryPtr far;
    glm::mat4 farFrame{1};
    // The model's largest extent in metres, for the pixels it covers.
    float size = 1;

    void add(const glm::vec4& pose, std::string_view id);
    std::size_t count() const { return poses.size(); }
    std::string_view id(std::size_t i) const;
    // The placement's frame in the holding node's frame.
    glm::mat4 transform(std::size_t i) const { return transformOf(poses[i]); }
    // The frame a pose gives: the turn about y, then the place (the shaders do the same).
    static glm::mat4 transformOf(const glm::vec4& pose);
};
using InstanceSetPtr = std::shared_ptr<const InstanceSet>;

// One node of the scene tree. Every change raises its revision and marks its ancestors, so that a
// consumer can walk down only into subtrees changed since it last looked.
class Node : public std::enable_shared_from_this<Node> {
public:
    Node() : m_revision(nextRevision()), m_subtreeRevision(m_revision) {}
    explicit Node(std::string name) : Node() { m_name = std::move(name); }
    static NodePtr make(std::string name = {}) { return std::make_shared<Node>(std::move(name)); }
    static NodePtr make(GeometryPtr geometry, std::string name = {});
    ~Node();

    const std::string& name() const { return m_name; }
    void setName(std::string name);

    const glm::vec3& position() const { return m_position; }
    void setPosition(const glm::vec3& p);
    // Radians, applied z first, then y, then x.
    const glm::vec3& eulerAngles() const { return m_euler; }
    void setEulerAngles(const glm::vec3& angles);
    const glm::quat& orientation() const { return m_orientation; }
    void setOrientation(const glm::quat& q);
    // The shortest rotation taking unit vector `from` onto `to`.
    void orient(const glm::vec3& from, const glm::vec3& to);
    const glm::vec3& scale() const { return m_scale; }
    void setScale(const glm::vec3& s);
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    unsigned categoryMask() const { return m_categoryMask; }
    void setCategoryMask(unsigned mask);
    bool castsShadow() const { return m_castsShadow; }
    void setCastsShadow(bool on);
    int renderingOrder() const { return m_renderingOrder; }
    void setRenderingOrder(int order);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

    const GeometryPtr& geometry() const { return m_geometry; }
    void setGeometry(GeometryPtr geometry);
    const std::shared_ptr<Light>& light() const { return m_light; }
    void setLight(std::shared_ptr<Light> light);
    const std::shared_ptr<Camera>& camera() const { return m_camera; }
    void setCamera(std::shared_ptr<Camera> camera);
    // Placements of the subtree below this node; none: the subtree is drawn once, as it is.
    const InstanceSetPtr& instances() const { return m_instances; }
    void setInstances(InstanceSetPtr instances);
    // Call after changing the light or camera in place.
    void touch();

    // --- Tree ---------------------------------------------------------------------------------
    Node* parent() const { return m_parent; }
    const std::vector<NodePtr>& children() const { return m_children; }
    void addChild(NodePtr child);
    void removeFromParent();
    void removeAllChildren();
    // A copy of the subtree: geometry, lights and cameras shared.
    NodePtr clone() const;
    // This node and every descendant, depth first, parents before children.
    void visit(const std::function<void(Node&)>& f);
    void visit(const std::function<void(const Node&)>& f) const;
    // The first node of the subtree (this one included) with the name, depth first.
    Node* find(std::string_view name);
    std::vector<Node*> findAll(const std::function<bool(const Node&)>& match);
    std::vector<Node*> findWithPrefix(std::string_view prefix);

    // --- Transforms ---------------------------------------------------------------------------
    glm::mat4 localTransform() const;
    glm::mat4 worldTransform() const;
    glm::vec3 worldPosition() const { return glm::vec3(worldTransform()[3]); }
    glm::vec3 convertToWorld(const glm::vec3& local) const;
    glm::vec3 convertFromWorld(const glm::vec3& world) const;
    // Opacity of this node times every ancestor's.
    float worldOpacity() const;

    std::uint64_t revision() const { return m_revision; }
    // The largest revision of this node and every descendant, including removals below it.
    std::uint64_t subtreeRevision() const { return m_subtreeRevision; }

private:
    void changed();
    void markSubtree(std::uint64_t revision);

    std::string m_name;
    glm::vec3 m_position{0};
    glm::vec3 m_euler{0};
    glm::quat m_orientation{1, 0, 0, 0};
    glm::vec3 m_scale{1};
    float m_opacity = 1;
    unsigned m_categoryMask = 1;
    bool m_castsShadow = true;
    bool m_hidden = false;
    int m_renderingOrder = 0;
    GeometryPtr m_geometry;
    std::shared_ptr<Light> m_light;
    std::shared_ptr<Camera> m_camera;
    InstanceSetPtr m_instances;
    Node* m_parent = nullptr;
    std::vector<NodePtr> m_children;
    std::uint64_t m_revision;
    std::uint64_t m_subtreeRevision;
};

// --- Scene --------------------------------------------------------------------------------------

struct HitResult {
    Node* node = nullptr; // the node whose geometry was hit
    glm::vec3 worldPoint{0};
    float distance = 0; // along the ray from the camera, metres
    // Below a node with an instance set: the holding node and the placement that was hit.
    Node* holder = nullptr;
    std::size_t instance = 0;
};

class HitIndex;

// A scene: its root node, background and image-based lighting, and the hit test over it.
class Scene {
public:
    Scene();
    ~Scene();
    // Moves the tree and its hit index together; the moved-from scene is only fit for assignment.
    Scene(Scene&&) noexcept;
    Scene& operator=(Scene&&) noexcept;

    const NodePtr& root() const { return m_root; }

    const Color& background() const { return m_background; }
    void setBackground(const Color& c);
    // The environment image for image-based lighting: a file, loaded by whoever draws it.
    const std::optional<std::filesystem::path>& environmentImage() const { return m_environment; }
    double environmentIntensity() const { return m_environmentIntensity; }
    void setEnvironment(std::optional<std::filesystem::path> image, double intensity);
    std::uint64_t revision() const { return m_revision; }

    // World point → (x, y pixels from the top left, depth 0…1) for the camera node and viewport.
    static glm::vec3 project(const Node& cameraNode, const glm::vec2& viewport, const glm::vec3& world);
    // (x, y pixels, depth 0…1) → world point.
    static glm::vec3 unproject(const Node& cameraNode, const glm::vec2& viewport, const glm::vec3& screen);
    // The ray through a view point: origin and unit direction in the world.
    static std::pair<glm::vec3, glm::vec3> ray(const Node& cameraNode, const glm::vec2& viewport,
                                               const glm::vec2& point);

    // Every visible geometry node of the category mask under the view point, nearest first.
    // Meshes are hit by their triangles, primitives by their tessellation.
    std::vector<HitResult> hitTest(const Node& cameraNode, const glm::vec2& viewport, const glm::vec2& point,
                                   unsigned categoryMask);
    std::vector<HitResult> hitTest(const glm::vec3& origin, const glm::vec3& direction,
                                   unsigned categoryMask);

private:
    NodePtr m_root;
    Color m_background{0.909803921568, 0.929411764706, 0.913725490196, 1};
    std::optional<std::filesystem::path> m_environment;
    double m_environmentIntensity = 0;
    std::uint64_t m_revision;
    std::unique_ptr<HitIndex> m_hitIndex;
};

} // namespace kovela::scene
