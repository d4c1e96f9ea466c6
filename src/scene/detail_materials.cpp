/*
 * Gives plain coloured materials a physically based look by choosing a surface kind and attaching
 * generated colour, normal and roughness images. apply() is the entry point: it picks a kind from
 * the type name, colour and metalness unless the caller names one, then fetches the texture set
 * for that kind, wood shade and size from a cache or builds it with prepare(). Sets are built in
 * white and tinted through the material's multiply slot, so objects of different colours share one
 * set. One mutex serialises builds and a second guards the cache, its running cost and its use
 * clock.
 */
#include "scene/detail_materials.h"

#include "scene/scene_resources.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

namespace kovela::scene {

namespace {

// The type sets as the program writes them; the sets hold views into these.
constexpr std::string_view woodTypes =
    "bar cagebar coffeetable sidetable standinground standingsquare tableround tablesquare banquet beertable "
    "beerbench crossback acoustic guitar bass piano grandpiano shelflow shelfhigh shelfopen sideboard "
    "sideboardwide receptiondesk standcabinet lectern europallet";
constexpr std::string_view fabricTypes =
    "sofa2 sofa3 armchair pouf beanbag loungebench rug roundrug loungerug loungeruground molton clothwhite "
    "clothblack clothred partition exhibitionwall tableclothwhite tableclothsand tablerunner";
constexpr std::string_view metalTypes =
    "truss circletruss plate stainlesstable industrialhigh industriallow coatrack rackmirror queue micstand "
    "palletjack crowdbarrier constructionfence servingcart transportcart";

// Splits at spaces without copying, so the text behind `list` must outlive the set. Empty words
// from doubled or trailing spaces are skipped.
std::unordered_set<std::string_view> words(std::string_view list) {
    std::unordered_set<std::string_view> set;
    while (!list.empty()) {
        const std::size_t space = list.find(' ');
        const std::string_view word = list.substr(0, space);
        if (!word.empty()) set.insert(word);
        // Must leave before the next line: npos + 1 wraps to 0, nothing would be removed and the
        // loop would never end.
        if (space == std::string_view::npos) break;
        list.remove_prefix(space + 1);
    }
    return set;
}

// Sources larger than this are not material grain but a broken or hostile file.
constexpr std::int64_t maxSourcePixels = 4096LL * 4096LL;
// The largest texture prepare() makes: three of these are already 768 MiB.
constexpr int maxSize = 8192;

// The centre around which prepare() spreads its roughness noise. Leather, paint and unknown kinds
// share the last value.
double baseRoughness(std::string_view kind) {
    if (kind == "steel") return 0.28;
    if (kind == "wood") return 0.5;
    if (kind == "fabric") return 0.94;
    if (kind == "concrete") return 0.9;
    return 0.6;
}

// How strongly brightness differences in the source tilt the normals; steel stays almost flat.
double bumpStrength(std::string_view kind) {
    if (kind == "wood") return 1.2;
    if (kind == "fabric") return 0.8;
    if (kind == "concrete") return 0.4;
    if (kind == "steel") return 0.07;
    return 0.1;
}

// The nearest integer, clamped to a byte; NaN is 0.
std::uint8_t byte(double value) {
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<std::uint8_t>(std::lround(value));
}

// A file name made of the kind alone: a kind never reaches outside the materials folder.
bool isPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// Luminance (R + G + B) / 765 of the source scaled to size × size; empty when there is no usable
// source.
std::vector<float> sourceLuminance(const std::filesystem::path& file, int size) {
    const ImagePtr source = Image::load(file, maxSourcePixels);
    // The byte count must match exactly, because the QImage below wraps this buffer without
    // copying it and reads width × 4 bytes for each row.
    if (!source || source->hdr || source->width <= 0 || source->height <= 0 ||
        source->rgba8.size() != std::size_t(source->width) * source->height * 4)
        return {};
    // The source's alpha plays no part: a grain image is opaque.
    const QImage wrapped(source->rgba8.data(), source->width, source->height, source->width * 4,
                         QImage::Format_RGBX8888);
    // Smooth scaling may return another pixel format, while the loop below reads bytes in R, G, B
    // order. `source` stays alive to the end of the function, as the result may still share its
    // buffer.
    QImage drawn = wrapped.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGBX8888);
    if (drawn.isNull() || drawn.width() != size || drawn.height() != size) return {};
    std::vector<float> luminance(std::size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        const uchar* row = drawn.constScanLine(y);
        float* out = luminance.data() + std::size_t(y) * size;
        for (int x = 0; x < size; ++x)
            out[x] = float(int(row[4 * x]) + row[4 * x + 1] + row[4 * x + 2]) / 765.0f;
    }
    return luminance;
}

// Callers fill in all four bytes of each pixel, alpha included. A failed allocation throws, and
// prepare() turns that into no set.
std::shared_ptr<Image> makeImage(int size) {
    auto image = std::make_shared<Image>();
    image->width = size;
    image->height = size;
    image->rgba8.resize(std::size_t(size) * size * 4);
    return image;
}

} // namespace

