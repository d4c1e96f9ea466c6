// kovela-cli as a user runs it: output lines and exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out; // stdout and stderr together
};

Result run(const std::string& arguments) {
    std::string command = std::string(KOVELA_CLI) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class CliValidate : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        fs::copy_file(fs::path(KOVELA_SOURCE_DIR) / "examples" / "messestand.json", m_dir / "gut.json");
        std::ofstream(m_dir / "kaputt.json") << "{";
        std::ofstream(m_dir / "leer.json") << "{}";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST_F(CliValidate, ReportsEachFileOnItsOwnLine) {
    Result all = run("validate " + path("gut.json") + " " + path("leer.json") + " " + path("kaputt.json") + " " +
                  path("fehlt.json"));
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.out,
              path("gut.json") + ": gültig (2 Räume, 9 Objekte)\n" + path("leer.json") +
                  ": Raum- und Objektdaten fehlen.\n" + path("kaputt.json") +
                  ": The JSON document has an improper structure: missing or superfluous commas, braces, missing "
                  "keys, etc.\n" +
                  path("fehlt.json") +
                  ": Die Datei „fehlt.json“ konnte nicht geöffnet werden, da sie nicht existiert.\n");
}

TEST_F(CliValidate, ExitStatuses) {
    EXPECT_EQ(run("validate " + path("gut.json")).status, 0);
    EXPECT_EQ(run("validate " + path("leer.json")).status, 1);
    EXPECT_EQ(run("validate").status, 2);
    EXPECT_EQ(run("validate --gibtsnicht " + path("gut.json")).status, 2);
    EXPECT_EQ(run("gibtsnicht").status, 2);
    EXPECT_EQ(run("").status, 2);
    Result help = run("validate --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Aufruf: kovela-cli validate"), std::string::npos);
}

TEST_F(CliValidate, DoubleDashAllowsFileNamesStartingWithADash) {
    fs::copy_file(m_dir / "gut.json", m_dir / "-gut.json");
    fs::current_path(m_dir);
    EXPECT_EQ(run("validate -- -gut.json").out, "-gut.json: gültig (2 Räume, 9 Objekte)\n");
}

} // namespace
