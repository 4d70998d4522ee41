#version 450 core
// Test kernels: a buffer fill, array uniforms, and an image copied from a sampled texture.
#pragma kernel fill
#pragma kernel sumArrays
#pragma kernel copy

layout(std430) buffer Values { int values[]; };
uniform int offset;
uniform int width;

void fill() {
    uint i = gl_GlobalInvocationID.y * uint(width) + gl_GlobalInvocationID.x;
    if (gl_GlobalInvocationID.x < uint(width) && i < uint(values.length())) values[i] = int(i) * 3 + offset;
}

uniform int ints[3];
uniform float floats[3];

void sumArrays() {
    uint i = gl_GlobalInvocationID.x;
    if (i < 3u) values[i] = ints[i] * 100 + int(floats[i] * 10.0);
}

uniform sampler2D source;
layout(rgba8) uniform image2D target;

void copy() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (all(lessThan(p, imageSize(target)))) imageStore(target, p, texelFetch(source, p, 0));
}
