#pragma once
// A general-purpose cube-to-equirectangular converter on the CPU, the yardstick for the capture's GPU
// reprojection: every output pixel looks along the direction through its centre, takes the cube face of the
// direction's largest component and samples it bilinearly, with the face's edge pixels repeated beyond it. The
// rows are split into one band per hardware thread.
//
// Faces are squares of packed words (red bits 16–23, green 8–15, blue 0–7), bottom row first, in the order
// +X, −X, −Y, +Y, +Z, −Z, in a frame with x right, y up and z forward; each face is seen from the cube's centre
// with y up (the ±Y faces with −z, respectively +z, up). The output is BGRA, top row first: row 0 looks straight
// up and column 0 starts behind, at longitude −180 degrees.

#include <cstdint>
#include <span>
#include <vector>

namespace capture::reference {

struct CubeFaces {
    std::span<const uint32_t> words;  // face n from n × side × side on
    int side = 0;
};

class CubeToEquirectangular {
public:
    CubeToEquirectangular(int width, int height);  // the output size; works out the per-column and per-row trig

    // Fills `bgra` (rows `stride` bytes apart) from the faces, on std::thread::hardware_concurrency() threads.
    void convert(const CubeFaces& faces, std::span<uint8_t> bgra, int stride) const;

private:
    void convertRows(const CubeFaces& faces, std::span<uint8_t> bgra, int stride, int firstRow, int endRow) const;

    int width_;
    int height_;
    std::vector<float> sinLongitude_;  // per column
    std::vector<float> cosLongitude_;
    std::vector<float> sinLatitude_;  // per row
    std::vector<float> cosLatitude_;
};

}  // namespace capture::reference
