// kovela-cli model convert: any model file Assimp reads into our .glb. Runs as a child of the
// window and of "model add", so a crash or a hang of an importer ends only this process.
#include "cli/model_convert.h"

#include "core/model/model_simplify.h"
#include "core/plan_error.h"
#include "core/translation.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>

namespace kovela::cli {

namespace fs = std::filesystem;

namespace {

// Ends the conversion with a translated message that the command prints as it stands. The checks
// below need no return after it because this function does not come back.
[[noreturn]] void refuse(const std::string& message) {
    throw core::PlanError(message);
}

// True when `file` resolves (links and ".." followed) to a place below `folder`.
bool inside(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    // weakly_canonical() also accepts paths whose last parts do not exist. The comparison goes by
    // path component, so for the folder /m/a the file /m/a/t/x.png lies inside and /m/ab/x.png
    // does not. The folder must already be resolved, as just the file is resolved here.
    fs::path resolved = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) return false;
    auto [f, r] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    return f == folder.end();
}

// Assimp opens every file (a .mtl, a .bin, an included file) through this: only files inside the
// source's folder, read only.
class FolderIOSystem : public Assimp::DefaultIOSystem {
public:
    // Keeps a reference to the list, which therefore has to outlive the importer that owns this
    // object.
    FolderIOSystem(fs::path folder, std::vector<std::string>& refused)
        : m_folder(std::move(folder)), m_refused(refused) {}

