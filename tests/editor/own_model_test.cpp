// Own models through the store: the import as one undoable step, failures that change nothing,
// and a damaged model named when the project opens.
#include "core/model/custom_catalog.h"
#include "editor/language.h"

#include "editor_fixture.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace kovela::testing_support;

namespace {

class OwnModels : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        qputenv("KOVELA_CLI", KOVELA_CLI);
        ASSERT_TRUE(m_dir.isValid());
        m_model = std::filesystem::path(m_dir.path().toStdString()) / "podest.obj";
        writeBytes(m_model, "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nv 0 0.4 0\nv 2 0.4 0\nv 2 0.4 1\nv 0 0.4 1\n"
                            "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n");
    }
    void TearDown() override {
        qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
        StoreFixture::TearDown();
    }
    QTemporaryDir m_dir;
    std::filesystem::path m_model;
};

TEST_F(OwnModels, TheImportIsOneUndoableStep) {
    EditorStore& s = makeStore(projectWith({}));
    window.modelFileAnswer = m_model;
    window.ownModelAnswer = OwnModelChoice{"Podest", "Technik", {2, 1, 0.4}};
    s.chooseOwnModel();
    ASSERT_EQ(window.confirmed.size(), 1u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(window.confirmed[0][k], (std::array<double, 3>{2, 0.4, 1})[k], 1e-6);
    ASSERT_EQ(CustomCatalog::of(s.project()).size(), 1u) << s.error().value_or("");
    EXPECT_EQ(s.history().back().label, "Eigenes Modell importiert");
    EXPECT_TRUE(s.dirty());
    s.undo();
    EXPECT_TRUE(CustomCatalog::of(s.project()).empty());
    EXPECT_TRUE(s.project().attachments().empty());

    // Cancelled in the dialog: nothing.
    window.ownModelAnswer.reset();
    s.chooseOwnModel();
    EXPECT_TRUE(CustomCatalog::of(s.project()).empty());
}

TEST_F(OwnModels, AFailedConversionChangesNothing) {
    EditorStore& s = makeStore(projectWith({}));
    Project before = s.project();
    window.modelFileAnswer = m_model;
    window.ownModelAnswer = OwnModelChoice{"Podest", "Technik", {2, 1, 0.4}};
    qputenv("KOVELA_MODEL_CONVERT_FAULT", "crash");
    s.chooseOwnModel();
    EXPECT_EQ(s.error().value_or(""),
              "Der Import von „podest.obj“ ist abgestürzt; die Datei kann nicht gelesen werden.");
    EXPECT_TRUE(window.confirmed.empty());
    EXPECT_EQ(s.project(), before);

    qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
    ImportedModel imported = ModelImport::convert(m_model, ModelImport::defaultOptions());
    EXPECT_FALSE(s.addOwnModel(imported, {"Podest", "Küche", {2, 1, 0.4}}));
    EXPECT_EQ(s.error().value_or(""), "Unbekannte Kategorie „Küche“.");
    EXPECT_FALSE(s.addOwnModel(imported, {"Podest", "Technik", {0, 1, 0.4}}));
    EXPECT_EQ(s.project(), before);
}

TEST_F(OwnModels, TheConvertersRefusalSpeaksTheLanguageOfTheWindow) {
    // The locale says German (LANGUAGE=de_DE:de); the language chosen in the window decides.
    const std::filesystem::path empty = m_model.parent_path() / "leer.obj";
    writeBytes(empty, "");
    const struct {
        Language language;
        const char* message;
    } cases[] = {
        {Language::English, "“leer.obj” is empty."},
        {Language::German, "„leer.obj“ ist leer."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), c.language));
        try {
            ModelImport::convert(empty, ModelImport::defaultOptions());
            ADD_FAILURE() << "an empty file was converted";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(OwnModels, ADamagedModelIsNamedWhenTheProjectOpens) {
    Project project = projectWith({});
    CustomModel model;
    model.entry = {"", "Bar", 2, 1, 1.1, "#884422", "gastro"};
    model.category = "Gastro";
    CustomCatalog::add(project, model, {"bar.glb", "model/gltf-binary", "glTF kaputt"}, {"bar.obj", "", "v"});
    PlanRoom room = project.activeRoom();
    room.mutableItems().push_back(CustomCatalog::of(project)[0].entry.instance());
    project.setActiveRoom(room);
    EditorStore& s = makeStore(project);
    EXPECT_EQ(s.status().rfind("Eigenes Modell „Bar“ wird als Quader gezeigt. Das Modell ist beschädigt", 0),
              0u)
        << s.status();
    EXPECT_EQ(s.project().activeRoom().items().size(), 1u);
}

} // namespace
