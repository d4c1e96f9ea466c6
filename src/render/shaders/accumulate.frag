#version 330 core
// Adds one jittered frame to the running average: blended with SRC_ALPHA, ONE_MINUS_SRC_ALPHA,
// alpha = 1 / (frames so far + 1).
out vec4 fragColor;
uniform sampler2D uFrame;
uniform float uWeight;
void main() {
    fragColor = vec4(texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0).rgb, uWeight);
}
