// Uploads on first use and keeps what the scene still refers to.
#include "render/gpu_cache.h"

#include "render/draw_list.h"
#include "render/render_types.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>
#include <array>
#include <cmath>

namespace kovela::render {

namespace {

constexpr GLenum maxAnisotropyParameter = 0x84FE; // GL_TEXTURE_MAX_ANISOTROPY

// Input outside 0 to 1 is clamped first. An sRGB value of 0.5 becomes about 0.214.
float linear(double srgb) {
    double c = std::clamp(srgb, 0.0, 1.0);
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

glm::vec3 linear(const scene::Color& c) {
    return {linear(c.r), linear(c.g), linear(c.b)};
}

// The table is filled on the first call through the scalar linear(), which spares a pow() for each
// channel of an image. A byte cannot index past its 256 entries.
float srgbByteToLinear(std::uint8_t v) {
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = linear(i / 255.0);
        return t;
    }();
    return table[v];
}

// The inverse of srgbByteToLinear(). Clamping first keeps the rounded result within a byte. Linear
// 0.5, the mean of black and white, gives 188 rather than 128.
std::uint8_t linearToSrgbByte(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(s * 255.0f));
}

// The next level of a mip chain: each texel the mean of the (up to) 2 × 2 texels above it.
std::vector<float> halve(const std::vector<float>& level, int width, int height, int channels) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<float> next(std::size_t(w) * std::size_t(h) * std::size_t(channels));
    for (int y = 0; y < h; ++y) {
        // The clamp matters when a side is down to one texel: for a 4 × 1 level both rows are row
        // 0, so it is counted twice and the weight of 0.25 still yields a true mean.
        const std::size_t row0 = std::size_t(std::min(2 * y, height - 1)) * width;
        const std::size_t row1 = std::size_t(std::min(2 * y + 1, height - 1)) * width;
        for (int x = 0; x < w; ++x) {
            const std::size_t x0 = std::size_t(std::min(2 * x, width - 1));
            const std::size_t x1 = std::size_t(std::min(2 * x + 1, width - 1));
            float* out = &next[(std::size_t(y) * w + x) * channels];
            for (int c = 0; c < channels; ++c)
                out[c] = 0.25f * (level[(row0 + x0) * channels + c] + level[(row0 + x1) * channels + c] +
                                  level[(row1 + x0) * channels + c] + level[(row1 + x1) * channels + c]);
        }
    }
    return next;
}

// Frames an entry may go unused before it is dropped although its data still exists somewhere
// (a model kept in a cache but not shown).
constexpr std::uint64_t idleFrames = 600;

} // namespace

// Fills levels 1 and up; the caller has already allocated storage for the whole chain and uploaded
// level 0. The level passed in is that full-size image as floats, in linear light where it holds
// colour, and is taken by value so that callers can move it in. Three channels are uploaded as
// floats and srgb is ignored; otherwise four channels are expected and stored as bytes.
void uploadSmallerLevels(QOpenGLTexture& texture, std::vector<float> level, int width, int height,
                         int channels, bool srgb) {
    QOpenGLPixelTransferOptions options;
    options.setAlignment(1);
    std::vector<std::uint8_t> bytes;
    for (int l = 1; l < texture.mipLevels(); ++l) {
        // Each level comes from the float version of the one before, not from its bytes, so
        // rounding does not build up along the chain. An 8 × 4 image goes through 4 × 2, 2 × 1 and
        // 1 × 1.
        level = halve(level, width, height, channels);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        if (channels == 3) {
            texture.setData(l, QOpenGLTexture::RGB, QOpenGLTexture::Float32, level.data(), &options);
            continue;
        }
        bytes.resize(level.size());
        // Every fourth value is alpha, which an sRGB texture stores linearly, so it is only scaled
        // and never encoded.
        for (std::size_t i = 0; i < level.size(); ++i)
            bytes[i] =
                srgb && i % 4 != 3
                    ? linearToSrgbByte(level[i])
                    : static_cast<std::uint8_t>(std::lround(std::clamp(level[i], 0.0f, 1.0f) * 255.0f));
        texture.setData(l, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, bytes.data(), &options);
    }
}

// A uniform the program does not use gets location -1, which pointInstances() tests before setting
// it. The locations belong to this program and must be fetched again if it is relinked.
PoseLocations poseLocations(QOpenGLShaderProgram* program) {
    PoseLocations at;
    at.posed = program->uniformLocation("uPosed");
    at.setWorld = program->uniformLocation("uSetWorld");
    at.partFrame = program->uniformLocation("uPartFrame");
    at.setWorldNormal = program->uniformLocation("uSetWorldNormal");
    at.partNormal = program->uniformLocation("uPartNormal");
    at.setOpacity = program->uniformLocation("uSetOpacity");
    return at;
}

