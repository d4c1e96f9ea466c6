/*
 * Checks how DetailMaterials turns a plainly coloured material into a textured one: it picks a
 * kind from object type, colour and metalness, builds colour, normal and roughness bitmaps from a
 * greyscale source, and keeps the sets in a bounded cache. The fixture points it at a temporary
 * folder, so a test decides which sources exist by writing them before it calls prepare or apply.
 * Tests of apply look at the material and at the cache, whose keys read kind:tone:size; tests of
 * prepare read the pixels of the returned set. The last test leaves the fixture and decodes the
 * shipped images.
 */
#include "scene/detail_materials.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::scene;
namespace fs = std::filesystem;

namespace {

// A DetailMaterials reading its sources from a temporary folder that starts empty.
class DetailMaterialsTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works in an invalid
    // folder. DetailMaterials gets the root, while the sources lie one level down in Materials.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        fs::create_directories(m_root / "Materials");
        m_materials = std::make_unique<DetailMaterials>(m_root);
    }

    // The name is the kind itself, except for wood, which has the two sources wood-dark and
    // wood-light.
    fs::path source(const std::string& name) const { return m_root / "Materials" / (name + ".png"); }

    // A greyscale source of size × size pixels.
    void writeSource(const std::string& name, const std::function<int(int x, int y)>& grey, int size = 256) {
        QImage image(size, size, QImage::Format_Grayscale8);
        // The cast to uchar keeps the low eight bits, so the callback has to return 0 … 255. Rows
        // are written through scanLine because QImage pads them to whole 32-bit words.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.scanLine(y)[x] = uchar(grey(x, y));
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // after it.
        ASSERT_TRUE(image.save(QString::fromStdString(source(name).string()), "PNG"));
    }

    void writeBytes(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // anything reads them. Binary mode keeps line-end translation from altering them.
        std::ofstream(source(name), std::ios::binary) << bytes;
    }

    // Declared first and so destroyed last: the folder is deleted after m_materials is gone.
    QTemporaryDir m_dir;
    fs::path m_root;
    std::unique_ptr<DetailMaterials> m_materials;
};

// The diffuse has to be a colour, because apply leaves a material with any other diffuse content
// alone. A transparency of 1 is opaque; lower values lead to the glass path.
MaterialPtr plain(const Color& color, double metalness = 0, double transparency = 1) {
    MaterialData data;
    data.diffuse.contents = color;
    data.metalness.contents = metalness;
    data.transparency = transparency;
    return Material::make(std::move(data));
}

