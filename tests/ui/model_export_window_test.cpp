// "Ablage → 3-D-Modell (glTF) …" as a user chooses it: the save dialog, the file of what the view
// shows, the status line.
#include "window_fixture.h"

#include <QFileDialog>

#include <tiny_gltf.h>

#include <filesystem>
#include <fstream>

namespace kovela {
namespace {

namespace fs = std::filesystem;

// Exports the plan as a GLB through the menu and reads the file back with tinygltf, so the checks
// rest on what was written and not on the editor's own state. The test takes one window through
// three cases in turn: the room view, the building view with all floors, and a cancelled dialog.
// Each time the answer to the file dialog is prepared before the menu item is chosen. nodeNames
// then turns a written file into a flat list, scene roots first and objects after them, which is
// compared with the names in the plan.
std::vector<std::string> nodeNames(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    tinygltf::TinyGLTF loader;
    // Accepts each image without decoding it, because the names are all that is read here.
    loader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // An ASSERT needs a void function, so a failed load is recorded and the code runs on; with no
    // scene loaded, at(0) below throws instead of reading past the end.
    EXPECT_TRUE(loader.LoadBinaryFromMemory(&model, &error, &warning,
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size())))
        << error;
    std::vector<std::string> names;
    for (int root : model.scenes.at(0).nodes)
        names.push_back(model.nodes.at(std::size_t(root)).name);
    // Walks the flat node list, so objects are found at any depth. A node without a mesh has index
    // -1 and is left out.
    for (const tinygltf::Node& node : model.nodes)
        if (node.mesh >= 0 && node.name != "Boden" && node.name != "Wand") names.push_back(node.name);
    return names;
}

TEST_F(WindowTest, TheModelExportWritesWhatTheViewShows) {
    PlanObject chair = object("B0000000-0000-4000-8000-000000000001", "crossback", 1, 2);
    chair.setName("Stuhl am Fenster");
    Project project = roomWith({chair, object("B0000000-0000-4000-8000-000000000002", "tableround", -1, 0)});
    // The upper room starts as a copy of the first, so it needs its own id, name and floor, and an
    // empty item list to keep the furniture from appearing twice.
    PlanRoom upstairs = project.rooms().front();
    upstairs.raw().set("id", "A0000000-0000-4000-8000-0000000000AA");
    upstairs.raw().set("name", "Empore");
    upstairs.raw().set("floor", JSONObject{{"index", 1}, {"rise", 4}});
    upstairs.setItems({});
    project.mutableRooms().push_back(upstairs);
    PlanWindow* window = open(project);
    EditorStore& store = *window->store();
    const std::string room = store.project().activeRoom().name();

    QAction* item = nullptr;
    for (QAction* action : window->menus()->menu(QStringLiteral("Ablage"))->actions())
        if (action->text() == QStringLiteral("3-D-Modell (glTF) …")) item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());

    // The 3-D view: the active room only.
    const fs::path file = path("aufbau.glb");
    answerNextDialog<QFileDialog>(
        [name = QString::fromStdString(file.string())](QFileDialog* dialog) { chooseFile(dialog, name); });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("3-D-Modell (glTF) …"));
    ASSERT_EVENTUALLY(fs::exists(file));
    EXPECT_EQ(store.status(), "3-D-Modell (glTF) exportiert");
    EXPECT_FALSE(store.error());
    // The whole list must match: the room as root, the chair under its given name, the table under
    // "tableround" because it was given none. An exported "Empore" would make it fail.
    EXPECT_EQ(nodeNames(file), (std::vector<std::string>{room, "Stuhl am Fenster", "tableround"}));

    // The building view of every floor: both rooms.
    store.setViewMode(ViewMode::Building);
    store.setBuildingFloor(std::nullopt);
    const fs::path site = path("gelaende.glb");
    answerNextDialog<QFileDialog>(
        [name = QString::fromStdString(site.string())](QFileDialog* dialog) { chooseFile(dialog, name); });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("3-D-Modell (glTF) …"));
    ASSERT_EVENTUALLY(fs::exists(site));
    std::vector<std::string> names = nodeNames(site);
    // Guards the two indexed reads below; what follows the two roots is left open.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], room);
    EXPECT_EQ(names[1], "Empore");

    // A cancelled dialog writes nothing and says nothing.
    store.setStatus("");
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopping the timer marks the dialog as found, which the wait below relies on, and keeps
        // a later tick from rejecting again.
        timer->stop();
        dialog->reject();
    });
    timer->start();
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("3-D-Modell (glTF) …"));
    ASSERT_EVENTUALLY(!timer->isActive());
    // Gives a late status message time to appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(store.status(), "");
}

} // namespace
} // namespace kovela