// Points the instance attributes at the batch's data, starting skip instances into it. The mesh's
// vertex array must be bound, since it records these settings, and the program that the locations
// came from must be in use. The start goes into the byte offset because OpenGL 3.3 has no base
// instance for draw calls.
void pointInstances(QOpenGLFunctions_3_3_Core* gl, const InstanceBuffers& buffers, const DrawBatch& batch,
                    const PoseLocations& at, std::size_t skip) {
    if (at.posed >= 0) gl->glUniform1i(at.posed, batch.posed ? 1 : 0);
    if (batch.posed) {
        // The same vertex array may have drawn an unposed batch before, so the record attributes
        // are switched off here, and attribute 11 in the other branch. Left on, they would still
        // read from the earlier batch's buffer.
        for (GLuint a = 3; a <= 10; ++a)
            gl->glDisableVertexAttribArray(a);
        gl->glBindBuffer(GL_ARRAY_BUFFER, buffers.poses);
        gl->glEnableVertexAttribArray(11);
        // A pose is four floats, so firstInstance 10 with skip 2 starts at byte 12 * 16 = 192.
        gl->glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                                  reinterpret_cast<void*>((batch.firstInstance + skip) * 4 * sizeof(float)));
        if (at.setWorld >= 0) gl->glUniformMatrix4fv(at.setWorld, 1, GL_FALSE, &batch.setWorld[0][0]);
        if (at.partFrame >= 0) gl->glUniformMatrix4fv(at.partFrame, 1, GL_FALSE, &batch.partFrame[0][0]);
        if (at.setWorldNormal >= 0)
            gl->glUniformMatrix3fv(at.setWorldNormal, 1, GL_FALSE, &batch.setWorldNormal[0][0]);
        if (at.partNormal >= 0) gl->glUniformMatrix3fv(at.partNormal, 1, GL_FALSE, &batch.partNormal[0][0]);
        if (at.setOpacity >= 0) gl->glUniform1f(at.setOpacity, batch.opacity);
        return;
    }
    // The offsets below fix the layout of InstanceRecord: four groups of four floats from float 0,
    // three groups of three from float 16, and a single float at 25. A change to the struct has to
    // be repeated here and in the attribute locations of the shaders.
    constexpr GLsizei stride = sizeof(InstanceRecord);
    const std::size_t base = (batch.firstInstance + skip) * stride;
    gl->glDisableVertexAttribArray(11);
    gl->glBindBuffer(GL_ARRAY_BUFFER, buffers.records);
    auto offset = [base](std::size_t floats) {
        return reinterpret_cast<void*>(base + floats * sizeof(float));
    };
    for (GLuint c = 0; c < 4; ++c) {
        gl->glEnableVertexAttribArray(3 + c);
        gl->glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, offset(c * 4));
    }
    for (GLuint c = 0; c < 3; ++c) {
        // Attribute 8, for example, starts at float 19, which is byte 76 of the record.
        gl->glEnableVertexAttribArray(7 + c);
        gl->glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, offset(16 + c * 3));
    }
    gl->glEnableVertexAttribArray(10);
    gl->glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, offset(25));
}

GpuCache::GpuCache(QOpenGLFunctions_3_3_Core* gl, RenderStats* stats, bool anisotropy)
    : m_gl(gl), m_stats(stats), m_anisotropy(anisotropy) {}

GpuCache::~GpuCache() = default;

