/*
 * Turns six cube faces into an equirectangular picture on the CPU. The constructor tabulates the
 * sines and cosines of each column's longitude and each row's latitude, and convert splits the
 * rows among threads that run convertRows. For each pixel that method builds a direction from the
 * tables, facePoint finds where it meets the cube, and sampleFace blends the colour there. The
 * threads only read the tables and faces and write separate rows, so they need no lock.
 */
#include "bench/cube_to_equirectangular_reference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace capture::reference {

namespace {

// Where a direction meets the cube: the face, and the point on it in [0, 1]² from the face's bottom-left.
struct FacePoint {
    int face;
    float u;
    float v;
};

// The largest component picks the face; the other two, over its size, give the point on it.
FacePoint facePoint(float x, float y, float z) {
    const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    float right, up, major;
    int face;
    // Ties go to x first, then to y, so a direction through an edge or corner still gets exactly
    // one face.
    if (ax >= ay && ax >= az) {
        face = x > 0 ? 0 : 1;
        right = x > 0 ? -z : z;
        up = y;
        major = ax;
    } else if (ay >= az) {
        face = y < 0 ? 2 : 3;
        right = x;
        up = y < 0 ? z : -z;
        major = ay;
    } else {
        face = z > 0 ? 4 : 5;
        right = z > 0 ? x : -x;
        up = y;
        major = az;
    }
    // Maps the range from -major to major onto 0 to 1. Direction (0.6, 0, 0.8) meets face 4 with
    // half = 0.625, so u = 0.5 + 0.6 × 0.625 = 0.875 and v = 0.5.
    const float half = 0.5f / major;
    return {face, 0.5f + right * half, 0.5f + up * half};
}

// The bilinear blend of the four pixel centres around (u, v), written as blue, green, red and an opaque alpha.
void sampleFace(const CubeFaces& faces, const FacePoint& at, uint8_t* out) {
    const int last = faces.side - 1;
    // Pixel centres lie at half steps, hence the 0.5: with side 1025, u = 0.5 gives 512, a centre
    // exactly. The clamp repeats the edge pixels, turning 1024.5 at u = 1 into 1024, and keeps the
    // value non-negative so that the int cast rounds down.
    const float px = std::clamp(at.u * float(faces.side) - 0.5f, 0.0f, float(last));
    const float py = std::clamp(at.v * float(faces.side) - 0.5f, 0.0f, float(last));
    const int x0 = int(px), y0 = int(py);
    // On the last column or row the neighbour is the pixel itself, which keeps the read inside the
    // face.
    const int x1 = std::min(x0 + 1, last), y1 = std::min(y0 + 1, last);
    const float fx = px - float(x0), fy = py - float(y0);
    const uint32_t* face = faces.words.data() + size_t(at.face) * size_t(faces.side) * size_t(faces.side);
    const uint32_t* row0 = face + size_t(y0) * size_t(faces.side);
    const uint32_t* row1 = face + size_t(y1) * size_t(faces.side);
    const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    const uint32_t c00 = row0[x0], c10 = row0[x1], c01 = row1[x0], c11 = row1[x1];
    // The blend is never negative, so starting at a half makes the truncation round to the nearest byte.
    for (int shift = 0; shift <= 16; shift += 8) {
        // The weights add up to 1, so the sum peaks at about 255.5 and still truncates to 255.
        const float sum = 0.5f + w00 * float((c00 >> shift) & 255u) + w10 * float((c10 >> shift) & 255u) +
                          w01 * float((c01 >> shift) & 255u) + w11 * float((c11 >> shift) & 255u);
        *out++ = uint8_t(sum);
    }
    *out = 255;
}

}  // namespace

CubeToEquirectangular::CubeToEquirectangular(int width, int height)
    : width_(width),
      height_(height),
      sinLongitude_(size_t(width)),
      cosLongitude_(size_t(width)),
      sinLatitude_(size_t(height)),
      cosLatitude_(size_t(height)) {
    constexpr double pi = std::numbers::pi;
    for (int x = 0; x < width; ++x) {
        const double longitude = ((x + 0.5) / width * 2 - 1) * pi;
        sinLongitude_[size_t(x)] = float(std::sin(longitude));
        cosLongitude_[size_t(x)] = float(std::cos(longitude));
    }
    for (int r = 0; r < height; ++r) {
        // Rows are taken at their centres, from the top down: with height 2 the latitudes are +π/4
        // and -π/4.
        const double latitude = (0.5 - (r + 0.5) / height) * pi;
        sinLatitude_[size_t(r)] = float(std::sin(latitude));
        cosLatitude_[size_t(r)] = float(std::cos(latitude));
    }
}

void CubeToEquirectangular::convert(const CubeFaces& faces, std::span<uint8_t> bgra, int stride) const {
    // hardware_concurrency may return 0, so at least one thread runs. The upper limit of one
    // thread per row avoids empty bands and needs a height of at least 1.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, height_);
    // Leaving the function destroys the jthreads, which joins them, so the picture is complete on
    // return and the captured reference to faces stays valid while they run.
    std::vector<std::jthread> bands;
    bands.reserve(size_t(threads));
    for (int band = 0; band < threads; ++band)
        bands.emplace_back([this, &faces, bgra, stride, band, threads] {
            // Each band ends where the next begins, whatever the remainder: 10 rows on 4 threads
            // split at 0, 2, 5, 7 and 10.
            convertRows(faces, bgra, stride, height_ * band / threads, height_ * (band + 1) / threads);
        });
}

void CubeToEquirectangular::convertRows(const CubeFaces& faces, std::span<uint8_t> bgra, int stride, int firstRow,
                                        int endRow) const {
    for (int r = firstRow; r < endRow; ++r) {
        const float y = sinLatitude_[size_t(r)];
        const float cosLatitude = cosLatitude_[size_t(r)];
        uint8_t* out = bgra.data() + size_t(r) * size_t(stride);
        for (int column = 0; column < width_; ++column, out += 4) {
            // x, y and z form a unit vector, so its largest component is at least about 0.577 and
            // facePoint never divides by zero.
            const float x = cosLatitude * sinLongitude_[size_t(column)];
            const float z = cosLatitude * cosLongitude_[size_t(column)];
            sampleFace(faces, facePoint(x, y, z), out);
        }
    }
}

}  // namespace capture::reference