    bool Exists(const char* file) const override {
        return inside(m_folder, file) && Assimp::DefaultIOSystem::Exists(file);
    }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        // A w, a or + in the mode means writing: "rb" passes, "wb" and "r+" do not. The null
        // result tells Assimp that the file could not be opened.
        if (std::string_view(mode).find_first_of("wa+") != std::string_view::npos ||
            !inside(m_folder, file)) {
            m_refused.emplace_back(file);
            return nullptr;
        }
        return Assimp::DefaultIOSystem::Open(file, mode);
    }

private:
    fs::path m_folder;
    std::vector<std::string>& m_refused;
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string readPrefix(const fs::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    // The buffer is allocated at full length before reading and then cut to what arrived: a
    // shorter file gives a shorter string, an unreadable one an empty string.
    std::string out(bytes, '\0');
    in.read(out.data(), std::streamsize(bytes));
    out.resize(std::size_t(std::max<std::streamsize>(0, in.gcount())));
    return out;
}

// Counts that a file's header promises, refused before Assimp reads the file.
void checkDeclaredCounts(const fs::path& source, const std::string& ext, std::uintmax_t size) {
    // A binary STL has 80 bytes of header, a 32-bit count and 50 bytes per triangle, so 12
    // triangles give 84 + 600 = 684 bytes. If the size does not match, the file may be text and
    // the four bytes no count; the total is then checked after the import.
    if (ext == ".stl" && size >= 84) {
        std::string head = readPrefix(source, 84);
        std::uint32_t count = 0;
        std::memcpy(&count, head.data() + 80, 4);
        // Done in 64 bits, since a 32-bit count times 50 can overflow 32 bits.
        bool binary = std::uint64_t(84) + std::uint64_t(count) * 50 == size;
        if (binary && count > core::ModelLimits::triangles)
            refuse(core::withArgs(
                core::translate("Cli", "Das Modell hat %1 Dreiecke; erlaubt sind höchstens 10 Millionen."),
                {std::to_string(count)}));
    }
    if (ext == ".ply") {
        std::string head = readPrefix(source, 64 * 1024);
        // Without "end_header" in the first 64 KiB this is npos, and the loop runs to the end of
        // what was read.
        std::size_t end = head.find("end_header");
        for (std::size_t at = 0; at < end && at < head.size();) {
            std::size_t next = head.find('\n', at);
            std::string line = head.substr(at, next - at);
            unsigned long long n = 0;
            // Faces are counted before triangulation, where a quad is one face but two triangles,
            // so a file that passes here can still exceed the limit in convertModelFile().
            if (std::sscanf(line.c_str(), "element face %llu", &n) == 1 && n > core::ModelLimits::triangles)
                refuse(core::withArgs(
                    core::translate("Cli", "Das Modell hat %1 Flächen; erlaubt sind höchstens 10 Millionen."),
                    {std::to_string(n)}));
            if (std::sscanf(line.c_str(), "element vertex %llu", &n) == 1 && n > core::ModelLimits::vertices)
                refuse(core::translate("Cli", "Das Modell hat zu viele Eckpunkte."));
            // The last line may lack a newline; substr() has then taken the rest, and next + 1
            // would wrap to 0 and start over.
            if (next == std::string::npos) break;
            at = next + 1;
        }
    }
}

const std::vector<std::string>& formats() {
    static const std::vector<std::string> list{".glb", ".gltf", ".obj", ".fbx",
                                               ".dae", ".3ds",  ".stl", ".ply"};
    return list;
}

// A picture the material names: embedded, or a PNG or JPEG file inside the folder.
void readTexture(const aiScene& scene, const aiMaterial& material, const fs::path& folder,
                 core::ModelMaterial& out, std::vector<std::string>& refused) {
    aiString path;
    if (material.GetTexture(aiTextureType_BASE_COLOR, 0, &path) != AI_SUCCESS &&
        material.GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS)
        return;
    std::string bytes;
    if (const aiTexture* embedded = scene.GetEmbeddedTexture(path.C_Str())) {
        if (embedded->mHeight != 0) return; // raw pixels: none of our pictures
        // With a height of 0, Assimp holds a compressed picture file here and mWidth is its length
        // in bytes, not pixels.
        bytes.assign(reinterpret_cast<const char*>(embedded->pcData), embedded->mWidth);
    } else {
        std::string name = path.C_Str();
        // Names may carry Windows separators: "tex\wood.png" becomes "tex/wood.png", which is then
        // looked up below the folder.
        std::replace(name.begin(), name.end(), '\\', '/');
        fs::path file = fs::path(name).is_absolute() ? fs::path(name) : folder / name;
        std::string ext = lower(file.extension().string());
        std::error_code error;
        if (!inside(folder, file) || (ext != ".png" && ext != ".jpg" && ext != ".jpeg")) {
            refused.push_back(name);
            return;
        }
        // A missing or oversized picture is left out without an entry in the refused list. If
        // file_size() fails it returns the largest std::uintmax_t, which exceeds the limit too.
        if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > core::ModelLimits::imageBytes)
            return;
        bytes = readPrefix(file, core::ModelLimits::imageBytes);
    }
    // The leading bytes decide the type, not the extension, so a JPEG named .png is stored as
    // image/jpeg.
    if (bytes.starts_with("\x89PNG"))
        out.imageMime = "image/png";
    else if (bytes.starts_with("\xff\xd8\xff"))
        out.imageMime = "image/jpeg";
    else
        return;
    // Matters for embedded pictures; one read from a file is already cut to this length.
    if (bytes.size() > core::ModelLimits::imageBytes) return;
    out.image = std::move(bytes);
}

core::ModelMaterial readMaterial(const aiScene& scene, const aiMaterial& material, const fs::path& folder,
                                 std::vector<std::string>& refused) {
    core::ModelMaterial out;
    aiColor4D color(1, 1, 1, 1);
    if (material.Get(AI_MATKEY_BASE_COLOR, color) != AI_SUCCESS) material.Get(AI_MATKEY_COLOR_DIFFUSE, color);
    float opacity = 1;
    // Opacity can lower the alpha but not raise it: 1 with opacity 0.4 becomes 0.4, while 0.3 with
    // opacity 1 stays 0.3.
    if (material.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS && opacity < color.a) color.a = opacity;
    auto unit = [](float v, float fallback) {
        // std::clamp() would pass NaN through, so non-finite values take the fallback instead; 1.7
        // becomes 1.
        return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
    };
    out.baseColor = {unit(color.r, 1), unit(color.g, 1), unit(color.b, 1), unit(color.a, 1)};
    float metallic = 0, roughness = 0.8f;
    material.Get(AI_MATKEY_METALLIC_FACTOR, metallic);
    material.Get(AI_MATKEY_ROUGHNESS_FACTOR, roughness);
    out.metallic = unit(metallic, 0);
    out.roughness = unit(roughness, 0.8f);
    readTexture(scene, material, folder, out, refused);
    return out;
}