// Returns the buffers of a mesh, uploading them on first use. Entries are keyed by id, but a hit
// also needs the very same object: another mesh with that id is uploaded into the existing GL
// names. Only identity is compared, so a mesh changed in place is not uploaded again. The pointer
// must not be null.
const GpuMesh& GpuCache::mesh(const scene::MeshPtr& mesh) {
    GpuMesh& entry = m_meshes[mesh->id];
    entry.lastUsed = m_frame;
    if (entry.vao && entry.source.lock() == mesh) return entry;
    if (!entry.vao) {
        m_gl->glGenVertexArrays(1, &entry.vao);
        m_gl->glGenBuffers(1, &entry.vertexBuffer);
        m_gl->glGenBuffers(1, &entry.indexBuffer);
    }
    // Held weakly: the cache does not keep the mesh alive, and collect() sees from this when it is
    // gone.
    entry.source = mesh;
    entry.lines = mesh->primitive == scene::MeshData::Primitive::Lines;
    entry.indexCount = static_cast<int>(mesh->indices.size());

    // Interleaved position, normal, texture coordinate; missing channels are zero.
    const std::size_t n = mesh->positions.size();
    // Normals and texture coordinates may be shorter than the positions; the zero fill covers the
    // vertices they do not reach.
    std::vector<float> vertices(n * 8, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &vertices[i * 8];
        v[0] = mesh->positions[i].x;
        v[1] = mesh->positions[i].y;
        v[2] = mesh->positions[i].z;
        if (i < mesh->normals.size()) {
            v[3] = mesh->normals[i].x;
            v[4] = mesh->normals[i].y;
            v[5] = mesh->normals[i].z;
        }
        if (i < mesh->texcoords.size()) {
            v[6] = mesh->texcoords[i].x;
            v[7] = mesh->texcoords[i].y;
        }
    }
    // Indices past the vertices would read outside the buffer on some drivers; they point at 0.
    std::vector<std::uint32_t> indices = mesh->indices;
    for (std::uint32_t& i : indices)
        if (i >= n) i = 0;

    // Bound before the buffers because the vertex array records the index buffer binding and, with
    // each attribute pointer, the current array buffer.
    m_gl->glBindVertexArray(entry.vao);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                       vertices.data(), GL_STATIC_DRAW);
    m_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    m_gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                       GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    m_gl->glEnableVertexAttribArray(0);
    m_gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    m_gl->glEnableVertexAttribArray(1);
    m_gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    m_gl->glEnableVertexAttribArray(2);
    m_gl->glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Instance attributes 3–11 are pointed at a batch's records or poses when it is drawn.
    for (GLuint a = 3; a <= 11; ++a)
        m_gl->glVertexAttribDivisor(a, 1);
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    m_gl->glBindVertexArray(0);
    ++m_stats->meshUploads;
    return entry;
}

// Returns the GL name of the image's texture, or 0 when there is nothing usable to upload. The key
// holds the srgb flag, so one image used both as colour and as plain data gets two textures.
unsigned GpuCache::texture(const scene::ImagePtr& image, bool srgb) {
    if (!image || image->width <= 0 || image->height <= 0) return 0;
    const std::size_t pixels = std::size_t(image->width) * std::size_t(image->height);
    // The upload reads the whole image from the raw pointer, so short data must be turned away
    // first: a 2 × 2 image needs 12 floats or 16 bytes.
    if (image->hdr ? image->rgb32f.size() < pixels * 3 : image->rgba8.size() < pixels * 4) return 0;

    GpuTexture& entry = m_textures[{image.get(), srgb}];
    entry.lastUsed = m_frame;
    // The key is an address, which a new image can reuse after the old one is freed. The weak
    // pointer tells them apart, as it no longer locks to the old object.
    if (entry.texture && entry.source.lock() == image) return entry.texture->textureId();

    auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setSize(image->width, image->height);
    texture->setMipLevels(texture->maximumMipLevels());
    texture->setAutoMipMapGenerationEnabled(false);
    QOpenGLPixelTransferOptions options;
    options.setAlignment(1);
    std::vector<float> level;
    if (image->hdr) {
        texture->setFormat(QOpenGLTexture::RGB16F);
        texture->allocateStorage(QOpenGLTexture::RGB, QOpenGLTexture::Float32);
        texture->setData(0, QOpenGLTexture::RGB, QOpenGLTexture::Float32, image->rgb32f.data(), &options);
        level.assign(image->rgb32f.begin(), image->rgb32f.begin() + std::ptrdiff_t(pixels * 3));
    } else {
        // With the sRGB format the GPU decodes colour on sampling, so shaders receive linear
        // values. Normals, roughness and other data need the plain format.
        texture->setFormat(srgb ? QOpenGLTexture::SRGB8_Alpha8 : QOpenGLTexture::RGBA8_UNorm);
        texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
        texture->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, image->rgba8.data(), &options);
        // Colour is averaged in linear light, as the GPU filters an sRGB texture.
        level.resize(pixels * 4);
        for (std::size_t i = 0; i < pixels * 4; ++i)
            level[i] = srgb && i % 4 != 3 ? srgbByteToLinear(image->rgba8[i]) : image->rgba8[i] / 255.0f;
    }
    uploadSmallerLevels(*texture, std::move(level), image->width, image->height, image->hdr ? 3 : 4, srgb);
    // Replacing the pointer destroys any earlier texture of this entry, so its name can change;
    // material() therefore asks for the name again on each use.
    entry.texture = std::move(texture);
    entry.source = image;
    ++m_stats->textureUploads;
    return entry.texture->textureId();
}

