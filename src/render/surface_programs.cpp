// The surface programs: which variant a batch needs, compiled on first use, and its uniforms
// and textures for the frame and the material.
#include "render/renderer_impl.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cstring>

namespace kovela::render {

namespace {

// Chooses and prepares the shader program for each batch. bindSurface condenses material, mesh and
// the frame's lights into a set of bits, surface() turns the bits into defines and keeps the
// program under them, and uniforms are then sent only where the program has not had them yet.
// uploadLights supplies the light block and tile texture that the programs read. boundProgram and
// boundMaterial carry over between batches, so code that binds another program or material texture
// must reset them. Both name tables are indexed by channel and must keep the channels' order.
constexpr const char* mapDefines[ChannelCount] = {"DIFFUSE_MAP",   "MULTIPLY_MAP",  "NORMAL_MAP",
                                                  "ROUGHNESS_MAP", "METALNESS_MAP", "EMISSION_MAP",
                                                  "MASK_MAP"};
constexpr const char* mapUniforms[ChannelCount] = {"uDiffuseMap",   "uMultiplyMap",  "uNormalMap",
                                                   "uRoughnessMap", "uMetalnessMap", "uEmissionMap",
                                                   "uMaskMap"};

} // namespace

// A name the variant does not use gives location -1, which the glUniform calls ignore, so one
// struct and one set of uploads serve all variants.
Renderer::Impl::SurfaceLocations::SurfaceLocations(QOpenGLShaderProgram* p) {
    auto at = [p](const char* name) { return p->uniformLocation(name); };
    viewProjection = at("uViewProjection");
    cameraPosition = at("uCameraPosition");
    ambient = at("uAmbient");
    sunCount = at("uSunCount");
    sunDirection = at("uSunDirection");
    sunRadiance = at("uSunRadiance");
    sunShadowMap = at("uSunShadowMap");
    sunShadowMatrix = at("uSunShadowMatrix");
    sunShadowColor = at("uSunShadowColor");
    sunShadowParams = at("uSunShadowParams");
    tileLights = at("uTileLights");
    tileSize = at("uTileSize");
    tileStride = at("uTileStride");
    areaCount = at("uAreaCount");
    spotShadowMaps = at("uSpotShadowMaps");
    irradiance = at("uIrradiance");
    specularEnvironment = at("uSpecularEnvironment");
    environmentIntensity = at("uEnvironmentIntensity");
    specularLevels = at("uSpecularLevels");
    diffuse = at("uDiffuse");
    multiply = at("uMultiply");
    emission = at("uEmission");
    emissionIntensity = at("uEmissionIntensity");
    roughness = at("uRoughness");
    metalness = at("uMetalness");
    normalIntensity = at("uNormalIntensity");
    transparency = at("uTransparency");
    scale = at("uScale");
    for (int c = 0; c < ChannelCount; ++c)
        maps[c] = at(mapUniforms[c]);
    poses = poseLocations(p);
}

// An entry is stored before its program is known to exist. A failed variant therefore stays as an
// entry without a program, and later calls return null at once instead of compiling it again.
Renderer::Impl::SurfaceProgram* Renderer::Impl::surface(unsigned bits) {
    auto found = surfaces.find(bits);
    if (found != surfaces.end()) return found->second.program ? &found->second : nullptr;
    QStringList defines;
    if (bits & Lit) defines << "LIT" << ((bits & PhysicallyBased) ? "PBR" : "BLINN");
    if (bits & VertexLit) defines << "VERTEX_LIT";
    // These features add WORLD_POSITION to a lit variant. An opaque, double-sided Blinn batch with
    // just a diffuse map, no shadows, no local or area lights and no HDR gets only LIT, BLINN,
    // DIFFUSE_MAP and TEXCOORDS.
    const unsigned positioned = PhysicallyBased | LocalLights | AreaLights | SunShadow | SpotShadows |
                                Environment | (1u << (MapShift + unsigned(NormalMap)));
    if ((bits & Lit) && (bits & positioned)) defines << "WORLD_POSITION";
    bool texcoords = false;
    for (int c = 0; c < ChannelCount; ++c)
        if (bits & (1u << (MapShift + c))) {
            defines << mapDefines[c];
            texcoords = true;
        }
    if (texcoords) defines << "TEXCOORDS";
    if (bits & Blend) defines << "BLEND";
    if (bits & LinearOutput) defines << "LINEAR_OUTPUT";
    if (bits & LocalLights) defines << "LOCAL_LIGHTS";
    if (bits & SunShadow) defines << "SUN_SHADOW";
    if (bits & SpotShadows) defines << "SPOT_SHADOWS";
    if (bits & Environment) defines << "ENVIRONMENT";
    if (bits & SoftShadows) defines << "SOFT_SHADOWS";
    if (bits & AreaLights) defines << "AREA_LIGHTS";
    SurfaceProgram& entry = surfaces[bits];
    entry.program = shaders.program("surface.vert", "surface.frag", defines);
    if (!entry.program) {
        info.error = shaders.lastError();
        return nullptr;
    }
    entry.locations = std::make_unique<SurfaceLocations>(entry.program);
    GLuint block = gl->glGetUniformBlockIndex(entry.program->programId(), "LocalLights");
    // A variant without the block has no index to bind. Point 0 is where uploadLights binds the
    // buffer, and the two must agree.
    if (block != GL_INVALID_INDEX) gl->glUniformBlockBinding(entry.program->programId(), block, 0);
    return &entry;
}

// glUniform writes to the program in use, so `s` must be bound first.
void Renderer::Impl::setFrameUniforms(SurfaceProgram& s) {
    const SurfaceLocations& l = *s.locations;
    gl->glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    gl->glUniform3fv(l.cameraPosition, 1, &cameraPosition[0]);
    gl->glUniform3fv(l.ambient, 1, &lights.ambient[0]);
    gl->glUniform1i(l.sunCount, lights.sunCount);
    gl->glUniform3fv(l.sunDirection, maxSuns, &lights.sunDirection[0][0]);
    gl->glUniform3fv(l.sunRadiance, maxSuns, &lights.sunRadiance[0][0]);
    // Each channel's texture unit is its own index, as bindSurface assumes when it binds the
    // textures.
    for (int c = 0; c < ChannelCount; ++c)
        gl->glUniform1i(l.maps[c], c);
    // Samplers start at unit 0, and GL refuses a draw in which samplers of different types share a
    // unit.
    gl->glUniform1i(l.sunShadowMap, sunShadowUnit);
    gl->glUniformMatrix4fv(l.sunShadowMatrix, 1, GL_FALSE, &lights.sunShadowMatrix[0][0]);
    gl->glUniform4fv(l.sunShadowColor, 1, &lights.sunShadowColor[0]);
    gl->glUniform4fv(l.sunShadowParams, 1, &lights.sunShadowParams[0]);
    gl->glUniform1i(l.spotShadowMaps, spotShadowUnit);
    gl->glUniform1i(l.tileLights, tileUnit);
    gl->glUniform1i(l.tileSize, tiles.tileSize);
    gl->glUniform1i(l.tileStride, tiles.stride);
    gl->glUniform1i(l.areaCount, lights.areaCount);
    gl->glUniform1i(l.irradiance, irradianceUnit);
    gl->glUniform1i(l.specularEnvironment, specularUnit);
    gl->glUniform1f(l.environmentIntensity, environmentIntensity);
    // Levels count from 0, so a chain of 6 would send 5, the index of the last one.
    gl->glUniform1f(l.specularLevels, float(EnvironmentLighting::specularLevels - 1));
    // The values are not sent to this program again until `pass` changes, so it has to change
    // whenever any of them does.
    s.pass = pass;
}

void Renderer::Impl::uploadLights() {
    // Compares raw bytes; a difference in padding alone costs one extra upload and nothing else.
    if (!lightsUploaded || std::memcmp(&uploadedLights, &lights.block, sizeof(LightBlock)) != 0) {
        gl->glBindBuffer(GL_UNIFORM_BUFFER, lightBuffer);
        gl->glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(LightBlock), &lights.block);
        gl->glBindBuffer(GL_UNIFORM_BUFFER, 0);
        uploadedLights = lights.block;
        lightsUploaded = true;
    }
    gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, lightBuffer);

    gl->glActiveTexture(GL_TEXTURE0 + tileUnit);
    gl->glBindTexture(GL_TEXTURE_2D, tileTexture);
    // At least one texel each way, so the texture has storage even without tiles. Otherwise 40
    // tiles across with a stride of 16 make a row of 640 bytes.
    const int width = std::max(tiles.tilesX * tiles.stride, 1);
    const int height = std::max(tiles.tilesY, 1);
    // GL reads width × height bytes from this pointer, so an empty list is filled with zeros
    // first.
    if (tiles.data.empty()) tiles.data.assign(std::size_t(width) * height, 0);
    if (width != tileWidth || height != tileHeight) {
        // Rows are packed without gaps; at the default alignment of 4 a row of 30 bytes would be
        // read as 32.
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, width, height, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                         tiles.data.data());
        // Integer textures cannot be filtered; any other setting would leave this one incomplete.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        tileWidth = width;
        tileHeight = height;
        uploadedTiles = tiles.data;
    } else if (tiles.data != uploadedTiles) {
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                            tiles.data.data());
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        uploadedTiles = tiles.data;
    }
    gl->glActiveTexture(GL_TEXTURE0);
}

