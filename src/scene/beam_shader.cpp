// The haze cone's ray march: the stage texts it was first written as, and the same arithmetic on
// the CPU so that the GLSL program in src/render/shaders can be checked against it.
#include "scene/beam_shader.h"

#include <algorithm>
#include <cmath>

namespace kovela::scene::BeamShader {

namespace {

constexpr std::string_view kGeometry =
    "#pragma arguments\n"
    "float extent;\n"
    "#pragma varyings\n"
    "float3 beamPoint;\n"
    "#pragma body\n"
    "out.beamPoint = _geometry.position.xyz + float3(0.0, extent * 0.5, 0.0);";

constexpr std::string_view kFragment =
    "#pragma arguments\n"
    "float extent;\n"
    "float spread;\n"
    "float density;\n"
    "float sampleCount;\n"
    "float3 beamTint;\n"
    "#pragma varyings\n"
    "float3 beamPoint;\n"
    "#pragma transparent\n"
    "#pragma body\n"
    "float3 eye = (scn_node.inverseModelViewTransform * float4(0.0,0.0,0.0,1.0)).xyz;\n"
    "eye.y += extent * 0.5;\n"
    "float3 ray = normalize(in.beamPoint - eye);\n"
    "float sum = 0.0;\n"
    "for(int j=0;j<48;j++) {\n"
    "    if(float(j)>=sampleCount)break;\n"
    "    float3 p = in.beamPoint - ray * (float(j)+0.5) * extent * 2.2 / sampleCount;\n"
    "    if(p.y > 0.0 && p.y < extent) {\n"
    "        float r = length(p.xz) / max(0.003,p.y*spread);\n"
    "        float radial = 1.0-smoothstep(0.45,1.0,r);\n"
    "        float ends = smoothstep(0.0,extent*0.025,p.y)*(1.0-smoothstep(extent*0.85,extent,p.y));\n"
    "        sum += radial*ends;\n"
    "    }\n"
    "}\n"
    "float alpha = min(0.32,sum/sampleCount*density*1.8);\n"
    "_output.color = float4(beamTint*alpha,alpha);";

// As GLSL defines it (edge0 < edge1 assumed, as there).
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

std::string_view geometryModifier() {
    return kGeometry;
}

std::string_view fragmentModifier() {
    return kFragment;
}

glm::vec4 march(const Parameters& p, const glm::vec3& beamPoint, const glm::vec3& eye) {
    // Line for line the fragment stage above, in float, in the same order of operations.
    glm::vec3 ray = glm::normalize(beamPoint - eye);
    float sum = 0.0f;
    for (int j = 0; j < 48; j++) {
        if (float(j) >= p.sampleCount) break;
        glm::vec3 q = beamPoint - ray * (float(j) + 0.5f) * p.extent * 2.2f / p.sampleCount;
        if (q.y > 0.0f && q.y < p.extent) {
            float r = glm::length(glm::vec2(q.x, q.z)) / std::max(0.003f, q.y * p.spread);
            float radial = 1.0f - smoothstep(0.45f, 1.0f, r);
            float ends = smoothstep(0.0f, p.extent * 0.025f, q.y) *
                         (1.0f - smoothstep(p.extent * 0.85f, p.extent, q.y));
            sum += radial * ends;
        }
    }
    float alpha = std::min(0.32f, sum / p.sampleCount * p.density * 1.8f);
    return {p.tint * alpha, alpha};
}

} // namespace kovela::scene::BeamShader