// Samplers are shared by all materials with equal settings and live until clear(); collect()
// leaves them alone. Without anisotropy support the key uses 1, so settings that differ only in
// that value share one sampler.
unsigned GpuCache::sampler(const scene::Sampling& s) {
    auto key = std::make_tuple(int(s.wrapS), int(s.wrapT), int(s.magnification), int(s.minification),
                               int(s.mip), m_anisotropy ? s.maxAnisotropy : 1.0f);
    auto found = m_samplers.find(key);
    if (found != m_samplers.end()) return found->second;
    GLuint id = 0;
    m_gl->glGenSamplers(1, &id);
    auto wrap = [](scene::Wrap w) { return w == scene::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
    m_gl->glSamplerParameteri(id, GL_TEXTURE_WRAP_S, wrap(s.wrapS));
    m_gl->glSamplerParameteri(id, GL_TEXTURE_WRAP_T, wrap(s.wrapT));
    m_gl->glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER,
                              s.magnification == scene::Filter::Nearest ? GL_NEAREST : GL_LINEAR);
    // GL has one enum for the filter within a level and the one between levels. If mip is neither
    // Nearest nor Linear, the plain filter stays and only level 0 is read.
    bool nearest = s.minification == scene::Filter::Nearest;
    GLenum min = nearest ? GL_NEAREST : GL_LINEAR;
    if (s.mip == scene::Filter::Nearest) min = nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    if (s.mip == scene::Filter::Linear) min = nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
    m_gl->glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, min);
    if (m_anisotropy && s.maxAnisotropy > 1)
        m_gl->glSamplerParameterf(id, maxAnisotropyParameter, std::min(s.maxAnisotropy, 16.0f));
    m_samplers[key] = id;
    return id;
}

// Returns the material's resolved values. They are worked out again when its revision has moved on
// or when the address now belongs to another material; otherwise only the textures are touched.
// The pointer must not be null.
const GpuMaterial& GpuCache::material(const scene::MaterialPtr& material) {
    GpuMaterial& entry = m_materials[material.get()];
    entry.lastUsed = m_frame;
    if (entry.revision == material->revision() && entry.source.lock() == material) {
        // Keeps the material's textures alive in the cache (and takes a re-upload's new name).
        const scene::MaterialData& d = material->data();
        // The order has to match the values of TextureChannel, because c serves as index, as bit
        // in maps and as slot in textures.
        const scene::MaterialProperty* channels[] = {&d.diffuse,   &d.multiply,  &d.normal,
                                                     &d.roughness, &d.metalness, &d.emission};
        for (int c = 0; c < MaskMap; ++c)
            if (entry.maps & (1u << c)) {
                // resolve() sets a bit only for a channel whose image was uploaded, so the pointer
                // is used unchecked while the revision is unchanged.
                scene::ImagePtr image = channels[c]->image();
                // Must agree with the flag resolve() passes for the same channel; otherwise
                // texture() would look under another key and upload a second copy.
                bool srgb = (c == DiffuseMap || c == MultiplyMap || c == EmissionMap) && !image->hdr;
                entry.textures[c] = texture(image, srgb);
            }
        return entry;
    }
    entry.source = material;
    entry.revision = material->revision();
    resolve(entry, material->data());
    ++m_stats->materialUpdates;
    return entry;
}