// False means the variant could not be built and nothing was bound for this batch, so it must not
// be drawn.
bool Renderer::Impl::bindSurface(const DrawBatch& batch, const GpuMesh& mesh) {
    const scene::MaterialData& data = batch.material->data();
    const GpuMaterial& material = cache->material(batch.material);

    unsigned bits = 0;
    const bool lit = !floor && !mesh.lines && material.lightingModel != scene::LightingModel::Constant;
    // Only plain Blinn batches take the VERTEX_LIT variant; a single local light, a sun shadow, a
    // normal map or a double-sided material moves the batch to LIT.
    const bool vertexLit = lit && material.lightingModel == scene::LightingModel::Blinn &&
                           lights.localCount == 0 && !lights.sunShadow && !data.doubleSided &&
                           !(material.maps & (1u << NormalMap));
    if (vertexLit) {
        bits |= VertexLit;
    } else if (lit) {
        bits |= Lit;
        if (material.lightingModel == scene::LightingModel::PhysicallyBased) bits |= PhysicallyBased;
        // The local count includes the area lights: 5 local with 2 area sets both bits, while 2
        // with 2 sets only AreaLights.
        if (lights.localCount > lights.areaCount) bits |= LocalLights;
        if (lights.areaCount > 0) bits |= AreaLights;
        if (lights.sunShadow) bits |= SunShadow;
        // Reads the LocalLights bit, and the soft shadow test below reads both shadow bits, so
        // this order matters.
        if (lights.spotShadowCount > 0 && (bits & LocalLights)) bits |= SpotShadows;
        if (environmentOn && (bits & PhysicallyBased)) bits |= Environment;
        if (lights.softShadows && (bits & (SunShadow | SpotShadows))) bits |= SoftShadows;
    }
    unsigned maps = material.maps;
    // Drops the maps these variants do not use, so materials that differ only in a roughness map,
    // say, share one program.
    if (!lit || vertexLit) maps &= (1u << DiffuseMap) | (1u << MultiplyMap) | (1u << EmissionMap);
    if (mesh.lines) maps &= ~(1u << EmissionMap);
    unsigned maskTexture = 0;
    if (batch.transparent && batch.mesh->mask) {
        maskTexture = cache->texture(batch.mesh->mask, false);
        if (maskTexture) maps |= 1u << MaskMap;
    }
    // The channel bits sit above the feature flags, where surface() looks for them.
    bits |= maps << MapShift;
    if (batch.transparent) bits |= Blend;
    if (hdr) bits |= LinearOutput;

    SurfaceProgram* s = surface(bits);
    if (!s) return false;
    boundLocations = s->locations.get();
    if (boundProgram != s->program) {
        s->program->bind();
        boundProgram = s->program;
        // Uniforms belong to a program, so the new one may hold another material's values.
        boundMaterial = nullptr;
    }
    if (s->pass != pass) setFrameUniforms(*s);
    if (boundMaterial != &material) {
        const SurfaceLocations& l = *s->locations;
        gl->glUniform4fv(l.diffuse, 1, &material.diffuse[0]);
        gl->glUniform3fv(l.multiply, 1, &material.multiply[0]);
        gl->glUniform3fv(l.emission, 1, &material.emission[0]);
        gl->glUniform1f(l.emissionIntensity, material.emissionIntensity);
        gl->glUniform1f(l.roughness, material.roughness);
        gl->glUniform1f(l.metalness, material.metalness);
        gl->glUniform1f(l.normalIntensity, material.normalIntensity);
        gl->glUniform1f(l.transparency, material.transparency);
        gl->glUniform2fv(l.scale, ChannelCount, &material.scale[0][0]);
        for (int c = 0; c < ChannelCount; ++c) {
            // Units of channels outside the variant keep their old texture, which the program does
            // not sample.
            if (!(maps & (1u << c))) continue;
            gl->glActiveTexture(GL_TEXTURE0 + c);
            gl->glBindTexture(GL_TEXTURE_2D, c == MaskMap ? maskTexture : material.textures[c]);
            // A sampler object overrides the texture's own settings; the mask takes a fixed
            // clamped, linear one because it does not come from the material.
            gl->glBindSampler(c, c == MaskMap ? cache->sampler({scene::Wrap::Clamp, scene::Wrap::Clamp,
                                                                scene::Filter::Linear, scene::Filter::Linear,
                                                                scene::Filter::Linear, 1})
                                              : material.samplers[c]);
        }
        gl->glActiveTexture(GL_TEXTURE0);
        // The mask belongs to the mesh, so the next batch may share the material and need another
        // mask; forgetting the material forces the textures to be bound again.
        boundMaterial = maskTexture ? nullptr : &material;
    }
    return true;
}

} // namespace kovela::render
