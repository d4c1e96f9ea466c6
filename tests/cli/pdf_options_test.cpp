// kovela-cli export pdf with the options of plans on paper.
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Result = kovela::testing_support::CommandResult;
using kovela::testing_support::runCommand;

class CliPdf : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps parallel test processes from overwriting each other's
        // plan.pdf.
        m_dir = fs::temp_directory_path() / ("kovela-cli-pdf-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string out() const { return (m_dir / "plan.pdf").string(); }
    // The options are pasted in as shell text, so one string can carry several flags, and a caller
    // has to quote a value that is empty or contains special characters.
    Result exportPdf(const std::string& options) {
        std::string example = (fs::path(KOVELA_SOURCE_DIR) / "examples" / "messestand.json").string();
        return runCommand(std::string(KOVELA_CLI) + " export pdf '" + example + "' -o '" + out() + "' " +
                          options + " 2>&1");
    }
    std::string info() { return runCommand("pdfinfo '" + out() + "'").out; }

    fs::path m_dir;
};

TEST_F(CliPdf, PaperScaleAndPages) {
    ASSERT_EQ(exportPdf("--paper A3 --landscape --scale auto --no-materials").status, 0);
    // A3 is 420 × 297 mm, and 420 / 25.4 × 72 gives 1190.55 points. The long side comes first
    // because of --landscape.
    EXPECT_NE(info().find("1190.55 x 841.89 pts"), std::string::npos) << info();
    EXPECT_NE(info().find("Pages:           2"), std::string::npos) << info(); // two rooms, no material page
    EXPECT_NE(runCommand("pdftotext '" + out() + "' -").out.find("Maßstab 1:100"), std::string::npos);
    // This export replaces the plan.pdf of the first one, so the scale found next belongs to this
    // run.
    ASSERT_EQ(exportPdf("--scale 500 --per-floor --no-labels").status, 0);
    EXPECT_NE(runCommand("pdftotext '" + out() + "' -").out.find("Maßstab 1:500"), std::string::npos);
}

// Without options the page is A4 upright, 210 × 297 mm, and the material page joins the two room
// pages to make three.
TEST_F(CliPdf, DefaultsAreTheWindows) {
    ASSERT_EQ(exportPdf("").status, 0);
    EXPECT_NE(info().find("595.28 x 841.89 pts"), std::string::npos);
    EXPECT_NE(info().find("Pages:           3"), std::string::npos) << info();
}

TEST_F(CliPdf, BadValuesAreUsageErrorsInGerman) {
    Result paper = exportPdf("--paper A5");
    EXPECT_EQ(paper.status, 2);
    EXPECT_NE(paper.out.find("unbekanntes Papierformat „A5“"), std::string::npos) << paper.out;
    // 150 is a proper number and is still refused, so being numeric is not enough for a scale.
    for (const char* scale : {"150", "abc", "", "1:x", "-100"}) {
        // The quotes hand the empty value over as an argument of its own; without them --scale
        // would stand there with no value at all.
        Result bad = exportPdf(std::string("--scale '") + scale + "'");
        EXPECT_EQ(bad.status, 2) << scale;
        EXPECT_NE(bad.out.find("ungültiger Maßstab"), std::string::npos) << bad.out;
    }
    // Six exports have been refused by now, and none may have left a file in the directory that
    // SetUp created.
    EXPECT_FALSE(fs::exists(out()));
    std::string example = (fs::path(KOVELA_SOURCE_DIR) / "examples" / "messestand.json").string();
    // Example and output path are fine here; --landscape alone makes the call wrong, because dxf
    // does not take this option.
    Result dxf = runCommand(std::string(KOVELA_CLI) + " export dxf '" + example + "' -o '" +
                            (m_dir / "x.dxf").string() + "' --landscape 2>&1");
    EXPECT_EQ(dxf.status, 2);
}

} // namespace
