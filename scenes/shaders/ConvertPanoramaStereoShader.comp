#version 450 core
// The stereo panorama, built while the capture renders its views. The camera pixel buffer holds the down and up
// views in slots 0 and 1 and a ring of circlePointCircularBufferSize circle points in slots 2 onward, the two
// views of pass-local point n in slots 2 + 2q and 3 + 2q with q = (circlePointCircularBufferStart + n -
// circlePointStart) mod circlePointCircularBufferSize. Each dispatch sees circle points circlePointStart to
// circlePointEnd - 1 of one pass: their side views in the left-right pass, their tilted views in the top-bottom
// pass.
//
// A pixel's eye ray falls between circle points L and L + 1 (its pair, L its pass-local lower point). A dispatch
// owns the pairs whose upper point lies in [circlePointStart + overlap, circlePointEnd), [1, circlePointEnd) for
// the first dispatch of a pass, and not past numCirclePoints; it touches only the pixels of those pairs, so each
// pixel is worked on once a pass. The left-right pass finishes a pixel whose two points both use their side
// view, and stores the one side sample of a pixel that has only one, marked by bit 24; the top-bottom pass
// finishes every other pixel with the tilted samples and the stored one.
//
// The owned pairs of a row lie in a band of columns that moves with the row's eye offset, so x runs over that
// band only: the band's first column (minus a margin) comes from the owned range of angles, and every pixel
// still checks that it is owned. The rows stack the left eye above the right (row eye x H + r) and are cut into
// bands of resultBandRows rows in the blocks result0 to result3, each with its sentinel after its rows. One
// sample a pixel: ssaaFactor is not read.
#pragma kernel RenderStereo

const uint BufferSentinelValue = 1419455993u;
const uint SideSampleFlag = 1u << 24;
const float PI = 3.1415927;
const float TWO_PI = 6.2831855;
const float HALF_PI = PI / 2.0;
const int BAND_MARGIN = 2;
const int DOWN_VIEW = 0;
const int UP_VIEW = 1;

uniform float tanHalfHFov;
uniform float tanHalfVFov;
uniform float hFovAdjust;
uniform float vFovAdjust;
uniform float interpupillaryDistance;
uniform float circleRadius;
uniform int numCirclePoints;
uniform int equirectangularWidth;
uniform int equirectangularHeight;
uniform int cameraWidth;
uniform int cameraHeight;
uniform int cameraPixelsSentinelIdx;
uniform int circlePointCircularBufferSize;
uniform int forceWaitValue;
uniform int leftRightPass;
uniform int circlePointStart;
uniform int circlePointEnd;
uniform int circlePointCircularBufferStart;
uniform int resultBandRows;
uniform int resultBandCount;

layout(std430) readonly buffer cameraPixels { uint cameraPixelWords[]; };
layout(std430) buffer result0 { uint result0Words[]; };
layout(std430) buffer result1 { uint result1Words[]; };
layout(std430) buffer result2 { uint result2Words[]; };
layout(std430) buffer result3 { uint result3Words[]; };
layout(std430) writeonly buffer forceWaitResultBuffer { uint forceWaitWords[]; };

void writeResult(int band, int index, uint word) {
    if (band == 0) result0Words[index] = word;
    else if (band == 1) result1Words[index] = word;
    else if (band == 2) result2Words[index] = word;
    else result3Words[index] = word;
}

uint readResult(int band, int index) {
    if (band == 0) return result0Words[index];
    if (band == 1) return result1Words[index];
    if (band == 2) return result2Words[index];
    return result3Words[index];
}

int bandRows(int band) {
    return band + 1 < resultBandCount ? resultBandRows : 2 * equirectangularHeight - band * resultBandRows;
}

void writeSentinels() {
    for (int band = 0; band < resultBandCount; ++band)
        writeResult(band, bandRows(band) * equirectangularWidth, BufferSentinelValue);
}

vec3 channels(uint word) { return vec3(float((word >> 16) & 255u), float((word >> 8) & 255u), float(word & 255u)); }

uint pack(uvec3 bytes) { return (bytes.r << 16) | (bytes.g << 8) | bytes.b; }

// p + (q - p) t, written out so the CPU reference can repeat it exactly.
vec3 lerp(vec3 p, vec3 q, float t) { return p + (q - p) * clamp(t, 0.0, 1.0); }