std::array<std::uint8_t, 4> pixel(const Image& image, int x, int y) {
    // Four bytes per pixel, row by row: pixel (2, 1) of a 64-wide image starts at byte (64 + 2) ×
    // 4 = 264. The coordinates are not checked against the size.
    const auto* p = image.rgba8.data() + (std::size_t(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Smallest and largest value of one channel over the image.
std::pair<int, int> range(const Image& image, int channel) {
    // The start values are swapped extremes, so the first pixel replaces both. An image without
    // pixels yields (255, 0), which matches no expected pair.
    int low = 255, high = 0;
    for (std::size_t i = channel; i < image.rgba8.size(); i += 4) {
        low = std::min<int>(low, image.rgba8[i]);
        high = std::max<int>(high, image.rgba8[i]);
    }
    return {low, high};
}

// A surface without relief has the normal (0, 0, 1), stored per channel as (n + 1) / 2 × 255.
// Checking the range over the whole image proves that no single pixel deviates.
void expectFlatNormals(const Image& normal) {
    EXPECT_EQ(range(normal, 0), std::make_pair(128, 128)); // 0.5 × 255 = 127.5, rounded up
    EXPECT_EQ(range(normal, 1), std::make_pair(128, 128));
    EXPECT_EQ(range(normal, 2), std::make_pair(255, 255));
    EXPECT_EQ(range(normal, 3), std::make_pair(255, 255));
}

} // namespace

// The folder does not exist, so the kind has to follow from the arguments alone. The cases fix the
// precedence: fabric types first, then wood types in a warm colour, then steel by type or by
// metalness above 0.3, then the concrete and leather types, with paint as the rest.
TEST(DetailMaterialsKind, ByTypeColourAndMetalness) {
    const DetailMaterials materials{fs::path("/nonexistent")};
    // Clearly warm: red 139 is over three times blue 43, and red minus the smaller of the others
    // is 96 / 255 = 0.38.
    const Color brown = Color::hex("#8b5a2b");
    struct Case {
        const char* type;
        Color color;
        double metalness;
        const char* kind;
    } cases[] = {
        {"tableround", brown, 0, "wood"},
        {"tableround", Color::hex("#8ca59b"), 0, "paint"}, // red below 1.17 × blue
        {"tableround", Color::hex("#808080"), 0, "paint"},
        {"tableround", {0.1, 0.08, 0.07, 1}, 0, "paint"}, // warm but red − min(green, blue) is 0.03
        {"tableround", brown, 0.9, "wood"},               // wood before metal
        {"bar", brown, 0, "wood"},                        // first and last words of the list
        {"europallet", brown, 0, "wood"},
        {"bar", Color::hex("#3a4a5a"), 0, "paint"},
        {"sofa2", brown, 0.9, "fabric"}, // fabric before everything
        {"tablerunner", Color::hex("#8ca59b"), 0, "fabric"},
        {"chair", brown, 0.5, "steel"},
        {"chair", brown, 0.3, "paint"}, // only above 0.3
        {"truss", Color::white(), 0, "steel"},
        {"transportcart", Color::white(), 0, "steel"},
        {"floor", Color::white(), 0, "concrete"},
        {"floorzone", Color::white(), 0, "concrete"},
        {"floor", Color::white(), 1, "steel"},
        {"speaker", Color::black(), 0, "leather"},
        {"flightcase", Color::black(), 0, "leather"},
        {"bassamp", Color::black(), 0, "leather"},
        {"chair", brown, 0, "paint"},
        {"Sofa2", brown, 0, "paint"}, // types are case-sensitive
        {"", brown, 0, "paint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.color.hex());
        EXPECT_EQ(materials.kind(c.type, c.color, c.metalness), c.kind);
    }
}

TEST_F(DetailMaterialsTest, SteelGetsItsNumbersTexturesAndSampling) {
    for (const bool studio : {false, true}) {
        SCOPED_TRACE(studio ? "studio" : "detail");
        const Color grey = Color::hex("#9aa0a6");
        // Each round needs a fresh material, since a material that already has an image as its
        // diffuse is not changed again. The metalness of 0.5 is what makes a chair steel, and it
        // is then replaced by 0.9.
        auto material = plain(grey, 0.5);
        m_materials->apply(*material, "chair", std::nullopt, studio);
        const MaterialData& d = material->data();
        const int size = studio ? 1024 : 256;
        // The size is part of the key, so the detail and studio sets of one kind live side by side
        // in the cache.
        const auto set = m_materials->cached(studio ? "steel:light:1024" : "steel:light:256");
        ASSERT_TRUE(set);
        EXPECT_EQ(d.lightingModel, LightingModel::PhysicallyBased);
        ASSERT_TRUE(d.metalness.number());
        EXPECT_DOUBLE_EQ(*d.metalness.number(), 0.9);
        EXPECT_EQ(d.diffuse.image(), set->color);
        EXPECT_EQ(d.normal.image(), set->normal);
        EXPECT_EQ(d.roughness.image(), set->roughness);
        EXPECT_EQ(set->color->width, size);
        EXPECT_DOUBLE_EQ(d.normal.intensity, 0.7);
        ASSERT_TRUE(d.multiply.color());
        // The object's own colour moves to multiply. The key holds no colour, so objects of
        // different colours can share one set and still keep their tint.
        EXPECT_EQ(*d.multiply.color(), grey);
        const Sampling expected{Wrap::Repeat,   Wrap::Repeat,   Filter::Linear,
                                Filter::Linear, Filter::Linear, studio ? 16.0f : 8.0f};
        EXPECT_EQ(d.diffuse.sampling, expected);
        EXPECT_EQ(d.normal.sampling, expected);
        EXPECT_EQ(d.roughness.sampling, expected);
    }
}

// This type and colour would give wood by themselves. The absent wood set shows that the choice is
// skipped, not made and then overridden.
TEST_F(DetailMaterialsTest, GivenKindWinsOverTheChoice) {
    auto material = plain(Color::hex("#8b5a2b"));
    m_materials->apply(*material, "tableround", std::string_view("fabric"), false);
    EXPECT_TRUE(m_materials->cached("fabric:light:256"));
    EXPECT_FALSE(m_materials->cached("wood:light:256"));
    ASSERT_TRUE(material->data().metalness.number());
    EXPECT_DOUBLE_EQ(*material->data().metalness.number(), 0);
}

// The first half relies on the revision: an unchanged number means that apply did not touch the
// material at all. That also lets the second half use the same glass for the studio pass.
TEST_F(DetailMaterialsTest, GlassChangesOnlyInStudio) {
    auto glass = plain(Color::hex("#c8e0f0"), 0, 0.22);
    const MaterialData before = glass->data();
    const auto revision = glass->revision();
    m_materials->apply(*glass, "window", std::nullopt, false);
    EXPECT_EQ(glass->revision(), revision);
    EXPECT_EQ(glass->data().lightingModel, before.lightingModel);
    EXPECT_EQ(*glass->data().roughness.number(), *before.roughness.number());

    m_materials->apply(*glass, "window", std::nullopt, true);
    const MaterialData& d = glass->data();
    EXPECT_EQ(d.lightingModel, LightingModel::PhysicallyBased);
    EXPECT_DOUBLE_EQ(*d.roughness.number(), 0.06);
    EXPECT_DOUBLE_EQ(*d.metalness.number(), 0);
    EXPECT_DOUBLE_EQ(d.fresnelExponent, 5);
    EXPECT_EQ(d.transparencyMode, TransparencyMode::DualLayer);
    EXPECT_EQ(*d.diffuse.color(), *before.diffuse.color());
    EXPECT_DOUBLE_EQ(d.transparency, 0.22);
    // Glass gets its look from numbers alone; neither pass may build or cache a texture set.
    EXPECT_EQ(m_materials->cachedCount(), 0);

    // 0.95 still counts as transparent.
    auto almost = plain(Color::white(), 0, 0.95);
    m_materials->apply(*almost, "chair", std::nullopt, false);
    EXPECT_TRUE(almost->data().diffuse.isColor());
}

TEST_F(DetailMaterialsTest, SecondApplyAndNonColourDiffuseChangeNothing) {
    auto material = plain(Color::hex("#8b5a2b"));
    m_materials->apply(*material, "tableround", std::nullopt, false);
    ASSERT_TRUE(material->data().diffuse.isImage());
    // Taken after the first apply, so that a change made by the second one would show. The second
    // call differs in type, kind and studio flag, and none of them may matter once the diffuse is
    // an image.
    const auto revision = material->revision();
    const auto image = material->data().diffuse.image();
    m_materials->apply(*material, "chair", std::string_view("steel"), true);
    EXPECT_EQ(material->revision(), revision);
    EXPECT_EQ(material->data().diffuse.image(), image);
    EXPECT_EQ(*material->data().multiply.color(), Color::hex("#8b5a2b"));

    MaterialData empty;
    // No contents at all is neither a colour nor an image, so there is nothing to tint and the
    // material must stay as it is.
    empty.diffuse.contents = std::monostate{};
    auto nothing = Material::make(empty);
    const auto nothingRevision = nothing->revision();
    m_materials->apply(*nothing, "chair", std::nullopt, true);
    EXPECT_EQ(nothing->revision(), nothingRevision);
}

TEST_F(DetailMaterialsTest, DarkWoodBelowBrightnessPointFortyTwo) {
    // Stripes across x in the dark source and across y in the light one: the normal map shows
    // which source was drawn.
    writeSource("wood-dark", [](int x, int) { return (x / 8) % 2 ? 230 : 40; });
    writeSource("wood-light", [](int, int y) { return (y / 8) % 2 ? 230 : 40; });
    // Brightness is the largest component, here red, so 0.41 is dark and 0.42 itself already
    // light. flatChannel is the normal channel without relief: stripes across x tilt only red and
    // leave green (1) flat, stripes across y the reverse.
    struct Case {
        double red;
        const char* key;
        int flatChannel;
    } cases[] = {{0.41, "wood:dark:256", 1}, {0.42, "wood:light:256", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto material = plain({c.red, 0.25, 0.1, 1});
        m_materials->apply(*material, "tablesquare", std::nullopt, false);
        const auto set = m_materials->cached(c.key);
        ASSERT_TRUE(set);
        EXPECT_EQ(material->data().normal.image(), set->normal);
        EXPECT_EQ(range(*set->normal, c.flatChannel), std::make_pair(128, 128));
        // 1 − flatChannel picks the other of red and green. The bounds lie 28 on either side of
        // the flat value 128, so rising and falling edges must both be present.
        const auto [low, high] = range(*set->normal, 1 - c.flatChannel);
        EXPECT_LT(low, 100);
        EXPECT_GT(high, 156);
    }
}

TEST_F(DetailMaterialsTest, OneTextureSetPerKey) {
    std::vector<MaterialPtr> tables;
    for (int i = 0; i < 200; ++i) {
        tables.push_back(plain(Color::hex("#b5834f")));
        m_materials->apply(*tables.back(), "tableround", std::nullopt, false);
    }
    // Two hundred equal tables lead to one key and so to one set; comparing each image with the
    // first shows that the set is really shared.
    EXPECT_EQ(m_materials->cachedCount(), 1);
    for (const auto& table : tables)
        EXPECT_EQ(table->data().diffuse.image(), tables.front()->data().diffuse.image());
}

TEST_F(DetailMaterialsTest, MissingSourceGivesFlatNormalsAndNoise) {
    const auto set = m_materials->prepare("steel", Color::white(), 256, false);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->size, 256);
    // A missing file is no failure: the set is complete, its normals are flat, and colour and
    // roughness come from a noise value N computed from the pixel position.
    expectFlatNormals(*set->normal);
    // Colour factors 0.98 … 1.005 of white.
    EXPECT_EQ(range(*set->color, 0), std::make_pair(250, 255));
    EXPECT_EQ(range(*set->color, 3), std::make_pair(255, 255));
    // Roughness (N/256 − 0.5) × 0.09 + 0.28 over N = 0 … 256: 60 … 83, on average 0.28.
    EXPECT_EQ(range(*set->roughness, 0), std::make_pair(60, 83));
    const auto& r = set->roughness->rgba8;
    double sum = 0;
    for (std::size_t i = 0; i < r.size(); i += 4)
        sum += r[i];
    // Every fourth byte is a red value, so size / 4 is the pixel count. Dividing by 255 brings the
    // mean back to the 0 … 1 scale of the roughness.
    EXPECT_NEAR(sum / (r.size() / 4) / 255, 0.28, 0.002);

    // Pixel (x 2, y 1): N = (104729 + 2 × 7919) mod 257 = 34, so v = 0.9833.
    const auto coloured = m_materials->prepare("paint", {0.5, 0.2, 1, 1}, 64, false);
    ASSERT_TRUE(coloured);
    // The factor applies per channel: 0.5 × 0.9833 × 255 = 125.4, 0.2 gives 50.1 and 1 gives
    // 250.7, each rounded to the nearest integer. Alpha is not darkened.
    EXPECT_EQ(pixel(*coloured->color, 2, 1), (std::array<std::uint8_t, 4>{125, 50, 251, 255}));
}

TEST_F(DetailMaterialsTest, SourceDrivesColourAndNormals) {
    // Left half black, right half white: mean 0.5, an edge at x 128 and one at the wrap-around.
    writeSource("wood-light", [](int x, int) { return x < 128 ? 0 : 255; });
    // The requested size equals the source size, so the pixel positions below are those of the
    // source.
    const auto set = m_materials->prepare("wood", {0.5, 0.5, 0.5, 1}, 256, false);
    ASSERT_TRUE(set);
    // v clamped to 0.5 on black and 1.45 on white.
    EXPECT_EQ(pixel(*set->color, 10, 5), (std::array<std::uint8_t, 4>{64, 64, 64, 255}));
    // 1.45 × 0.5 × 255 = 184.9, rounded to 185; the black half gives 0.5 × 0.5 × 255 = 63.75,
    // rounded to 64.
    EXPECT_EQ(pixel(*set->color, 200, 5), (std::array<std::uint8_t, 4>{185, 185, 185, 255}));
    // Bump 1.2: dx = ±1.2 at the two edges, the wrap-around one rising the other way.
    EXPECT_EQ(pixel(*set->normal, 127, 9), (std::array<std::uint8_t, 4>{30, 128, 209, 255}));
    // The normal (1.2, 0, 1) has length 1.562, so x is 0.768 and is stored as 0.884 × 255 = 225;
    // at pixel 127 the sign turns and gives 30. That both 127 and 0 react means the slope is taken
    // between the two neighbours; a one-sided difference would move one of the edges by a pixel.
    EXPECT_EQ(pixel(*set->normal, 0, 9), (std::array<std::uint8_t, 4>{225, 128, 209, 255}));
    EXPECT_EQ(pixel(*set->normal, 64, 9), (std::array<std::uint8_t, 4>{128, 128, 255, 255}));
}

TEST_F(DetailMaterialsTest, BrokenSourcesCountAsMissing) {
    QImage small(8, 8, QImage::Format_Grayscale8);
    small.fill(10);
    QByteArray png;
    {
        // The inner scope closes the buffer before png is read.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    // A valid PNG whose header claims another size (the decoder reads the header first).
    const auto claiming = [&](std::uint32_t width, std::uint32_t height) {
        std::string bytes(png.constData(), png.size());
        // A PNG starts with 8 signature bytes, then 4 for the chunk length and 4 for its type, so
        // the width lies at byte 16 and the height at byte 20, high byte first. 4097 becomes 00 00
        // 10 01.
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = char(width >> (24 - 8 * i));
            bytes[20 + i] = char(height >> (24 - 8 * i));
        }
        return bytes;
    };
    const std::string cases[] = {
        "not a picture", std::string(png.constData(), 40), // cut off
        claiming(100000, 100000), claiming(4097, 4097),    // larger than 4096 × 4096 pixels is not grain
    };
    for (const auto& bytes : cases) {
        // Each case overwrites the same file, so prepare has to read the source again on every
        // call; a remembered result would carry one case into the next.
        writeBytes("concrete", bytes);
        const auto set = m_materials->prepare("concrete", Color::white(), 64, false);
        ASSERT_TRUE(set);
        expectFlatNormals(*set->normal);
        EXPECT_EQ(range(*set->color, 0), std::make_pair(250, 255));
    }
    // The same file with its own size is a source; so dark (L 0.039) that the mean's floor of 0.05
    // sets the factor: 0.784 × 255 = 200.
    writeBytes("concrete", std::string(png.constData(), png.size()));
    // Equal ends of the range also show that the noise plays no part once a source is found.
    EXPECT_EQ(range(*m_materials->prepare("concrete", Color::white(), 64, false)->color, 0),
              std::make_pair(200, 200));

    // A kind never names a file outside the folder.
    writeSource(
        "steel", [](int x, int) { return x * 255 / 63; }, 64);
    // The path leads back to the ramp just written, which would give visible relief. Flat normals
    // therefore prove that the file was not opened under this name.
    expectFlatNormals(*m_materials->prepare("../Materials/steel", Color::white(), 64, false)->normal);
}

// A side of 1 << 20 would need 2^40 pixels of four bytes, 4 TiB for one image, so the size has to
// be refused before anything is allocated.
TEST_F(DetailMaterialsTest, NoBitmapForImpossibleSizes) {
    for (const int size : {0, -256, 1 << 20})
        EXPECT_FALSE(m_materials->prepare("paint", Color::white(), size, false)) << size;
}

TEST_F(DetailMaterialsTest, CacheKeepsAtMost48SetsLeastRecentlyUsedOut) {
    // A given kind is not compared with a list: each invented name gets its own key and, without a
    // source, a set made of noise. That makes it easy to fill the cache.
    const auto applyKind = [&](const std::string& kind) {
        auto material = plain(Color::white());
        m_materials->apply(*material, "chair", std::string_view(kind), false);
    };
    for (int i = 0; i < 48; ++i)
        applyKind("k" + std::to_string(i));
    EXPECT_EQ(m_materials->cachedCount(), 48);
    // Using k0 again leaves k1 as the oldest, so k48 pushes out k1 and k49 pushes out k2.
    applyKind("k0"); // used again: now the most recent
    applyKind("k48");
    applyKind("k49");
    EXPECT_EQ(m_materials->cachedCount(), 48);
    // One set costs 3 images × 256 × 256 × 4 bytes = 786432. The total stays far below the cost
    // limit, so here the count is what evicts.
    EXPECT_EQ(m_materials->cachedCost(), 48 * 786432);
    EXPECT_TRUE(m_materials->cached("k0:light:256"));
    EXPECT_FALSE(m_materials->cached("k1:light:256"));
    EXPECT_FALSE(m_materials->cached("k2:light:256"));
    EXPECT_TRUE(m_materials->cached("k3:light:256"));
    EXPECT_TRUE(m_materials->cached("k49:light:256"));
}

// A studio set costs 3 × 1024 × 1024 × 4 = 12582912 bytes and sixteen of them fill the limit
// exactly. The seventeenth evicts the oldest long before the count of 48 matters.
TEST_F(DetailMaterialsTest, CacheCostStaysWithinSixteenLargeSets) {
    for (int i = 0; i < 17; ++i) {
        auto material = plain(Color::white());
        m_materials->apply(*material, "chair", std::string_view("c" + std::to_string(i)), true);
        // The set in use stays with the material even when the cache lets it go.
        EXPECT_TRUE(material->data().diffuse.isImage());
        EXPECT_LE(m_materials->cachedCost(), DetailMaterials::costLimit);
    }
    EXPECT_EQ(m_materials->cachedCount(), 16);
    EXPECT_EQ(m_materials->cachedCost(), DetailMaterials::costLimit);
    EXPECT_FALSE(m_materials->cached("c0:light:1024"));
    EXPECT_TRUE(m_materials->cached("c16:light:1024"));
}

TEST(DetailMaterialsResources, EveryShippedImageDecodes) {
    const fs::path folder = fs::path(KOVELA_SOURCE_DIR) / "resources" / "KovelaResources" / "Materials";
    // The studio textures are 1024 pixels wide as well, so these sources match them pixel for
    // pixel.
    for (const char* name : {"wood-dark", "wood-light", "fabric", "steel", "concrete", "leather", "paint"}) {
        SCOPED_TRACE(name);
        const auto image = Image::load(folder / (std::string(name) + ".png"));
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->hdr);
        EXPECT_EQ(image->width, 1024);
        EXPECT_EQ(image->height, 1024);
    }
    const auto studio = Image::load(folder / "studio-small-02-2k.hdr");
    ASSERT_TRUE(studio);
    EXPECT_TRUE(studio->hdr);
    EXPECT_EQ(studio->width, 2048);
    EXPECT_EQ(studio->height, 1024);
    // Softboxes well above 1 light the scene; the floor below the horizon stays mid-grey.
    EXPECT_GT(*std::max_element(studio->rgb32f.begin(), studio->rgb32f.end()), 8.0f);
    // Three floats per pixel: this is the red value of column 7 in row 1020 of 1024, close to the
    // bottom edge and so almost straight down.
    const float nadir = studio->rgb32f[(std::size_t(1020) * 2048 + 7) * 3];
    EXPECT_GT(nadir, 0.1f);
    EXPECT_LT(nadir, 0.4f);

    // The shared library reads them: wood grain gives a normal map with relief.
    const auto wood = DetailMaterials::shared().prepare("wood", Color::white(), 256, true);
    ASSERT_TRUE(wood);
    // A source that was not found would give exactly (128, 128), so any other range shows that the
    // shared library located its folder.
    EXPECT_NE(range(*wood->normal, 0), std::make_pair(128, 128));
}
