#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// One material of an own model: metallic-roughness with an optional embedded picture.
struct ModelMaterial {
    std::array<float, 4> baseColor{1, 1, 1, 1};
    float metallic = 0;
    float roughness = 1;
    std::string image;     // PNG or JPEG bytes; empty: none
    std::string imageMime; // "image/png" or "image/jpeg"
    friend bool operator==(const ModelMaterial&, const ModelMaterial&) = default;
};

// One triangle list with one material. The work indices pick a simplified copy from the same
// vertices, so the work quality costs only an index list.
struct ModelPart {
    std::vector<float> positions; // x y z per vertex
    std::vector<float> normals;   // x y z per vertex, or empty
    std::vector<float> texcoords; // u v per vertex, or empty
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> workIndices;
    int material = -1; // index into ConvertedModel::materials, -1: none
    std::size_t vertexCount() const { return positions.size() / 3; }
    friend bool operator==(const ModelPart&, const ModelPart&) = default;
};

struct ModelBounds {
    std::array<float, 3> min{0, 0, 0};
    std::array<float, 3> max{0, 0, 0};
    std::array<float, 3> size() const { return {max[0] - min[0], max[1] - min[1], max[2] - min[2]}; }
};

// An own model in our format: a .glb whose mesh 0 ("detail") holds the parts and mesh 1
// ("work") the simplified copy, sharing the vertex data; y up, in the units of the source file.
struct ConvertedModel {
    std::vector<ModelPart> parts;
    std::vector<ModelMaterial> materials;

    std::size_t triangleCount() const;
    std::size_t workTriangleCount() const;
    // Over every vertex of every part; zero for a model without vertices.
    ModelBounds bounds() const;
    friend bool operator==(const ConvertedModel&, const ConvertedModel&) = default;
};

namespace ModelLimits {
// A source file larger than this is refused before anything reads it.
inline constexpr std::uint64_t sourceBytes = std::uint64_t(1) << 30;
// Our own files: the window reads them in-process, so they get a tighter bound.
inline constexpr std::uint64_t convertedBytes = std::uint64_t(768) << 20;
inline constexpr std::size_t triangles = 10'000'000;
inline constexpr std::size_t vertices = 30'000'000;
inline constexpr std::size_t workTriangles = 20'000;
inline constexpr std::size_t imageBytes = std::size_t(64) << 20;
} // namespace ModelLimits

namespace ConvertedModels {

// The .glb bytes of `model`.
std::string write(const ConvertedModel& model);
// Reads our .glb strictly: one embedded buffer, triangle lists only, every index in range, every
// number finite, nothing outside the file; throws PlanError with a German message otherwise.
ConvertedModel read(std::string_view glb);

} // namespace ConvertedModels
} // namespace kovela::core