uvec3 sampleView(int slot, vec2 uv) {
    float x = float(cameraWidth) * uv.x;
    float y = float(cameraHeight) * uv.y;
    int x0 = clamp(int(floor(x)), 0, cameraWidth - 1);
    int y0 = clamp(int(floor(y)), 0, cameraHeight - 1);
    int x1 = min(cameraWidth - 1, x0 + 1);
    int y1 = min(cameraHeight - 1, y0 + 1);
    float fx = x - float(x0);
    float fy = y - float(y0);
    int start = slot * cameraWidth * cameraHeight;
    vec3 c00 = channels(cameraPixelWords[start + y0 * cameraWidth + x0]);
    vec3 c01 = channels(cameraPixelWords[start + y1 * cameraWidth + x0]);
    vec3 c10 = channels(cameraPixelWords[start + y0 * cameraWidth + x1]);
    vec3 c11 = channels(cameraPixelWords[start + y1 * cameraWidth + x1]);
    vec3 value = lerp(lerp(c00, c01, fy), lerp(c10, c11, fy), fx);
    return uvec3(trunc(clamp(value / 255.0, 0.0, 1.0) * 255.0));
}

// Each channel as a fraction of 255, blended, and truncated back to a byte.
uvec3 blend(uvec3 p, uvec3 q, float t) {
    vec3 value = lerp(vec3(p) / 255.0, vec3(q) / 255.0, t);
    return uvec3(trunc(clamp(value, 0.0, 1.0) * 255.0));
}

// asin on [-0.5, 0.5] by its odd series, good to a float's last bits.
float asinCentral(float x) {
    float z = x * x;
    return ((((4.2163199e-2 * z + 2.4181311e-2) * z + 4.5470026e-2) * z + 7.4953003e-2) * z + 1.6666752e-1) * z * x + x;
}

// acos to within a unit in the last place or so. A driver's own may be far coarser (llvmpipe's is off by up to
// 1.6e-4 radians), enough to move a sample by a hundredth of a view pixel.
float preciseAcos(float x) {
    x = clamp(x, -1.0, 1.0);
    if (x < -0.5) return PI - 2.0 * asinCentral(sqrt(0.5 * (1.0 + x)));
    if (x > 0.5) return 2.0 * asinCentral(sqrt(0.5 * (1.0 - x)));
    return HALF_PI - asinCentral(x);
}

float ipdScale(float latitudeNormalized) {
    return exp(-latitudeNormalized * latitudeNormalized) * 1.5819767 - 0.5819767;
}

struct CircleView {
    int kind;        // 0, 1 side views; 2 tilted up, 3 tilted down
    vec2 projected;  // in [-1, 1] inside the view
    bool covers;     // a side view that may be used
};

CircleView project(int kind, vec3 d) {
    vec2 projected = vec2(d.x / (d.z * tanHalfHFov), d.y / (d.z * tanHalfVFov));
    bool covers = projected.x * projected.x <= 1.0 && d.z > 0.0 && projected.y * projected.y <= 0.9;
    return CircleView(kind, projected, covers);
}

// Circle point v's side view where it covers direction (e, lambda), else its view tilted towards it.
CircleView circleView(float e, float lambda, int v) {
    float beta = float(v) * TWO_PI / float(numCirclePoints);
    float sinDelta = cos(beta) * sin(lambda) - sin(beta) * cos(lambda);
    float cosDelta = cos(beta) * cos(lambda) + sin(beta) * sin(lambda);
    float delta = (sinDelta >= 0.0 ? 1.0 : -1.0) * preciseAcos(cosDelta);
    bool right = delta >= 0.0;
    float turned = right ? delta - hFovAdjust : delta + hFovAdjust;
    CircleView side = project(right ? 1 : 0, vec3(cos(e) * sin(turned), sin(e), cos(e) * cos(turned)));
    if (side.covers) return side;
    bool down = e <= 0.0;
    float gamma = down ? vFovAdjust : -vFovAdjust;
    return project(down ? 3 : 2, vec3(cos(e) * sin(delta), sin(e) * cos(gamma) + cos(e) * cos(delta) * sin(gamma),
                                      cos(e) * cos(delta) * cos(gamma) - sin(e) * sin(gamma)));
}

// Pass-local circle point n's view of `kind`; the first view of a point's pair is in the lower slot.
uvec3 sampleCircleView(int n, CircleView view) {
    int q = (circlePointCircularBufferStart + n - circlePointStart) % circlePointCircularBufferSize;
    vec2 uv = clamp((view.projected + 1.0) / 2.0, 0.0, 1.0);
    return sampleView(2 + 2 * q + (view.kind & 1), uv);
}

