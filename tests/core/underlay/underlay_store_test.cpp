// Attachments and underlays as stored data: hashes, base64, and that every way a project is
// written carries them.
#include "core/project_files.h"
#include "core/underlay/attachments.h"
#include "project_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace kovela::core;
namespace fs = std::filesystem;

// Checks the encodings against published values, so that stored hashes and files stay readable by
// other tools.
TEST(Attachments, HashesAndBase64MatchTheirStandards) {
    EXPECT_EQ(Attachments::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    struct Case {
        std::string bytes, base64;
    };
    // The rows cover input lengths of 0 to 3 bytes and thus each kind of padding. The last one has
    // a zero byte, hence the explicit length 3: 00 FF 10 splits into the six-bit values 0, 15, 60,
    // 16, which is "AP8Q".
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{std::string("\0\xff\x10", 3), "AP8Q"}}) {
        EXPECT_EQ(Attachments::base64Encode(c.bytes), c.base64);
        EXPECT_EQ(Attachments::base64Decode(c.base64), c.bytes) << c.base64;
    }
    // Decoding is strict: "Zg=" is not a multiple of four characters, "Z!==" holds a character
    // outside the alphabet, and even a trailing line break is refused.
    for (const char* bad : {"Zg=", "Z!==", "Zm9v\n"})
        EXPECT_FALSE(Attachments::base64Decode(bad)) << bad;
}

namespace {

// Builds a project with two attachments of which only the first is used by an underlay. The second
// is the orphan that writing must drop. The hash of the used file goes back through the parameter.
Project projectWithUnderlay(std::string& hash) {
    Project project("Halle");
    // The length 12 keeps the zero byte and the byte after it, at which a plain C string would
    // end.
    hash = project.addAttachment({"halle.dxf", "image/vnd.dxf", std::string("0\nSECTION\n\0\xfe", 12)});
    project.addAttachment({"alt.png", "image/png", "nicht mehr gebraucht"});
    PlanRoom room = project.activeRoom();
    Underlay u = Underlay::make("Halle", "dxf", hash, 0.001);
    u.setX(2.5);
    u.setRotation(30);
    u.setHiddenLayers({"Möbel"});
    room.setUnderlays({u});
    project.setActiveRoom(room);
    return project;
}

} // namespace

TEST(Attachments, EveryWrittenFormCarriesUsedFilesAndDropsOrphans) {
    std::string hash;
    Project project = projectWithUnderlay(hash);
    ASSERT_EQ(project.attachments().size(), 2u);
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("kovela-underlay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The two extensions take the same project through both file forms.
    for (const fs::path& path : {dir / "a.json", dir / "b.kovela"}) {
        ProjectFiles::save(project, path, "1.0");
        Project back = ProjectFiles::load(path);
        EXPECT_EQ(back.attachments().size(), 1u) << path;
        std::optional<Attachment> file = back.attachment(hash);
        ASSERT_TRUE(file) << path;
        EXPECT_EQ(file->bytes, std::string("0\nSECTION\n\0\xfe", 12));
        EXPECT_EQ(file->name, "halle.dxf");
        std::vector<Underlay> list = back.activeRoom().underlays();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0], project.activeRoom().underlays()[0]);
        EXPECT_EQ(list[0].hiddenLayers(), std::vector<std::string>{"Möbel"});
        EXPECT_TRUE(list[0].layerHidden("Möbel"));
    }
    // Removing the underlay orphans its file: the next write drops it.
    PlanRoom room = project.activeRoom();
    room.setUnderlays({});
    project.setActiveRoom(room);
    // Both attachments are orphans now, so nothing may be left after a round trip.
    EXPECT_TRUE(Project::decode(project.encoded()).attachments().empty());
    fs::remove_all(dir);
}

TEST(Attachments, MergingAProjectKeepsItsUnderlayFiles) {
    std::string hash;
    Project other = projectWithUnderlay(hash);
    Project merged = ProjectFiles::merged(Project("Ziel"), other);
    // Encoding drops files that no underlay uses. Finding the hash afterwards therefore shows that
    // the merge took over the underlay as well as its file.
    Project back = Project::decode(merged.encoded());
    EXPECT_TRUE(back.attachment(hash));
}

TEST(Underlay, PlacementMapsSourceToRoomAndBack) {
    Underlay u = Underlay::make("H", "dxf", "x", 0.01); // centimetres
    u.setX(3);
    u.setZ(-2);
    u.setRotation(90);
    // 100 cm along source x, turned a quarter: one metre along the turned axis.
    Point2 p = u.toRoom(100, 0);
    // The order is scale, turn, move: 100 units times 0.01 is 1 m, which is rotated and only then
    // shifted by (3, -2). Moving first would turn the offset too.
    Point2 expected = Point2{1, 0}.rotated(90) + Point2{3, -2};
    EXPECT_NEAR(p.x, expected.x, 1e-12);
    EXPECT_NEAR(p.z, expected.z, 1e-12);
    // Source y is up, room z is toward the viewer.
    Underlay plain = Underlay::make("H", "dxf", "x", 1);
    EXPECT_EQ(plain.toRoom(0, 2), (Point2{0, -2}));
    // toSource must undo toRoom, including the flipped axis; the tolerance leaves room for
    // rounding in the rotation.
    Point2 back = u.toSource(u.toRoom(12.5, -7));
    EXPECT_NEAR(back.x, 12.5, 1e-9);
    EXPECT_NEAR(back.z, -7, 1e-9);
}
