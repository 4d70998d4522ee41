/*
 * Splits the two eyes' stacked rows into as few GPU buffers as the storage block limit allows,
 * then joins them again in CPU memory. PlanStereoBands picks the split, the constructor makes one
 * buffer per band from it, bind hands buffers and split to a kernel, and read copies the bands
 * back. Reading belongs after the dispatches that fill the bands, since each band is judged by its
 * last word.
 */
#include "capture/StereoResult.h"

#include <cassert>
#include <string>

#include "capture/MonoReprojection.h"
#include "capture/PackedColor.h"
#include "capture/PanoramaSize.h"
#include "engine/render/ComputeShader.h"

namespace QuorToolKit {

namespace {

// Must agree with StereoBands::elements, sentinel word included, or a plan could accept a buffer
// over the limit. Widening to size_t before multiplying avoids int overflow.
size_t bandBytes(int rows, int width) { return (size_t(rows) * size_t(width) + 1) * sizeof(uint32_t); }

}  // namespace

int StereoBands::rows(int band) const {
    assert(band >= 0 && band < bandCount && "QuorToolKit::StereoBands::rows(): no such band");
    return band + 1 < bandCount ? bandRows : StereoEyes * height - band * bandRows;
}

size_t StereoBands::elements(int band) const { return size_t(rows(band)) * size_t(width) + 1; }

std::optional<StereoBands> PlanStereoBands(int width, int height, size_t maxStorageBlockBytes) {
    assert(width > 0 && height > 0 && "QuorToolKit::PlanStereoBands(): the panorama is empty");
    const int stackedRows = StereoEyes * height;
    for (int bands = 1; bands <= MaxStereoResultBands; ++bands) {
        // Rounded up so that no row is left over: height 5 stacks to 10 rows, so three bands have
        // bandRows 4 and the last holds 10 - 2 × 4 = 2.
        const int bandRows = (stackedRows + bands - 1) / bands;
        if (bandBytes(bandRows, width) <= maxStorageBlockBytes)
            return StereoBands{width, height, bandRows, (stackedRows + bandRows - 1) / bandRows};
    }
    return std::nullopt;
}

StereoResult::StereoResult(const StereoBands& bands) : bands_(bands) {
    buffers_.reserve(size_t(bands.bandCount));
    for (int band = 0; band < bands.bandCount; ++band) buffers_.emplace_back(bands.elements(band), sizeof(uint32_t));
}

const engine::render::ComputeBuffer& StereoResult::band(int band) const {
    assert(band >= 0 && band < bands_.bandCount && "QuorToolKit::StereoResult::band(): no such band");
    return buffers_[size_t(band)];
}

void StereoResult::bind(engine::render::ComputeShader& shader, int kernel) const {
    for (int block = 0; block < MaxStereoResultBands; ++block)
        shader.setBuffer(kernel, "result" + std::to_string(block), band(block < bands_.bandCount ? block : 0));
    shader.setInt(kernel, "resultBandRows", bands_.bandRows);
    shader.setInt(kernel, "resultBandCount", bands_.bandCount);
}

bool StereoResult::read(std::span<uint8_t> pixelValues, int stride) const {
    const int stackedRows = StereoEyes * bands_.height;
    assert(pixelValues.size() >= size_t(stride) * size_t(stackedRows) && stride >= 4 * bands_.width &&
           "QuorToolKit::StereoResult::read(): pixelValues must hold both eyes");
    std::vector<uint32_t> words;
    for (int band = 0; band < bands_.bandCount; ++band) {
        words.resize(bands_.elements(band));
        buffers_[size_t(band)].getData(std::span(words));
        // Tested before the copy, so a band without its sentinel leaves its rows of pixelValues
        // untouched.
        if (words.back() != BufferSentinelValue) return false;
        writeOutputPixels(words, pixelValues, stride, bands_.width, bands_.rows(band), stackedRows,
                          band * bands_.bandRows);
    }
    return true;
}

}  // namespace QuorToolKit
