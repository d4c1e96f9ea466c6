// Own models: our .glb format, the work copy and the project's "customCatalog".
#include "core/model/converted_model.h"
#include "core/model/custom_catalog.h"
#include "core/model/model_simplify.h"
#include "core/plan_error.h"
#include "core/project_files.h"

#include "project_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

// A unit cube standing on the origin with one red material and a tiny picture.
ConvertedModel cube() {
    ModelPart part;
    // Three floats per vertex: vertices 0 to 3 are the bottom at y = 0, 4 to 7 the top at y = 1.
    // Normals need as many floats, texture coordinates two per vertex, so 16.
    part.positions = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1};
    part.normals.assign(part.positions.size(), 0.5f);
    part.texcoords.assign(16, 0.25f);
    part.indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                    1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    // Work triangles index the same eight vertices. Two instead of the full twelve, so a test can
    // tell the two lists apart.
    part.workIndices = {0, 1, 2, 0, 2, 3};
    part.material = 0;
    ConvertedModel model;
    model.parts.push_back(part);
    // The picture only has to survive as bytes. It need not decode as an image.
    model.materials.push_back({{0.8f, 0.1f, 0.1f, 1}, 0.2f, 0.6f, "\x89PNG fake", "image/png"});
    return model;
}

// A grid of `n` × `n` quads in the x-z plane with a gentle wave, two triangles each.
ConvertedModel grid(int n) {
    ModelPart part;
    // Both loops include `n`, giving (n + 1)² vertices stored row by row in z. The index formula
    // below depends on this order.
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float fx = float(x) / float(n), fz = float(z) / float(n);
            part.positions.insert(part.positions.end(),
                                  {fx, 0.05f * std::sin(6 * fx) * std::cos(6 * fz), fz});
        }
    // Each row holds n + 1 vertices, so for n = 250 the vertex at x = 0, z = 1 has index 251.
    auto at = [n](int x, int z) { return std::uint32_t(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            part.indices.insert(part.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                                     at(x, z + 1), at(x + 1, z + 1)});
    ConvertedModel model;
    model.parts.push_back(part);
    return model;
}

std::string replaced(std::string bytes, std::string_view what, std::string_view with) {
    // Only the first occurrence is replaced. If the text is absent, the test is marked as failed
    // but goes on with the bytes unchanged, so a case cannot silently test an undamaged file.
    std::size_t at = bytes.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) bytes.replace(at, what.size(), with);
    return bytes;
}

} // namespace

TEST(ConvertedModelFormat, WritesAndReadsBackEveryPart) {
    ConvertedModel model = cube();
    ConvertedModel back = ConvertedModels::read(ConvertedModels::write(model));
    EXPECT_EQ(back, model);
    EXPECT_EQ(back.triangleCount(), 12u);
    EXPECT_EQ(back.workTriangleCount(), 2u);
    // A part too small for the work copy's share has no work triangles.
    model.parts.push_back(model.parts[0]);
    // An empty work list and material -1, meaning no entry of `materials`, must both come back as
    // they were.
    model.parts[1].workIndices.clear();
    model.parts[1].material = -1;
    EXPECT_EQ(ConvertedModels::read(ConvertedModels::write(model)), model);
    // `back` was read before the second part was added, so these are the bounds of a single cube.
    ModelBounds b = back.bounds();
    EXPECT_EQ(b.min, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(b.max, (std::array<float, 3>{1, 1, 1}));
}

TEST(ConvertedModelFormat, RefusesDamagedFilesWithAGermanMessage) {
    std::string good = ConvertedModels::write(cube());
    ConvertedModel outOfRange = cube();
    // The cube has eight vertices, so 7 is the highest index that points at one.
    outOfRange.parts[0].indices[5] = 99;
    ConvertedModel notANumber = cube();
    // Element 4 is the y of vertex 1, as each vertex takes three floats.
    notANumber.parts[0].positions[4] = std::numeric_limits<float>::quiet_NaN();
    ConvertedModel oddIndices = cube();
    // This leaves 35 indices, which is no multiple of three.
    oddIndices.parts[0].indices.pop_back();
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not glTF", "PK\x03\x04 not a model at all, just some bytes"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"wrong length", good + "xxxx"},
        {"broken JSON", replaced(good, "\"asset\"", "\"as{et\"")},
        {"buffer outside the file",
         replaced(good, "\"byteLength\"", "\"uri\":\"/etc/passwd\",\"byteLength\"")},
        {"index beyond the vertices", ConvertedModels::write(outOfRange)},
        {"NaN vertex", ConvertedModels::write(notANumber)},
        {"incomplete triangle", ConvertedModels::write(oddIndices)},
    };
    for (const Case& c : cases) {
        // The damaged models were already written above, outside this `try`, so `write` has to
        // accept them and it is `read` that must refuse. An exception other than PlanError escapes
        // and fails the test.
        try {
            ConvertedModels::read(c.bytes);
            ADD_FAILURE() << c.name << ": read";
        } catch (const PlanError& error) {
            // `rfind` with position 0 compares only the start of the message, leaving the detail
            // after it free.
            EXPECT_EQ(std::string(error.what()).rfind("Das Modell ist beschädigt", 0), 0u)
                << c.name << ": " << error.what();
        }
    }
}