// The pixel's colour from its two circle samples, blended towards the straight down or up view near the poles.
uint finish(uvec3 lowerSample, uvec3 upperSample, float f, float e, float lambda, float w) {
    uvec3 colour = blend(lowerSample, upperSample, f);
    vec3 d = vec3(cos(e) * sin(lambda), sin(e), cos(e) * cos(lambda));
    vec3 a = abs(d);
    if (w > 0.0 && a.x <= a.y && a.z <= a.y) {
        bool down = d.y < 0.0;
        vec2 uv = down ? vec2((1.0 - d.x / d.y) / 2.0, (1.0 - d.z / d.y) / 2.0)
                       : vec2((1.0 + d.x / d.y) / 2.0, (1.0 - d.z / d.y) / 2.0);
        colour = blend(colour, sampleView(down ? DOWN_VIEW : UP_VIEW, uv), w);
    }
    return pack(colour);
}

// The lower points n of the pairs this dispatch owns, first (x) to end - 1 (y).
ivec2 ownedPairs() {
    int overlap = circlePointCircularBufferSize - 1;
    int firstUpper = circlePointStart == 0 ? 1 : circlePointStart + overlap;
    int endUpper = min(circlePointEnd, numCirclePoints + 1);
    return ivec2(firstUpper - 1, endUpper - 1);
}

int bandColumns(int owned) {
    if (owned <= 0) return 0;
    int span = (owned * equirectangularWidth + numCirclePoints - 1) / numCirclePoints;
    return min(equirectangularWidth, span + 2 * BAND_MARGIN + 1);
}

// The eye ray of the row meets the circle at theta = lambda -+ (pi/2 - alpha): the column where theta reaches
// the first owned point, a margin to the left.
int firstBandColumn(int eye, float alpha, int firstPair) {
    float eyeTurn = HALF_PI - alpha;
    float lambda = float(firstPair) * TWO_PI / float(numCirclePoints) + (eye == 0 ? eyeTurn : -eyeTurn);
    return int(floor((lambda / PI + 1.0) * 0.5 * float(equirectangularWidth))) - BAND_MARGIN;
}

void RenderStereo() {
    if (gl_GlobalInvocationID == uvec3(0)) {
        forceWaitWords[0] = uint(forceWaitValue);
        if (cameraPixelWords[cameraPixelsSentinelIdx] == BufferSentinelValue) writeSentinels();
    }
    ivec2 owned = ownedPairs();
    int column = int(gl_GlobalInvocationID.x);
    int r = int(gl_GlobalInvocationID.y);
    int eye = int(gl_GlobalInvocationID.z);
    if (r >= equirectangularHeight || column >= bandColumns(owned.y - owned.x)) return;

    int W = equirectangularWidth;
    int P = numCirclePoints;
    float e = (0.5 - float(r) / float(equirectangularHeight)) * PI;
    float a = ipdScale(e / HALF_PI);
    float w = 1.0 - 5.0 * a;
    float alpha = preciseAcos((a * interpupillaryDistance * 0.5) / circleRadius);
    // The band starts at least a quarter of the width in, so the sum is never negative.
    int x = (firstBandColumn(eye, alpha, owned.x) + column + W) % W;
    float lambda = (float(x) / float(W) * 2.0 - 1.0) * PI;
    float theta = eye == 0 ? lambda - (HALF_PI - alpha) : lambda + (HALF_PI - alpha);
    if (theta < 0.0) theta += TWO_PI;
    if (theta >= TWO_PI) theta -= TWO_PI;
    float t = theta / TWO_PI * float(P);
    int n = int(floor(t)) % P;
    if (n < owned.x || n >= owned.y) return;
    float f = t - floor(t);

    CircleView lowerView = circleView(e, lambda, n);
    CircleView upperView = circleView(e, lambda, (n + 1) % P);
    bool lowerSide = lowerView.kind < 2;
    bool upperSide = upperView.kind < 2;
    int row = eye * equirectangularHeight + r;
    int band = row / resultBandRows;
    int index = (row - band * resultBandRows) * W + x;
    if (leftRightPass != 0) {
        if (lowerSide && upperSide)
            writeResult(band, index, finish(sampleCircleView(n, lowerView), sampleCircleView(n + 1, upperView), f, e,
                                            lambda, w));
        else if (lowerSide)
            writeResult(band, index, pack(sampleCircleView(n, lowerView)) | SideSampleFlag);
        else if (upperSide)
            writeResult(band, index, pack(sampleCircleView(n + 1, upperView)) | SideSampleFlag);
        return;
    }
    if (lowerSide && upperSide) return;
    uvec3 stored = uvec3(channels(readResult(band, index)));
    uvec3 lowerSample = lowerSide ? stored : sampleCircleView(n, lowerView);
    uvec3 upperSample = upperSide ? stored : sampleCircleView(n + 1, upperView);
    writeResult(band, index, finish(lowerSample, upperSample, f, e, lambda, w));
}