// Built on the first call, which C++ makes thread-safe. The resource root is read at that moment
// and kept from then on.
DetailMaterials& DetailMaterials::shared() {
    static DetailMaterials instance(SceneResources::current().root);
    return instance;
}

DetailMaterials::DetailMaterials(std::filesystem::path resourceRoot)
    : m_root(std::move(resourceRoot)), m_wood(words(woodTypes)), m_fabric(words(fabricTypes)),
      m_metals(words(metalTypes)) {}

// The order decides: fabric wins over everything, and wood is tested before metalness. A "bar" in
// (0.6, 0.4, 0.2) is wood, since 0.6 > 0.234 and 0.6 - 0.2 > 0.035. In grey (0.5, 0.5, 0.5) it
// fails, as 0.5 is not above 0.585, and becomes steel or paint depending on metalness.
std::string DetailMaterials::kind(std::string_view type, const Color& color, double metalness) const {
    if (m_fabric.contains(type)) return "fabric";
    // A wood type in a cold or grey colour is painted, not wood.
    if (m_wood.contains(type) && color.r > 1.17 * color.b && color.r - std::min(color.g, color.b) > 0.035)
        return "wood";
    if (metalness > 0.3 || m_metals.contains(type)) return "steel";
    if (type == "floor" || type == "floorzone") return "concrete";
    static const std::unordered_set<std::string_view> leather{
        "speaker", "subwoofer", "fullrange", "linearray", "monitor", "amp", "bassamp", "flightcase"};
    if (leather.contains(type)) return "leather";
    return "paint";
}

void DetailMaterials::apply(Material& material, std::string_view type, std::optional<std::string_view> kind,
                            bool studio) {
    const MaterialData& current = material.data();
    // An image (for example a set applied before) or nothing: not ours to change.
    const Color* diffuse = current.diffuse.color();
    if (!diffuse) return;
    // Copied, because replacing the diffuse contents below may destroy the colour the pointer
    // leads to, and multiply still needs it.
    const Color color = *diffuse;

    // At 0.95 or below the surface counts as see-through and gets no textures: studio mode makes
    // it smooth glass, otherwise it is left unchanged.
    if (current.transparency <= 0.95) {
        if (!studio) return;
        MaterialData& glass = material.edit();
        glass.lightingModel = LightingModel::PhysicallyBased;
        glass.roughness.contents = 0.06;
        glass.metalness.contents = 0.0;
        glass.fresnelExponent = 5;
        glass.transparencyMode = TransparencyMode::DualLayer;
        return;
    }

    const double* metalnessNumber = current.metalness.number();
    // A kind named by the caller is taken as it is, even an unknown one, which then gets the
    // default values. Metalness that is not a plain number counts as 0.
    const std::string chosen =
        kind ? std::string(*kind) : this->kind(type, color, metalnessNumber ? *metalnessNumber : 0);
    const bool darkWood = chosen == "wood" && color.brightness() < 0.42;
    const int size = studio ? 1024 : 256;
    // Holds everything that changes the built images, for example "wood:dark:256". The colour is
    // left out because it is applied later; kinds other than wood are always ":light".
    const std::string key = chosen + (darkWood ? ":dark" : ":light") + (studio ? ":1024" : ":256");

    std::shared_ptr<const TextureSet> set;
    {
        // One build per key, even when several threads ask at once.
        std::lock_guard build(m_buildMutex);
        // lookup() and store() take the cache mutex themselves, always inside the build mutex.
        // Keep that order; cached() can still answer while a build runs.
        set = lookup(key);
        if (!set) {
            // White keeps the set free of any one object's colour. A failed build is not stored,
            // so the next call tries again.
            set = prepare(chosen, Color::white(), size, darkWood);
            if (set) store(key, set);
        }
    }

    MaterialData& data = material.edit();
    data.lightingModel = LightingModel::PhysicallyBased;
    // Plain numbers come first, so a material without a set still has a fitting roughness; the
    // roughness image replaces this one when there is a set.
    data.roughness.contents = chosen == "steel"      ? 0.28
                              : chosen == "wood"     ? 0.5
                              : chosen == "fabric"   ? 0.94
                              : chosen == "concrete" ? 0.9
                                                     : 0.58;
    data.metalness.contents = chosen == "steel" ? 0.9 : 0.0;
    if (set) {
        // From here the diffuse slot holds an image, so a second apply() returns early. The
        // original colour moves to multiply, which tints the white-based texture.
        data.diffuse.contents = set->color;
        data.multiply.contents = color;
        data.normal.contents = set->normal;
        data.normal.intensity = 0.7;
        data.roughness.contents = set->roughness;
    }
    // Repeating suits the images, whose normals are computed with neighbours taken across the
    // opposite edge.
    const Sampling sampling{Wrap::Repeat,   Wrap::Repeat,   Filter::Linear,
                            Filter::Linear, Filter::Linear, studio ? 16.0f : 8.0f};
    data.diffuse.sampling = sampling;
    data.normal.sampling = sampling;
    data.roughness.sampling = sampling;
}

