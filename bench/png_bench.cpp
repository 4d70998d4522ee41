// PNG encoding of an 8192x8192 panorama-like capture, to memory: our encoder (row bands deflated on every core)
// at a few compression levels against libpng on one thread, with its default settings and at zlib level 1,
// fed the same BGRA rows with and without the alpha byte kept. Times are wall-clock; `output_MB` is the
// file's size.
//
// Then real pictures, each read from a file: the repository's store panorama and floor heatmap, and any
// more named in AISLE_PNG_BENCH_PICTURES (paths separated by ':', e.g. a large capture and a shelf shot).
// For each, our encoder at its default level, a fast one and libpng's level, and libpng's defaults, with `size_ratio`
// our file's size over libpng's.

#include "codec/ImageFile.h"
#include "codec/PngEncoder.h"
#include "util/ThreadPool.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A sky-to-floor ramp with a slow horizontal wave and +-2 levels of noise, as a rendered store with dithered
// textures gives; opaque, as every capture is. Made once, before the first timed encode.
const codec::Image& panorama() {
    static const codec::Image image = [] {
        constexpr int size = 8192;
        std::vector<int> wave(size);
        // One wave spans 2048 columns, so four fit across the picture, and its height stays within
        // -20 to 20.
        for (int x = 0; x < size; ++x) wave[x] = static_cast<int>(20 * std::sin(x * 6.2832 / 2048));
        codec::Image out(size, size);
        // The fixed seed gives the same picture in each run, so output sizes can be compared
        // between runs.
        uint32_t noise = 12345;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                noise = noise * 1664525u + 1013904223u;
                // The top three bits give 0 to 7, and the remainder folds 5, 6 and 7 onto 0, 1 and
                // 2. So n runs from -2 to 2, with -2, -1 and 0 twice as likely as 1 and 2.
                const int n = static_cast<int>(noise >> 29) % 5 - 2;
                uint8_t* p = out.row(y) + x * 4;
                // The constants keep the sums within a byte, so no channel wraps: blue stays in 38
                // to 222, green in 38 to 201 and red in 28 to 181. The product comes before the
                // division because y / size alone would be 0 in integers.
                p[0] = static_cast<uint8_t>(40 + 180 * (size - y) / size + n);
                p[1] = static_cast<uint8_t>(60 + 120 * y / size + wave[x] + n);
                p[2] = static_cast<uint8_t>(30 + 150 * x / size + n);
            }
        return out;
    }();
    return image;
}

// Throughput counts the raw pixels fed in, not the PNG bytes that come out, so encoders with
// different compression can be compared by speed. The output size is that of the last encode.
void reportOutput(benchmark::State& state, size_t bytes) {
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * panorama().pixels.size()));
}

void BM_AislePng(benchmark::State& state) {
    state.counters["threads"] = util::ThreadPool::shared().threads();
    // Fetched before the timed loop, so that building the picture is not counted.
    const codec::Image& image = panorama();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png =
            codec::encodePng(image, {.compressionLevel = static_cast<int>(state.range(0))}).value();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    reportOutput(state, bytes);
}

// libpng requires that an error handler does not return. Aborting here lets libpngEncode do
// without the setjmp that libpng's default handler needs.
[[noreturn]] void libpngFailed(png_structp, png_const_charp message) {
    std::fprintf(stderr, "libpng: %s\n", message);
    std::abort();
}

// libpng hands over the file in pieces, in order, so appending them rebuilds it. The pointer comes
// from png_set_write_fn and must be to a live vector.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Owns both libpng structs and frees them together when the scope ends. png must stay declared
// before info, since members are initialised in that order and info is made from png.
struct LibpngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, libpngFailed, nullptr);
    png_infop info = png_create_info_struct(png);
    ~LibpngWriter() { png_destroy_write_struct(&png, &info); }
};

std::vector<uint8_t> libpngEncode(const codec::Image& image, bool keepAlpha, int level) {
    std::vector<uint8_t> out;
    LibpngWriter writer;
    png_set_write_fn(writer.png, &out, appendToVector, nullptr);
    // The default is left to libpng rather than passed on, so that its own settings stay
    // untouched.
    if (level != Z_DEFAULT_COMPRESSION) png_set_compression_level(writer.png, level);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    // Row transformations follow png_write_info: the header describes the file, while these
    // describe the rows in memory. The rows hold blue first, and PNG stores red first.
    png_set_bgr(writer.png);
    // The file has three channels here but the rows still have four bytes per pixel; on writing,
    // the filler setting makes libpng drop the last byte of each.
    if (!keepAlpha) png_set_filler(writer.png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height; ++y) png_write_row(writer.png, image.row(y));
    png_write_end(writer.png, nullptr);
    return out;
}