// One part from an Assimp mesh, its vertices welded straight from Assimp's arrays (Assimp's own
// welding is several times slower on large files, and a copy costs as much again) and checked.
core::ModelPart readMesh(aiMesh& mesh) {
    std::size_t count = mesh.mNumVertices;
    // The repairs are written into Assimp's own arrays and must be finished before the welding
    // below, which compares the stored bytes. A bad position ends the conversion, while a bad
    // normal becomes up and a bad texture coordinate becomes 0.
    for (std::size_t i = 0; i < count; ++i) {
        const aiVector3D& p = mesh.mVertices[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            refuse(core::translate("Cli",
                                   "Das Modell enthält ungültige Koordinaten (keine Zahl oder unendlich)."));
        if (mesh.mNormals) {
            aiVector3D& n = mesh.mNormals[i];
            if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) n = aiVector3D(0, 1, 0);
        }
        if (mesh.mTextureCoords[0]) {
            aiVector3D& t = mesh.mTextureCoords[0][i];
            if (!std::isfinite(t.x) || !std::isfinite(t.y)) t = aiVector3D(0, 0, 0);
            t.z = 0; // not written; kept equal so that it never keeps two vertices apart
        }
    }
    core::ModelPart part;
    part.indices.reserve(std::size_t(mesh.mNumFaces) * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) {
            // The indices later address the remap table and the vertex arrays, so one past the end
            // must be caught here.
            if (face.mIndices[k] >= count)
                refuse(core::translate("Cli", "Das Modell ist beschädigt: Index außerhalb der Eckpunkte."));
            part.indices.push_back(face.mIndices[k]);
        }
    }
    // 12 bytes are the three floats of an aiVector3D. Vertices are welded when they agree in every
    // stream: a cube with flat normals, given as 36 separate corners, shrinks to 24 and not to 8,
    // because corners on different faces differ in their normals.
    std::vector<meshopt_Stream> streams{{mesh.mVertices, 12, 12}};
    if (mesh.mNormals) streams.push_back({mesh.mNormals, 12, 12});
    if (mesh.mTextureCoords[0]) streams.push_back({mesh.mTextureCoords[0], 12, 12});
    std::vector<unsigned> remap(count);
    // For two triangles with corners 0 to 5, where 3 equals 2 and 4 equals 1, remap becomes 0 1 2
    // 2 1 3 and unique is 4. Vertices that no index uses get ~0u.
    std::size_t unique = meshopt_generateVertexRemapMulti(
        remap.data(), part.indices.data(), part.indices.size(), count, streams.data(), streams.size());
    meshopt_remapIndexBuffer(part.indices.data(), part.indices.data(), part.indices.size(), remap.data());
    part.positions.resize(unique * 3);
    meshopt_remapVertexBuffer(part.positions.data(), mesh.mVertices, count, 12, remap.data());
    if (mesh.mNormals) {
        part.normals.resize(unique * 3);
        meshopt_remapVertexBuffer(part.normals.data(), mesh.mNormals, count, 12, remap.data());
    }
    if (const aiVector3D* uv = mesh.mTextureCoords[0]) {
        // Copied by hand because the source has three floats per vertex and the part two. Welded
        // vertices write the same values to the same slot; unused ones have no slot and must be
        // skipped.
        part.texcoords.resize(unique * 2);
        for (std::size_t i = 0; i < count; ++i)
            if (remap[i] != ~0u) {
                part.texcoords[remap[i] * 2] = uv[i].x;
                part.texcoords[remap[i] * 2 + 1] = uv[i].y;
            }
    }
    // Still Assimp's numbering; convertModelFile() replaces it with the index in our list or with
    // -1.
    part.material = int(mesh.mMaterialIndex);
    return part;
}

} // namespace

