#version 450 core
// The equirectangular panorama of a mono capture from its six views (slots: +X, -X, down, up, +Z, -Z of
// "cameraPixels", each bottom row first), one slice of rows per dispatch. Row 0 of the panorama is the top,
// column 0 looks behind, the centre column forward. A pixel averages ssaaFactor x ssaaFactor bilinear samples.
//
// Each dispatch covers one slice, rows startY to startY + sliceHeight - 1. The general kernel chooses each
// sample's view; the positive-Y and negative-Y kernels take every sample from the down, respectively the up,
// view. Every kernel writes the result's sentinel, but only when the camera pixel buffer's own sentinel
// shows that every view reached it.
#pragma kernel CubeMapToEquirectangular
#pragma kernel CubeMapToEquirectangularPositiveY
#pragma kernel CubeMapToEquirectangularNegativeY

const uint BufferSentinelValue = 1419455993u;
const float PI = 3.1415927;
const int VIEW_POSITIVE_X = 0;
const int VIEW_NEGATIVE_X = 1;
const int VIEW_DOWN = 2;
const int VIEW_UP = 3;
const int VIEW_POSITIVE_Z = 4;
const int VIEW_NEGATIVE_Z = 5;
const int CHOOSE_VIEW = -1;

uniform int equirectangularWidth;
uniform int equirectangularHeight;
uniform int ssaaFactor;
uniform int cameraWidth;
uniform int cameraHeight;
uniform int cameraPixelsSentinelIdx;
uniform int sentinelIdx;
uniform int startY;
uniform int sliceHeight;

layout(std430) readonly buffer cameraPixels { uint cameraPixelWords[]; };
layout(std430) writeonly buffer result { uint resultWords[]; };

int chooseView(vec3 d) {
    vec3 a = abs(d);
    if (a.x <= a.y && a.z <= a.y) return d.y < 0.0 ? VIEW_DOWN : VIEW_UP;
    if (a.z <= a.x && a.y <= a.x) return d.x > 0.0 ? VIEW_POSITIVE_X : VIEW_NEGATIVE_X;
    return d.z > 0.0 ? VIEW_POSITIVE_Z : VIEW_NEGATIVE_Z;
}

// The pinhole projection of each view, u = (1 + su nu / den) / 2 and v = (1 + sv nv / den) / 2, with the
// numerators, denominator and signs chosen per view rather than in branches: one division pair per sample.
//   view   +X   -X   down up   +Z   -Z
//   den    x    x    y    y    z    z
//   su nu  -z   -z   -x   +x   +x   +x
//   sv nv  +y   -y   -z   -z   +y   -y
vec2 viewCoordinates(int view, vec3 d) {
    bool sideX = view <= VIEW_NEGATIVE_X;
    bool vertical = view == VIEW_DOWN || view == VIEW_UP;
    float den = sideX ? d.x : (vertical ? d.y : d.z);
    float nu = sideX ? d.z : d.x;
    float nv = vertical ? d.z : d.y;
    float su = (sideX || view == VIEW_DOWN) ? -1.0 : 1.0;
    float sv = (view == VIEW_POSITIVE_X || view == VIEW_POSITIVE_Z) ? 1.0 : -1.0;
    return vec2((1.0 + su * (nu / den)) / 2.0, (1.0 + sv * (nv / den)) / 2.0);
}

vec3 channels(uint word) { return vec3(float((word >> 16) & 255u), float((word >> 8) & 255u), float(word & 255u)); }

// p + (q - p) t, written out so the CPU reference can repeat it exactly.
vec3 lerp(vec3 p, vec3 q, float t) { return p + (q - p) * clamp(t, 0.0, 1.0); }

uvec3 sampleView(int view, vec2 uv) {
    float x = float(cameraWidth) * uv.x;
    float y = float(cameraHeight) * uv.y;
    int x0 = clamp(int(floor(x)), 0, cameraWidth - 1);
    int y0 = clamp(int(floor(y)), 0, cameraHeight - 1);
    int x1 = min(cameraWidth - 1, x0 + 1);
    int y1 = min(cameraHeight - 1, y0 + 1);
    float fx = x - float(x0);
    float fy = y - float(y0);
    int slot = view * cameraWidth * cameraHeight;
    vec3 c00 = channels(cameraPixelWords[slot + y0 * cameraWidth + x0]);
    vec3 c01 = channels(cameraPixelWords[slot + y1 * cameraWidth + x0]);
    vec3 c10 = channels(cameraPixelWords[slot + y0 * cameraWidth + x1]);
    vec3 c11 = channels(cameraPixelWords[slot + y1 * cameraWidth + x1]);
    vec3 value = lerp(lerp(c00, c01, fy), lerp(c10, c11, fy), fx);
    return uvec3(trunc(clamp(value / 255.0, 0.0, 1.0) * 255.0));
}

// Sample row i (from the bottom) and column j of the grid refined ssaaFactor times.
uvec3 panoramaSample(int forcedView, int i, int j) {
    float elevation = (float(i) / float(ssaaFactor * equirectangularHeight) - 0.5) * PI;
    float longitude = (float(j) / float(ssaaFactor * equirectangularWidth) * 2.0 - 1.0) * PI;
    vec3 d = vec3(cos(elevation) * sin(longitude), sin(elevation), cos(elevation) * cos(longitude));
    if (forcedView != CHOOSE_VIEW) return sampleView(forcedView, viewCoordinates(forcedView, d));
    int view = chooseView(d);
    vec2 uv = viewCoordinates(view, d);
    uv = min(uv, vec2(1.0 - 1.0 / float(cameraWidth), 1.0 - 1.0 / float(cameraHeight)));
    return sampleView(view, uv);
}

void writePixel(int forcedView, int x, int r) {
    int s = ssaaFactor;
    int y = equirectangularHeight - 1 - r;
    uvec3 sums = uvec3(0u);
    for (int i = y * s; i < y * s + s; ++i)
        for (int j = x * s; j < x * s + s; ++j) sums += panoramaSample(forcedView, i, j);
    uvec3 bytes = sums / uint(s * s);
    resultWords[(r - startY) * equirectangularWidth + x] = (bytes.r << 16) | (bytes.g << 8) | bytes.b;
}

void writeSentinel() {
    if (gl_GlobalInvocationID.xy == uvec2(0) && cameraPixelWords[cameraPixelsSentinelIdx] == BufferSentinelValue)
        resultWords[sentinelIdx] = BufferSentinelValue;
}

// Every kernel runs over its slice alone: invocation row t is panorama row startY + t.
void slice(int forcedView) {
    writeSentinel();
    int x = int(gl_GlobalInvocationID.x);
    int t = int(gl_GlobalInvocationID.y);
    if (x < equirectangularWidth && t < sliceHeight && startY + t < equirectangularHeight)
        writePixel(forcedView, x, startY + t);
}

void CubeMapToEquirectangular() { slice(CHOOSE_VIEW); }

void CubeMapToEquirectangularPositiveY() { slice(VIEW_DOWN); }

void CubeMapToEquirectangularNegativeY() { slice(VIEW_UP); }
