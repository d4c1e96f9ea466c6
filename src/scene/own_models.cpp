// Own models: the project's converted .glb files drawn like baked models.
#include "core/model/custom_catalog.h"
#include "core/plan_error.h"
#include "core/translation.h"
#include "scene/model_library.h"

#include <algorithm>
#include <cmath>

namespace kovela::scene {

namespace {

// Null means the part has no usable material: it gets a plain light grey with roughness 0.8 and
// skips everything below.
MaterialPtr ownMaterial(const core::ModelMaterial* source) {
    MaterialData m;
    m.name = "own";
    m.lightingModel = LightingModel::PhysicallyBased;
    if (!source) {
        m.diffuse.contents = Color::hex("#c8c8c8");
        m.roughness.contents = 0.8;
        return Material::make(std::move(m));
    }
    const auto& c = source->baseColor;
    Color color{c[0], c[1], c[2], 1};
    m.diffuse.contents = color;
    // If the image gives no picture, the flat base colour set above stays. With a picture, that
    // colour moves to multiply, so it still tints the texture.
    if (ImagePtr image = Image::decode(source->image)) {
        m.diffuse.contents = image;
        m.multiply.contents = color;
        m.diffuse.sampling.wrapS = m.diffuse.sampling.wrapT = Wrap::Repeat;
        m.diffuse.sampling.mip = Filter::Linear;
    }
    m.metalness.contents = double(source->metallic);
    // Roughness has a floor: 0.05 becomes 0.22, while 0.6 stays 0.6.
    m.roughness.contents = std::max(0.22, double(source->roughness));
    // Opacity comes only from the fourth base colour component, since the colour itself was built
    // with alpha 1. A value of 0.4 gives transparency 0.4 and makes both sides visible; 1 stays
    // opaque and single-sided.
    m.transparency = std::clamp(double(c[3]), 0.0, 1.0);
    m.doubleSided = m.transparency < 1;
    return Material::make(std::move(m));
}

} // namespace

// A model whose parts all lack indices for the chosen detail gives a root without children, which
// ownModel takes as the sign to draw the box.
NodePtr ModelLibrary::ownTemplate(const core::ConvertedModel& model, bool detail) {
    auto root = Node::make("own-model");
    core::ModelBounds bounds = model.bounds();
    std::array<float, 3> extent = bounds.size();
    glm::vec3 size{extent[0], extent[1], extent[2]};
    // A flat axis (a poster, a rug) stays flat; the object's size then gives it no depth.
    for (int k = 0; k < 3; ++k)
        if (!(size[k] > 1e-9f)) size[k] = 1;
    // The middle in x and z but the lowest point in y. With x from 2 to 6 and y from 1 to 3, x
    // maps to -0.5..0.5 and y to 0..1.
    glm::vec3 origin{(bounds.min[0] + bounds.max[0]) / 2, bounds.min[1], (bounds.min[2] + bounds.max[2]) / 2};

    for (const core::ModelPart& part : model.parts) {
        // Both variants index the same vertices, so the full vertex arrays are copied either way.
        const std::vector<std::uint32_t>& indices = detail ? part.indices : part.workIndices;
        if (indices.empty()) continue;
        auto mesh = std::make_shared<MeshData>();
        std::size_t count = part.vertexCount();
        mesh->positions.resize(count);
        mesh->normals.resize(count);
        mesh->texcoords.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec3 p{part.positions[i * 3], part.positions[i * 3 + 1], part.positions[i * 3 + 2]};
            mesh->positions[i] = (p - origin) / size;
            // Normals follow the inverse transpose of the scaling.
            glm::vec3 n =
                part.normals.empty()
                    ? glm::vec3(0, 1, 0)
                    : glm::vec3(part.normals[i * 3], part.normals[i * 3 + 1], part.normals[i * 3 + 2]) * size;
            float length = glm::length(n);
            // A zero-length normal cannot be normalised and points up instead.
            mesh->normals[i] = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
            if (!part.texcoords.empty())
                mesh->texcoords[i] = {part.texcoords[i * 2], part.texcoords[i * 2 + 1]};
        }
        mesh->indices = indices;
        mesh->computeBounds();
        // A negative or out-of-range material index becomes null, hence the grey material.
        const core::ModelMaterial* material =
            part.material >= 0 && std::size_t(part.material) < model.materials.size()
                ? &model.materials[std::size_t(part.material)]
                : nullptr;
        auto node = Node::make(Geometry::make(MeshShape{mesh}, ownMaterial(material)), "part");
        node->setCastsShadow(true);
        root->addChild(node);
    }
    return root;
}

// Only adds or overwrites: types and files from earlier calls stay known. A type registered again
// points to its new hash.
void ModelLibrary::registerOwnModels(const core::Project& project) {
    const core::JSONValue& list = project.raw()["customCatalog"];
    if (!list.isArray() || list.array().empty()) return;
    core::JSONObject files;
    bool filesRead = false;
    for (const core::CustomModel& m : core::CustomCatalog::of(project)) {
        m_ownTypes[m.entry.type] = m.model;
        if (m_ownFiles.contains(m.model)) continue;
        // Attachments are fetched at most once per call, and only when a hash is not yet held.
        if (!filesRead) files = project.attachments(), filesRead = true;
        // The map shares its storage with the project's: keeping it costs no copy of the file.
        if (files.contains(m.model)) m_ownFiles.emplace(m.model, files);
    }
}

// Goes from type to hash to reason. Reasons are recorded by ownModel, so the result is also empty
// before the first draw.
std::string ModelLibrary::ownModelProblem(std::string_view type) const {
    auto t = m_ownTypes.find(type);
    if (t == m_ownTypes.end()) return {};
    auto p = m_ownProblems.find(t->second);
    return p == m_ownProblems.end() ? std::string() : p->second;
}

// The type must already be registered, because the lookup result is used unchecked.
NodePtr ModelLibrary::ownModel(const core::PlanObject& object, bool detail) {
    const std::string& hash = m_ownTypes.find(object.type())->second;
    std::string key = "own:" + hash + (detail ? ":detail" : ":work");
    auto found = m_templates.find(key);
    if (found == m_templates.end()) {
        // Stays childless when the file is missing or unreadable, and is cached like that, so
        // later draws don't repeat the read.
        NodePtr tmpl = Node::make();
        auto files = m_ownFiles.find(hash);
        std::optional<core::Attachment> file =
            files == m_ownFiles.end() ? std::nullopt : core::Attachments::find(files->second, hash);
        if (!file) {
            m_ownProblems[hash] = core::translate("ModelLibrary", "Die Modelldatei fehlt.");
        } else {
            try {
                tmpl = ownTemplate(core::ConvertedModels::read(file->bytes), detail);
            } catch (const std::exception& error) {
                m_ownProblems[hash] = error.what();
            }
        }
        found = m_templates.emplace(key, tmpl).first;
    }
    if (found->second->children().empty()) return simple(object);
    // The cached template is shared, so size and category go on a clone. With w = 2, the unit box
    // edge at x = 0.5 lands at 1.
    NodePtr clone = found->second->clone();
    clone->setScale(
        {float(number(object, "w", 1)), float(number(object, "h", 1)), float(number(object, "d", 1))});
    clone->visit([](Node& node) { node.setCategoryMask(ObjectCategory); });
    return clone;
}

} // namespace kovela::scene