// Touches neither cache nor locks. A missing or unusable source image is no failure: noise then
// supplies the colour variation.
std::shared_ptr<const TextureSet> DetailMaterials::prepare(std::string_view kind, const Color& color,
                                                           int size, bool darkWood) const {
    if (size < 1 || size > maxSize) return nullptr;
    try {
        const std::string sourceName =
            kind == "wood" ? (darkWood ? "wood-dark" : "wood-light") : std::string(kind);
        std::vector<float> luminance;
        if (isPlainName(sourceName))
            luminance = sourceLuminance(m_root / "Materials" / (sourceName + ".png"), size);
        const bool hasSource = !luminance.empty();
        // A uniform height has no differences, so the normal map comes out flat at (128, 128,
        // 255).
        if (!hasSource) luminance.assign(std::size_t(size) * size, 0.5f);

        double sum = 0;
        for (const float l : luminance)
            sum += l;
        // The floor keeps the division below from blowing up on a black or very dark source.
        const double mean = std::max(sum / double(luminance.size()), 0.05);
        const double k = bumpStrength(kind);
        const double q = baseRoughness(kind);
        // Neighbouring pixels differ less as the image gets finer, so the strength grows with
        // size: wood has 1.2 at 256 and 4.8 at 1024.
        const double bump = double(size) / 256 * k;

        auto colorImage = makeImage(size);
        auto normalImage = makeImage(size);
        auto roughnessImage = makeImage(size);
        const double channels[3] = {color.r * 255, color.g * 255, color.b * 255};
        const auto at = [&](int y, int x) { return double(luminance[std::size_t(y) * size + x]); };
        // Everything that depends on the noise alone, for each of its 257 values.
        std::array<std::uint8_t, 257> roughnessOf;
        std::array<std::array<std::uint8_t, 3>, 257> noiseColorOf;
        for (int n = 0; n < 257; ++n) {
            // For wood, with q = 0.5, the noise runs from 116 to 139, which is 0.5 ± 0.045.
            roughnessOf[n] = byte(((n / 256.0 - 0.5) * 0.09 + q) * 255);
            for (int c = 0; c < 3; ++c)
                noiseColorOf[n][c] = byte((0.98 + 0.025 * n / 256.0) * channels[c]);
        }

        for (int y = 0; y < size; ++y) {
            const int up = y == 0 ? size - 1 : y - 1;
            const int down = y == size - 1 ? 0 : y + 1;
            std::uint8_t* colorRow = colorImage->rgba8.data() + std::size_t(y) * size * 4;
            std::uint8_t* normalRow = normalImage->rgba8.data() + std::size_t(y) * size * 4;
            std::uint8_t* roughnessRow = roughnessImage->rgba8.data() + std::size_t(y) * size * 4;
            // N = (104729 y + 7919 x) mod 257, stepped along the row.
            int noise = int(104729LL * y % 257);
            for (int x = 0; x < size; ++x, noise = (noise + 7919 % 257) % 257) {
                if (hasSource) {
                    // Brightness relative to the mean, so the texture varies around the given
                    // colour whatever the source's exposure. With mean 0.4, a pixel of 0.3 gives
                    // 0.75, and a white channel becomes 191.
                    const double v = std::clamp(at(y, x) / mean, 0.5, 1.45);
                    for (int c = 0; c < 3; ++c)
                        colorRow[4 * x + c] = byte(v * channels[c]);
                } else {
                    for (int c = 0; c < 3; ++c)
                        colorRow[4 * x + c] = noiseColorOf[noise][c];
                }
                colorRow[4 * x + 3] = 255;

                const int left = x == 0 ? size - 1 : x - 1;
                const int right = x == size - 1 ? 0 : x + 1;
                // Central differences give the slope, and dividing by z makes the normal unit
                // length before it is packed from -1…1 into bytes. With bump 1.2, a rise of 0.5
                // from left to right gives dx = 0.6 and z ≈ 1.166, so the pixel is (62, 128, 237).
                const double dx = bump * (at(y, right) - at(y, left));
                const double dy = bump * (at(down, x) - at(up, x));
                const double z = std::sqrt(dx * dx + dy * dy + 1);
                normalRow[4 * x] = byte((0.5 - 0.5 * dx / z) * 255);
                normalRow[4 * x + 1] = byte((0.5 - 0.5 * dy / z) * 255);
                normalRow[4 * x + 2] = byte((0.5 + 0.5 / z) * 255);
                normalRow[4 * x + 3] = 255;

                roughnessRow[4 * x] = roughnessRow[4 * x + 1] = roughnessRow[4 * x + 2] = roughnessOf[noise];
                roughnessRow[4 * x + 3] = 255;
            }
        }

        auto set = std::make_shared<TextureSet>();
        set->color = std::move(colorImage);
        set->normal = std::move(normalImage);
        set->roughness = std::move(roughnessImage);
        // cost() is computed from this, so the cache accounting depends on it.
        set->size = size;
        return set;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Does not refresh the set's age, unlike lookup(), so looking here never changes what is evicted
// next.
std::shared_ptr<const TextureSet> DetailMaterials::cached(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_cache.find(std::string(key));
    return found == m_cache.end() ? nullptr : found->second.set;
}

int DetailMaterials::cachedCount() const {
    std::lock_guard lock(m_mutex);
    return int(m_cache.size());
}

std::int64_t DetailMaterials::cachedCost() const {
    std::lock_guard lock(m_mutex);
    return m_cost;
}

std::shared_ptr<const TextureSet> DetailMaterials::lookup(const std::string& key) {
    std::lock_guard lock(m_mutex);
    const auto found = m_cache.find(key);
    if (found == m_cache.end()) return nullptr;
    found->second.used = ++m_clock;
    return found->second.set;
}

void DetailMaterials::store(const std::string& key, std::shared_ptr<const TextureSet> set) {
    std::lock_guard lock(m_mutex);
    // Read before the set is moved into its entry below.
    const std::int64_t cost = set->cost();
    if (const auto old = m_cache.find(key); old != m_cache.end()) {
        m_cost -= old->second.set->cost();
        m_cache.erase(old);
    }
    m_cache[key] = Entry{std::move(set), ++m_clock};
    m_cost += cost;
    // The newest entry has the highest clock value and so goes last. Studio sets cost 12582912
    // bytes each, so sixteen reach the cost limit exactly, while sets of size 256 meet the count
    // limit first. An evicted set lives on for whoever still holds it.
    while (!m_cache.empty() && (int(m_cache.size()) > countLimit || m_cost > costLimit)) {
        auto oldest = m_cache.begin();
        for (auto i = m_cache.begin(); i != m_cache.end(); ++i)
            if (i->second.used < oldest->second.used) oldest = i;
        m_cost -= oldest->second.set->cost();
        m_cache.erase(oldest);
    }
}

} // namespace kovela::scene
