#pragma once

#include "core/catalog.h"
#include "core/model/converted_model.h"
#include "core/project.h"
#include "core/plan_object.h"
#include "scene/scene_graph.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::scene {

// Turns a placed object into a small tree of scene nodes in the object's own frame.
class ModelLibrary {
public:
    // The process-wide library on SceneResources::current().
    static ModelLibrary& shared();
    ModelLibrary(std::filesystem::path resourceRoot, const std::vector<core::CatalogEntry>& catalog);

    // A new model of the object; the caller owns it.
    NodePtr model(const core::PlanObject& object, bool detail, bool studio);
    // The template of a type and mesh set: a root whose children are the mesh parts; never fails.
    NodePtr load(std::string_view type, bool studio) const;
    // The fallback: a box of the object's size standing on the base plane.
    static NodePtr simple(const core::PlanObject& object);
    static NodePtr movingHead(const core::PlanObject& object, bool detail, bool studio);
    static NodePtr truss(const core::PlanObject& object, bool studio);
    // A cylinder spanning the two points.
    static NodePtr rod(const glm::vec3& a, const glm::vec3& b, float radius, const Color& color, int segments);
    // 32-bit floats in memory order, byte length / 4 of them.
    static std::vector<float> floats(std::string_view bytes);
    // A number of the object for building geometry: the fallback when the value is missing, not a
    // number, not finite or beyond ±1e6 (unvalidated ghosts), so that it never reaches the graph.
    static double number(const core::PlanObject& object, std::string_view key, double fallback);

    const std::map<std::string, NodePtr, std::less<>>& templates() const { return m_templates; }
    const std::map<std::string, core::CatalogEntry, std::less<>>& scales() const { return m_scales; }
    // Templates loaded from the studio set.
    int loadedStudioCount() const;

    // --- Own models of a project ("customCatalog"), drawn from their converted file ----------
    // Makes the project's own types known; a file is read when its model is first drawn.
    void registerOwnModels(const core::Project& project);
    // A converted model as a template: its parts scaled into a unit box standing on the base
    // plane, centred (as the baked models), with all triangles or the work copy.
    static NodePtr ownTemplate(const core::ConvertedModel& model, bool detail);
    // Why the own model of `type` is drawn as its box; empty when it is drawn.
    std::string ownModelProblem(std::string_view type) const;

private:
    NodePtr ownModel(const core::PlanObject& object, bool detail);

    std::map<std::string, std::string, std::less<>> m_ownTypes;      // type → model hash
    std::map<std::string, core::JSONObject, std::less<>> m_ownFiles; // hash → attachments holding it
    std::map<std::string, std::string, std::less<>> m_ownProblems;   // hash → the reason shown
    std::filesystem::path m_root;
    std::map<std::string, NodePtr, std::less<>> m_templates;
    std::map<std::string, core::CatalogEntry, std::less<>> m_scales;
};

// Escalators, landings and elevators, built from their parameters.
namespace VerticalAccess {
NodePtr model(const core::PlanObject& object, bool detail, bool studio);
}

} // namespace kovela::scene
