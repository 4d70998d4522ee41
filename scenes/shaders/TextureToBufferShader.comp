#version 450 core
// A rendered view into the camera pixel buffer as packed colour words (red in bits 16-23, green 8-15, blue 0-7),
// row 0 the view's bottom row, each channel raised to "gamma" and rounded to a byte. Thread (0, 0) also writes
// the buffer's sentinel and the force-wait word the caller reads back to know the dispatch has run.
#pragma kernel TextureToBuffer

const uint BufferSentinelValue = 1419455993u;

uniform sampler2D source;
uniform int width;
uniform int height;
uniform float gamma;
uniform int startIdx;
uniform int sentinelIdx;
uniform int forceWaitValue;

layout(std430) writeonly buffer result { uint resultWords[]; };
layout(std430) writeonly buffer forceWaitResultBuffer { uint forceWaitWords[]; };

void TextureToBuffer() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p == ivec2(0)) {
        resultWords[sentinelIdx] = BufferSentinelValue;
        forceWaitWords[0] = uint(forceWaitValue);
    }
    if (p.x >= width || p.y >= height) return;
    vec3 raised = clamp(pow(max(texelFetch(source, p, 0).rgb, vec3(0.0)), vec3(gamma)), 0.0, 1.0);
    uvec3 bytes = uvec3(round(raised * 255.0));
    resultWords[startIdx + p.y * width + p.x] = (bytes.r << 16) | (bytes.g << 8) | bytes.b;
}
