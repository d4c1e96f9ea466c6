// Where an instance puts a vertex. Nodes come one record each (attributes 3–10); the placements
// of an instance set one pose each (attribute 11: place and turn about y), sharing the set's
// frame in the world and the part's frame in a placement, given as uniforms.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in float iOpacity;
layout(location = 11) in vec4 iPose;

uniform bool uPosed;
uniform mat4 uSetWorld;
uniform mat4 uPartFrame;
uniform mat3 uSetWorldNormal;
uniform mat3 uPartNormal;
uniform float uSetOpacity;

// The turn of a pose about y, as the scene's instance sets define it.
vec3 turned(vec3 v) {
    float c = cos(iPose.w), s = sin(iPose.w);
    return vec3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z);
}

vec4 instanceWorld(vec3 position) {
    if (!uPosed) return mat4(iModel0, iModel1, iModel2, iModel3) * vec4(position, 1.0);
    vec4 inPart = uPartFrame * vec4(position, 1.0);
    return uSetWorld * vec4(turned(inPart.xyz) + iPose.xyz, 1.0);
}

vec3 instanceNormal(vec3 normal) {
    if (!uPosed) return mat3(iNormal0, iNormal1, iNormal2) * normal;
    return uSetWorldNormal * turned(uPartNormal * normal);
}

float instanceOpacity() {
    return uPosed ? uSetOpacity : iOpacity;
}