TEST(ModelSimplify, WorkCopyStaysWithinTheBudgetAndTheShape) {
    ConvertedModel model = grid(250); // 125,000 triangles
    ModelSimplify::makeWorkCopy(model);
    std::size_t work = model.workTriangleCount();
    // The default budget is an upper limit. The lower bound catches a copy that was reduced far
    // more than needed.
    EXPECT_LE(work, 20'000u);
    EXPECT_GT(work, 2'000u);
    const ModelPart& part = model.parts[0];
    // The simplified copy still spans the grid.
    float minX = 1, maxX = 0;
    for (std::uint32_t i : part.workIndices) {
        // The work copy keeps using the part's own vertices. The assertion stops the test before a
        // bad index reads past `positions`.
        ASSERT_LT(i, part.vertexCount());
        minX = std::min(minX, part.positions[i * 3]);
        maxX = std::max(maxX, part.positions[i * 3]);
    }
    // The grid runs from 0 to 1 in x. The start values are the wrong way round on purpose, so an
    // empty work copy fails both checks.
    EXPECT_LT(minX, 0.01f);
    EXPECT_GT(maxX, 0.99f);

    ConvertedModel small = cube();
    ModelSimplify::makeWorkCopy(small);
    // Twelve triangles are far below the budget, so the full list is taken over in its order,
    // replacing the two work triangles that `cube` supplied.
    EXPECT_EQ(small.parts[0].workIndices, small.parts[0].indices);

    // A triangle soup (no shared vertices) cannot be collapsed edge by edge; clustering still fits.
    ConvertedModel soup = grid(120);
    ModelPart& p = soup.parts[0];
    std::vector<float> positions;
    // Every corner gets a vertex of its own: 120 × 120 × 2 triangles become 86,400 vertices. The
    // old index must be used before it is overwritten with `k`, and the old positions stay in
    // place until the loop is done.
    for (std::size_t k = 0; k < p.indices.size(); ++k) {
        positions.insert(positions.end(), {p.positions[p.indices[k] * 3], p.positions[p.indices[k] * 3 + 1],
                                           p.positions[p.indices[k] * 3 + 2]});
        p.indices[k] = std::uint32_t(k);
    }
    p.positions = positions;
    // The second argument replaces the default budget, here for 28,800 triangles.
    ModelSimplify::makeWorkCopy(soup, 5'000);
    EXPECT_LE(soup.workTriangleCount(), 5'000u);
    EXPECT_GT(soup.workTriangleCount(), 0u);
}

TEST(CustomCatalog, AnEntryAndBothFilesSurviveSaving) {
    Project project = projectOfRooms({R"({"id":"r1","name":"Saal","objects":[]})"});
    CustomModel model;
    model.entry = {"", "Messestand Nord", 3, 2.5, 2, "#336699", "furniture"};
    model.category = "Ausstattung";
    // The entry's type is left empty, because `add` assigns one. Adding the same model twice shows
    // that types stay distinct while equal files are shared: two attachments, not four.
    CustomCatalog::add(project, model, {"stand.glb", "model/gltf-binary", ConvertedModels::write(cube())},
                       {"stand.obj", "model/obj", "v 0 0 0\n"});
    CustomCatalog::add(project, model, {"stand.glb", "model/gltf-binary", ConvertedModels::write(cube())},
                       {"stand.obj", "model/obj", "v 0 0 0\n"});

    // Going through the encoded form checks what is really saved, not just what is in memory.
    Project back = Project::decode(project.encoded());
    std::vector<CustomModel> list = CustomCatalog::of(back);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].entry.type.starts_with("own-"));
    EXPECT_NE(list[0].entry.type, list[1].entry.type);
    EXPECT_EQ(list[0].model, list[1].model); // the same bytes are stored once
    EXPECT_EQ(back.attachments().size(), 2u);
    EXPECT_EQ(back.attachment(list[0].original)->bytes, "v 0 0 0\n");
    EXPECT_EQ(CustomCatalog::damaged(back), std::vector<std::string>{});
    std::vector<CatalogGroup> groups = CustomCatalog::groups(back);
    ASSERT_EQ(groups.size(), 1u);
    // The group id joins the model's category and the fixed group name with a slash.
    EXPECT_EQ(groups[0].id(), "Ausstattung/Eigene Modelle");
    EXPECT_EQ(groups[0].types().size(), 2u);

    model.entry.w = 0;
    EXPECT_THROW(CustomCatalog::add(back, model, {}, {}), PlanError);
    // A refused entry must leave the catalog as it was, still with two models.
    EXPECT_EQ(CustomCatalog::of(back).size(), 2u);
}

TEST(CustomCatalog, DamagedModelsAreNamed) {
    Project project = projectOfRooms({R"({"id":"r1","name":"Saal","objects":[]})"});
    CustomModel model;
    model.entry = {"", "Bühne", 3, 1, 2, "#336699", "stage"};
    model.category = "Technik";
    // `add` takes these bytes without reading them as a model, so the damage only shows up in
    // `damaged`.
    CustomCatalog::add(project, model, {"b.glb", "model/gltf-binary", "glTF broken"}, {"b.obj", "", "x"});
    // The second entry is a copy of the first under another type and name, with a model key that
    // no attachment has. The changed list must be set again under its key to reach the project.
    JSONArray list = project.raw()["customCatalog"].array();
    JSONObject missing = list[0].object();
    missing.set("type", "own-missing");
    missing.set("name", "Weg");
    missing.set("model", "0000");
    list.push_back(JSONValue(missing));
    project.raw().set("customCatalog", JSONValue(list));
    std::vector<std::string> messages = CustomCatalog::damaged(project);
    ASSERT_EQ(messages.size(), 2u);
    // Only the start is compared, as the reader's own detail follows. The message for the missing
    // file has no such detail and is compared whole.
    EXPECT_EQ(
        messages[0].rfind("Eigenes Modell „Bühne“ wird als Quader gezeigt. Das Modell ist beschädigt", 0), 0u)
        << messages[0];
    EXPECT_EQ(messages[1], "Eigenes Modell „Weg“ wird als Quader gezeigt. Die Modelldatei fehlt.");
}

TEST(CustomCatalog, SizesAndUnits) {
    // A size is exactly three numbers separated by x, X or ×, with decimal point or comma. Zero,
    // 501 and nan are refused, as are too few or too many numbers.
    struct SizeCase {
        const char* text;
        std::optional<std::array<double, 3>> size;
    } sizes[] = {
        {"1.2x0.8x0.75", std::array<double, 3>{1.2, 0.8, 0.75}},
        {"1,2X0,8X0,75", std::array<double, 3>{1.2, 0.8, 0.75}},
        {"3×2×1", std::array<double, 3>{3, 2, 1}},
        {"1x2", std::nullopt},
        {"1x2x0", std::nullopt},
        {"1x2x501", std::nullopt},
        {"1x2x3x4", std::nullopt},
        {"1xnanx3", std::nullopt},
        {"", std::nullopt},
    };
    for (const SizeCase& c : sizes)
        EXPECT_EQ(CustomCatalog::parseSize(c.text), c.size) << c.text;

    // The unit follows from the size of the number alone: 12 still counts as metres, 75 to 450 as
    // centimetres, 750 and above as millimetres.
    struct UnitCase {
        double extent;
        const char* unit;
    } units[] = {{0.75, "m"}, {12, "m"}, {75, "cm"}, {450, "cm"}, {750, "mm"}, {12000, "mm"}};
    for (const UnitCase& c : units)
        EXPECT_EQ(CustomCatalog::guessUnit(c.extent).name, c.unit) << c.extent;
}

TEST(CustomCatalog, MergingAndProjectFoldersKeepOwnModels) {
    const char* room = R"({"id":"r1","name":"Saal","objects":[]})";
    // Both projects start with the same room, and only `b` gets the model, so whatever the merged
    // project has of it came from `b`.
    Project a = projectOfRooms({room}), b = projectOfRooms({room});
    CustomModel model;
    model.entry = {"", "Kiosk", 2, 2, 2.5, "#336699", "furniture"};
    model.category = "Gastro";
    CustomCatalog::add(b, model, {"k.glb", "model/gltf-binary", ConvertedModels::write(cube())},
                       {"k.obj", "", "o"});
    // The room is edited as a local value and handed back with `setActiveRoom`, so the merge also
    // meets an object that uses the model.
    PlanRoom placed = b.activeRoom();
    PlanObject kiosk = CustomCatalog::of(b)[0].entry.instance();
    placed.mutableItems().push_back(kiosk);
    b.setActiveRoom(placed);

    Project merged = Project::decode(ProjectFiles::merged(a, b).encoded());
    ASSERT_EQ(CustomCatalog::of(merged).size(), 1u);
    // No damage reported means the model file came along with the entry.
    EXPECT_EQ(CustomCatalog::damaged(merged), std::vector<std::string>{});
    // Merged twice, the entry is there once.
    EXPECT_EQ(CustomCatalog::of(ProjectFiles::merged(merged, b)).size(), 1u);

    // The process id keeps test runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("kovela-own-" + std::to_string(::getpid()) + ".kovela");
    ProjectFiles::save(b, folder, "1");
    Project back = ProjectFiles::load(folder);
    // Removed before the assertions, so a failing one leaves nothing behind. The loaded project
    // must then hold the model's bytes itself.
    fs::remove_all(folder);
    ASSERT_EQ(CustomCatalog::of(back).size(), 1u);
    // Comparing with a fresh `write` relies on the same model giving the same bytes each time.
    EXPECT_EQ(back.attachment(CustomCatalog::of(back)[0].model)->bytes, ConvertedModels::write(cube()));
}