// The benchmark's argument chooses the channels: 1 keeps alpha, 0 writes RGB.
void BM_LibpngDefaults(benchmark::State& state) {
    const codec::Image& image = panorama();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = libpngEncode(image, state.range(0) != 0, Z_DEFAULT_COMPRESSION);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    reportOutput(state, bytes);
}

void BM_LibpngLevel1(benchmark::State& state) {
    const codec::Image& image = panorama();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = libpngEncode(image, state.range(0) != 0, 1);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    reportOutput(state, bytes);
}

std::vector<std::filesystem::path> realPictures() {
    std::vector<std::filesystem::path> paths{std::filesystem::path(AISLE_SOURCE_DIR) / "docs/store-panorama.jpg",
                                             std::filesystem::path(AISLE_SOURCE_DIR) / "docs/study-heatmap-floor.png"};
    if (const char* more = std::getenv("AISLE_PNG_BENCH_PICTURES")) {
        std::istringstream list(more);
        // Empty entries are skipped, so "a.png::b.png:" adds two paths.
        for (std::string path; std::getline(list, path, ':');)
            if (!path.empty()) paths.emplace_back(path);
    }
    return paths;
}

// libpng's size for each picture, worked out once, as the reference of `size_ratio`.
size_t libpngSize(const std::string& name, const codec::Image& image) {
    static std::map<std::string, size_t> sizes;
    // try_emplace reports whether the name is new, so only its first use pays for an encode. The
    // name is the whole key and must therefore stand for one picture.
    auto [at, fresh] = sizes.try_emplace(name, 0);
    if (fresh) at->second = libpngEncode(image, false, Z_DEFAULT_COMPRESSION).size();
    return at->second;
}

// Called after the timed loop, which keeps the reference encode out of the figures. A ratio below
// 1 means a smaller file than libpng's: 9 MB against 10 MB gives 0.9.
void reportPicture(benchmark::State& state, const std::string& name, const codec::Image& image, size_t bytes) {
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["size_ratio"] = static_cast<double>(bytes) / static_cast<double>(libpngSize(name, image));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.pixels.size()));
}

void registerRealPictures() {
    // The registered benchmarks run after this function has returned and refer to these pictures,
    // so the vector is static.
    static std::vector<codec::Image> images;
    const std::vector<std::filesystem::path> paths = realPictures();
    // Room for all the pictures is reserved first, because a reallocation in emplace_back would
    // leave the references captured for earlier pictures dangling.
    images.reserve(paths.size());
    for (const std::filesystem::path& path : paths) {
        codec::Result<codec::Image> image = codec::readImage(path);
        if (!image) {
            std::fprintf(stderr, "%s\n", image.error().message().c_str());
            // A picture that cannot be read ends the program before any benchmark runs.
            std::exit(1);
        }
        const codec::Image& picture = images.emplace_back(std::move(image).value());
        const std::string name = path.stem().string();
        // name and level are captured by value, as both end with their loop pass, while picture is
        // captured by reference to avoid copying its pixels.
        for (const int level : {codec::PngOptions{}.compressionLevel, 1, 6})
            benchmark::RegisterBenchmark(("BM_AislePicture/" + name + "/level:" + std::to_string(level)).c_str(),
                                         [&picture, name, level](benchmark::State& state) {
                                             size_t bytes = 0;
                                             for (auto _ : state) {
                                                 const std::vector<uint8_t> png =
                                                     codec::encodePng(picture, {.compressionLevel = level}).value();
                                                 bytes = png.size();
                                                 benchmark::DoNotOptimize(png.data());
                                             }
                                             reportPicture(state, name, picture, bytes);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_LibpngPicture/" + name).c_str(),
                                     [&picture, name](benchmark::State& state) {
                                         size_t bytes = 0;
                                         for (auto _ : state) {
                                             const std::vector<uint8_t> png =
                                                 libpngEncode(picture, false, Z_DEFAULT_COMPRESSION);
                                             bytes = png.size();
                                             benchmark::DoNotOptimize(png.data());
                                         }
                                         reportPicture(state, name, picture, bytes);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace

// Real time is used because the encoder works on several threads, and the CPU time of the calling
// thread alone would miss most of that work.
BENCHMARK(BM_AislePng)->ArgName("level")->Arg(1)->Arg(2)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibpngDefaults)->ArgName("rgba")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibpngLevel1)->ArgName("rgba")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
// Initialize takes its own flags out of argv first, so what remains is unknown and ends the run
// with 1 before any picture is read. The real pictures are known only at run time, so they are
// registered here, and this must come before RunSpecifiedBenchmarks.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerRealPictures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
