// The PDF export's remembered choices and the planner's name in the application settings.
#include "editor/pdf_export_settings.h"
#include "editor_fixture.h"

#include "core/json_value.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

// Stores PDF options and the planner's name through PdfExportSettings and reads them back, using a
// QSettings on an INI file in a temporary directory, so the user's own settings stay untouched.
// sameChoices() judges whether options survived the round trip. The last test checks how
// forProject() joins given options, the stored planner and the project's version name.
class PdfExportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QSettings& settings() { return m_settings; }

private:
    QTemporaryDir m_dir;
    // Needs m_dir's path, so it is declared after it. It is also destroyed first, which lets
    // QSettings write its changes while the directory still exists.
    QSettings m_settings{m_dir.filePath("prefs.ini"), QSettings::IniFormat};
};

bool sameChoices(const PlanPdfOptions& a, const PlanPdfOptions& b) {
    // The scale counts only in Fixed mode. Planner and version name are not compared.
    return a.paper == b.paper && a.landscape == b.landscape && a.scaleMode == b.scaleMode &&
           (a.scaleMode != PlanScaleMode::Fixed || a.scale == b.scale) && a.perFloor == b.perFloor &&
           a.labels == b.labels && a.materialList == b.materialList;
}

TEST_F(PdfExportSettingsTest, NothingRememberedGivesTheDefaults) {
    EXPECT_TRUE(sameChoices(PdfExportSettings::remembered(settings()), PlanPdfOptions{}));
}

TEST_F(PdfExportSettingsTest, ChoicesComeBackAsTheyWereLeft) {
    const PlanPdfOptions cases[] = {
        {.paper = PaperSize::A3, .landscape = true},
        {.paper = PaperSize::A0, .scaleMode = PlanScaleMode::Automatic, .perFloor = true},
        {.paper = PaperSize::A1,
         .scaleMode = PlanScaleMode::Fixed,
         .scale = 75,
         .labels = false,
         .materialList = false},
        {.scaleMode = PlanScaleMode::Fixed, .scale = 1000},
        {},
    };
    // The settings are not cleared between cases, so each one has to replace what the one before
    // left; the final {} has to displace Fixed and 1000.
    for (const PlanPdfOptions& options : cases) {
        PdfExportSettings::remember(settings(), options);
        EXPECT_TRUE(sameChoices(PdfExportSettings::remembered(settings()), options))
            << Exports::text(options.paper) << " " << options.scale;
    }
}

// A settings file edited by hand or by another version: what is not understood keeps its default.
TEST_F(PdfExportSettingsTest, ValuesNotUnderstoodKeepTheirDefaults) {
    // "33" is a proper number and "a3" differs only in case, yet both are refused.
    const std::pair<const char*, const char*> cases[] = {
        {"pdfExport/paper", "B5"},     {"pdfExport/paper", "a3"},      {"pdfExport/scale", "33"},
        {"pdfExport/scale", "1:50"},   {"pdfExport/scale", "-100"},    {"pdfExport/landscape", "ja"},
        {"pdfExport/labels", "1 2 3"}, {"pdfExport/materialList", ""},
    };
    for (const auto& [key, value] : cases) {
        // Cleared so that each bad value is the only one present.
        settings().clear();
        settings().setValue(key, value);
        EXPECT_TRUE(sameChoices(PdfExportSettings::remembered(settings()), PlanPdfOptions{}))
            << key << "=" << value;
    }
}

TEST_F(PdfExportSettingsTest, ThePlannerIsKeptTrimmedAndAnEmptyNameRemovesIt) {
    EXPECT_EQ(PdfExportSettings::planner(settings()), "");
    PdfExportSettings::setPlanner(settings(), "  Maria Beispiel ");
    EXPECT_EQ(PdfExportSettings::planner(settings()), "Maria Beispiel");
    PdfExportSettings::setPlanner(settings(), "   ");
    EXPECT_EQ(PdfExportSettings::planner(settings()), "");
    // A missing key also reads as "", so only this check shows that the key is gone.
    EXPECT_FALSE(settings().contains("planner"));
}

TEST_F(PdfExportSettingsTest, AProjectFromANamedVersionCarriesItsNameOntoThePlan) {
    PdfExportSettings::setPlanner(settings(), "Maria Beispiel");
    Project plain("Messe");
    PlanPdfOptions forPlain = PdfExportSettings::forProject({.paper = PaperSize::A2}, settings(), plain);
    EXPECT_EQ(forPlain.planner, "Maria Beispiel");
    EXPECT_EQ(forPlain.versionName, "");
    EXPECT_EQ(forPlain.paper, PaperSize::A2);

    // The version name is read from the project's JSON, so the key is added there and the document
    // decoded again.
    JSONValue document = plain.json();
    document.set("nativeVersionName", "Aufbau fertig");
    Project version = Project::decode(document.sorted());
    EXPECT_EQ(PdfExportSettings::forProject({}, settings(), version).versionName, "Aufbau fertig");
}

} // namespace