Conversion convertModelFile(const fs::path& source) {
    std::error_code error;
    std::string name = source.filename().string();
    if (!fs::is_regular_file(source, error))
        refuse(core::withArgs(core::translate("Cli", "„%1“ ist keine lesbare Datei."), {name}));
    std::uintmax_t size = fs::file_size(source, error);
    if (error) refuse(core::withArgs(core::translate("Cli", "„%1“ ist keine lesbare Datei."), {name}));
    if (size > core::ModelLimits::sourceBytes)
        refuse(core::withArgs(
            core::translate("Cli", "„%1“ ist zu groß (%2 MB); Modelle dürfen höchstens 1 GB groß sein."),
            {name, std::to_string(size >> 20)}));
    std::string ext = lower(source.extension().string());
    if (std::find(formats().begin(), formats().end(), ext) == formats().end())
        refuse(core::withArgs(
            core::translate(
                "Cli", "„%1“: Das Format wird nicht unterstützt (glb, gltf, obj, fbx, dae, 3ds, stl, ply)."),
            {name}));
    if (size == 0) refuse(core::withArgs(core::translate("Cli", "„%1“ ist leer."), {name}));
    checkDeclaredCounts(source, ext, size);

    Conversion result;
    // Has to be resolved, since inside() compares a resolved file path with this folder as given.
    fs::path folder = fs::weakly_canonical(fs::absolute(source)).parent_path();
    Assimp::Importer importer;
    // The importer takes ownership of the handler and deletes it. The result is declared before
    // the importer, so the list the handler refers to is destroyed later.
    importer.SetIOHandler(new FolderIOSystem(folder, result.refused));
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    // PreTransformVertices bakes the node transforms into the vertices, which lets the loops below
    // read the mesh list without walking the node tree. SortByPType, with the removal set above,
    // drops points and lines. GenNormals fills in normals where a mesh has none, and FlipUVs puts
    // the texture origin at the top left, as glTF has it.
    const unsigned flags = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_PreTransformVertices |
                           aiProcess_GenNormals | aiProcess_FlipUVs | aiProcess_ValidateDataStructure;
    const aiScene* scene = importer.ReadFile((folder / source.filename()).string(), flags);
    if (!scene || !scene->mRootNode) {
        // The importer's own (English) reason goes before the message, for whoever reads the
        // whole output; the window shows the last line.
        std::cerr << "kovela-cli: Assimp: " << importer.GetErrorString() << "\n";
        refuse(
            core::withArgs(core::translate("Cli", "„%1“ ist beschädigt oder kein lesbares Modell."), {name}));
    }

    // Summed over the meshes before one is copied: two meshes of 6 million faces each pass alone
    // but not together.
    std::size_t triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        triangles += scene->mMeshes[m]->mNumFaces;
    if (triangles > core::ModelLimits::triangles)
        refuse(core::withArgs(
            core::translate("Cli", "Das Modell hat %1 Dreiecke; erlaubt sind höchstens 10 Millionen."),
            {std::to_string(triangles)}));

    // Maps Assimp's material numbers to ours, in order of first use: meshes with materials 5, 2, 5
    // get 0, 1, 0. Unused materials are not copied.
    std::map<unsigned, int> materialIndex;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        aiMesh& mesh = *scene->mMeshes[m];
        if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
        core::ModelPart part = readMesh(mesh);
        if (part.indices.empty()) continue;
        if (mesh.mMaterialIndex < scene->mNumMaterials) {
            auto [it, added] =
                materialIndex.try_emplace(mesh.mMaterialIndex, int(result.model.materials.size()));
            if (added)
                result.model.materials.push_back(
                    readMaterial(*scene, *scene->mMaterials[mesh.mMaterialIndex], folder, result.refused));
            part.material = it->second;
        } else {
            part.material = -1;
        }
        result.model.parts.push_back(std::move(part));
    }
    // The simplification below reuses the memory of Assimp's copy.
    importer.FreeScene();
    // From here on the scene and its meshes are gone; what is needed has been copied into the
    // result.
    if (result.model.triangleCount() == 0)
        refuse(core::withArgs(core::translate("Cli", "„%1“ enthält keine Flächen."), {name}));
    std::array<float, 3> extent = result.model.bounds().size();
    // The largest side decides, so a flat sheet of 2 × 0 × 1 passes.
    if (!(std::max({extent[0], extent[1], extent[2]}) > 1e-6f))
        refuse(core::withArgs(
            core::translate("Cli", "„%1“ hat keine Ausdehnung: alle Punkte liegen an einer Stelle."),
            {name}));
    core::ModelSimplify::makeWorkCopy(result.model);
    return result;
}

} // namespace kovela::cli