// Turns material data into the numbers, texture names and samplers that drawing needs. The
// channels come first because the colours below depend on which bits of maps they set.
void GpuCache::resolve(GpuMaterial& out, const scene::MaterialData& d) {
    out.lightingModel = d.lightingModel;
    out.maps = 0;
    auto channel = [&](TextureChannel c, const scene::MaterialProperty& p, bool srgb) {
        out.textures[c] = 0;
        out.samplers[c] = 0;
        out.scale[c] = glm::vec2(p.scale);
        // One bad component resets both, so the scale never carries NaN or infinity to the shader.
        if (!std::isfinite(out.scale[c].x) || !std::isfinite(out.scale[c].y)) out.scale[c] = glm::vec2(1);
        if (scene::ImagePtr image = p.image()) {
            out.textures[c] = texture(image, srgb && !image->hdr);
            out.samplers[c] = sampler(p.sampling);
            // An image that could not be uploaded leaves the bit clear, and the channel falls back
            // to its constant value.
            if (out.textures[c]) out.maps |= 1u << c;
        }
    };
    // Reads a plain quantity such as roughness, so a colour's red is taken as it is, without the
    // sRGB conversion that colour() applies.
    auto number = [](const scene::MaterialProperty& p, float fallback) {
        if (const double* n = p.number(); n && std::isfinite(*n)) return static_cast<float>(*n);
        if (const scene::Color* c = p.color()) return static_cast<float>(c->r); // a grey given as colour
        return fallback;
    };
    auto colour = [](const scene::MaterialProperty& p, glm::vec3 fallback) {
        if (const scene::Color* c = p.color()) return linear(*c);
        // A single number stands for a grey in sRGB, so 0.5 becomes about 0.214 in each channel.
        if (const double* n = p.number(); n && std::isfinite(*n)) return glm::vec3(linear(*n));
        return fallback;
    };
    auto finiteOr = [](double v, float fallback) {
        return std::isfinite(v) ? static_cast<float>(v) : fallback;
    };

    channel(DiffuseMap, d.diffuse, true);
    channel(MultiplyMap, d.multiply, true);
    channel(NormalMap, d.normal, false);
    channel(RoughnessMap, d.roughness, false);
    channel(MetalnessMap, d.metalness, false);
    channel(EmissionMap, d.emission, true);
    out.scale[MaskMap] = glm::vec2(1);

    // An image channel shows the image; its intensity still scales it.
    const bool diffuseImage = out.maps & (1u << DiffuseMap);
    glm::vec3 diffuse = diffuseImage ? glm::vec3(1) : colour(d.diffuse, glm::vec3(0));
    float alpha = 1;
    // Alpha comes only from a diffuse colour and stays 1 otherwise. Intensity scales the colour
    // but not alpha.
    if (const scene::Color* c = d.diffuse.color()) alpha = static_cast<float>(std::clamp(c->a, 0.0, 1.0));
    out.diffuse = glm::vec4(diffuse * finiteOr(d.diffuse.intensity, 1), alpha);
    // White is the neutral factor, so a material without a multiply value keeps its diffuse
    // colour.
    out.multiply = (out.maps & (1u << MultiplyMap)) ? glm::vec3(1) : colour(d.multiply, glm::vec3(1));
    out.multiply *= finiteOr(d.multiply.intensity, 1);
    out.emissionIntensity = finiteOr(d.emission.intensity, 1);
    out.emission = (out.maps & (1u << EmissionMap)) ? glm::vec3(1) : colour(d.emission, glm::vec3(0));
    // The intensity is already in the emission colour here; emissionIntensity holds the same
    // factor separately, and applying both would count it twice.
    out.emission *= out.emissionIntensity;
    // The floor keeps roughness above zero even when the material asks for 0; a missing value
    // counts as 0.5.
    out.roughness = std::clamp(number(d.roughness, 0.5f), 0.03f, 1.0f);
    out.metalness = std::clamp(number(d.metalness, 0.0f), 0.0f, 1.0f);
    out.normalIntensity = finiteOr(d.normal.intensity, 1);
    out.transparency = std::clamp(finiteOr(d.transparency, 1), 0.0f, 1.0f);
}

// Drops entries whose scene object is gone or which went unused for over 600 frames: last used in
// frame 100, an entry survives frame 700 and goes in 701. Needs the GL context current, since
// names are deleted here.
void GpuCache::collect(std::uint64_t frame) {
    // Adding on the right avoids an unsigned wrap-around if lastUsed is ahead of frame.
    auto stale = [frame](std::uint64_t lastUsed) { return frame > lastUsed + idleFrames; };
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.source.expired() || stale(it->second.lastUsed)) {
            m_gl->glDeleteVertexArrays(1, &it->second.vao);
            m_gl->glDeleteBuffers(1, &it->second.vertexBuffer);
            m_gl->glDeleteBuffers(1, &it->second.indexBuffer);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    // Material entries only borrow names from the texture and sampler tables, so erasing them
    // needs no GL call.
    for (auto it = m_materials.begin(); it != m_materials.end();) {
        if (it->second.source.expired() || stale(it->second.lastUsed))
            it = m_materials.erase(it);
        else
            ++it;
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Erasing the entry destroys its QOpenGLTexture, which deletes the GL texture.
        if (it->second.source.expired() || stale(it->second.lastUsed))
            it = m_textures.erase(it);
        else
            ++it;
    }
}

// Releases everything, samplers included, and needs the context current. The tables are emptied as
// well, so later calls upload afresh instead of returning deleted names.
void GpuCache::clear() {
    for (auto& [id, m] : m_meshes) {
        m_gl->glDeleteVertexArrays(1, &m.vao);
        m_gl->glDeleteBuffers(1, &m.vertexBuffer);
        m_gl->glDeleteBuffers(1, &m.indexBuffer);
    }
    m_meshes.clear();
    m_materials.clear();
    m_textures.clear();
    for (auto& [key, id] : m_samplers)
        m_gl->glDeleteSamplers(1, &id);
    m_samplers.clear();
}

} // namespace kovela::render
