// The video module's encoder over FFmpeg's libraries (codec/VideoWriter.h says what it writes). The module is
// built from this file alone and exports only aisleVideoModuleEntry (codec/VideoEncoder.h).

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "codec/VideoEncoder.h"

namespace codec {

namespace {

// The library's contexts, freed in their order.
struct Contexts {
    std::string file;
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    bool opened = false;    // the file's output is open
    bool finished = false;  // the trailer is written
    int frames = 0;

    // Each free here accepts null, so a Contexts dropped halfway through openVideo() releases just
    // what it had made. The output is closed before the format context is freed, because pb is
    // reached through that context. No trailer is written here; only finish() does that.
    ~Contexts() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (format && opened) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    FileError failed(const char* doing, int code) const {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        return {file, std::string(doing) + ": " + text};
    }

    // Every packet the encoder has ready, into the file.
    Status drain() {
        // One frame sent may yield no packet or several, so packets are taken until the encoder
        // has none left. EAGAIN means it wants another frame first, EOF that it has been flushed
        // to its end; both are the normal way out, the first after add() and the second after
        // finish().
        for (;;) {
            const int received = avcodec_receive_packet(encoder, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return {};
            if (received < 0) return failed("cannot encode a frame", received);
            // The encoder counts in 1 / fps, but writing the header may have given the stream a
            // finer time base. At 30 fps with a stream base of 1/15360, frame 45 goes from 45 to
            // 45 * 512 = 23040, which is still 1.5 s. Without this step the video would play at
            // the wrong speed.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves the packet blank, even on failure,
            // so it can be reused in the next round without an unref.
            const int written = av_interleaved_write_frame(format, packet);
            if (written < 0) return failed("cannot write a frame", written);
        }
    }
};

// The encoder of the stream: libx264, or the library's own MPEG-4 Part 2 where it lacks H.264.
const AVCodec* videoEncoder() {
    if (const AVCodec* h264 = avcodec_find_encoder_by_name("libx264")) return h264;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

Status openEncoder(Contexts& c, int width, int height, int fps) {
    const AVCodec* codec = videoEncoder();
    if (!codec) return FileError{c.file, "no video encoder in this FFmpeg"};
    c.stream = avformat_new_stream(c.format, nullptr);
    c.encoder = avcodec_alloc_context3(codec);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (!c.stream || !c.encoder || !c.frame || !c.packet) return FileError{c.file, "out of memory for the video"};
    c.encoder->width = width;
    c.encoder->height = height;
    // With this base a frame's pts is simply its number: at 25 fps, pts 50 is shown at 50 / 25 = 2
    // s.
    c.encoder->time_base = AVRational{1, fps};
    c.encoder->framerate = AVRational{fps, 1};
    c.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most fps frames from one key frame to the next, so a player that seeks has about a second
    // or less to decode before the picture it wants.
    c.encoder->gop_size = fps;
    // Some containers, MP4 among them, keep the codec's parameters in the file's header rather
    // than in the stream. The flag has to be set before avcodec_open2(), which is when the encoder
    // produces them.
    if (c.format->oformat->flags & AVFMT_GLOBALHEADER) c.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* settings = nullptr;
    av_dict_set(&settings, "preset", "veryfast", 0);
    av_dict_set(&settings, "crf", "20", 0);
    // Options the chosen encoder does not know are left in the dictionary and are no error, so the
    // same settings can be offered to either encoder. The dictionary is still ours afterwards and
    // is freed before the result is looked at.
    const int opened = avcodec_open2(c.encoder, codec, &settings);
    av_dict_free(&settings);
    if (opened < 0) return c.failed("cannot open the video encoder", opened);
    // Only a wish: avformat_write_header() may replace the stream's time base, which is why
    // drain() rescales each packet.
    c.stream->time_base = c.encoder->time_base;
    c.stream->avg_frame_rate = c.encoder->framerate;
    // Comes after the encoder is opened, since the parameters copied include the header data that
    // opening creates.
    const int copied = avcodec_parameters_from_context(c.stream->codecpar, c.encoder);
    if (copied < 0) return c.failed("cannot set up the video stream", copied);
    c.frame->format = c.encoder->pix_fmt;
    c.frame->width = width;
    c.frame->height = height;
    // Allocates by the format, width and height just set, so those three have to come first. This
    // one frame is reused for every picture.
    const int buffered = av_frame_get_buffer(c.frame, 0);
    if (buffered < 0) return c.failed("cannot hold a video frame", buffered);
    // Source and target have the same size, so only the pixel format changes: BGRA to planar YUV
    // with the colour planes halved both ways.
    c.scale = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                             nullptr, nullptr);
    if (!c.scale) return FileError{c.file, "cannot convert pictures to the video's colours"};
    return {};
}

class FfmpegVideoEncoder final : public VideoEncoder {
public:
    explicit FfmpegVideoEncoder(std::unique_ptr<Contexts> contexts) : contexts_(std::move(contexts)) {}

    Status add(const Image& picture) override;
    Status finish() override;
    int frames() const override { return contexts_->frames; }

private:
    std::unique_ptr<Contexts> contexts_;
};

Status FfmpegVideoEncoder::add(const Image& picture) {
    Contexts& c = *contexts_;
    // The scaler and the frame's buffers were made for the opened size; a taller picture would
    // have its rows written past the frame's planes.
    if (picture.width != c.encoder->width || picture.height != c.encoder->height)
        return FileError{c.file, "a picture of another size than the video's"};
    // The encoder may still hold a reference to the buffers of the previous picture. In that case
    // this gives the frame fresh ones, so that drawing the new picture cannot alter one not yet
    // encoded.
    const int writable = av_frame_make_writable(c.frame);
    if (writable < 0) return c.failed("cannot hold a video frame", writable);
    const uint8_t* rows[1] = {picture.pixels.data()};
    const int strides[1] = {static_cast<int>(picture.stride)};
    sws_scale(c.scale, rows, strides, 0, picture.height, c.frame->data, c.frame->linesize);
    c.frame->pts = c.frames++;
    const int sent = avcodec_send_frame(c.encoder, c.frame);
    if (sent < 0) return c.failed("cannot encode a frame", sent);
    // Draining after each frame leaves no output waiting, so the encoder has no cause to refuse
    // the next frame with EAGAIN.
    return c.drain();
}

Status FfmpegVideoEncoder::finish() {
    Contexts& c = *contexts_;
    // A null frame tells the encoder that no more will come. It then releases the frames it was
    // holding back, and drain() runs on to EOF; from here on it accepts no further frame.
    const int flushed = avcodec_send_frame(c.encoder, nullptr);
    if (flushed < 0) return c.failed("cannot finish the encoding", flushed);
    if (Status drained = c.drain(); !drained) return drained;
    // Needs every packet written and the output still open, so it stands between the drain and the
    // close.
    const int trailer = av_write_trailer(c.format);
    if (trailer < 0) return c.failed("cannot write the video's trailer", trailer);
    c.finished = true;
    // Closing flushes what is still buffered, so a late write error, such as a full disk, can
    // first show up here. The output counts as closed even then, and the destructor leaves it
    // alone.
    const int closed = avio_closep(&c.format->pb);
    c.opened = false;
    if (closed < 0) return c.failed("cannot close", closed);
    return {};
}

// Everything made here hangs on one Contexts, so any early return frees it. The sizes, the
// container and the encoder are all settled before the file is opened for writing: a refusal up to
// that point neither creates a file nor empties an existing one. The header comes last, as it
// needs both the stream's parameters and an open output.
Result<std::unique_ptr<VideoEncoder>> openVideo(const std::filesystem::path& file, int width, int height, int fps) {
    av_log_set_level(AV_LOG_QUIET);  // the library speaks on stderr; its failures reach ours as values
    auto c = std::make_unique<Contexts>();
    c->file = file.string();
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0)
        return FileError{c->file, "a video's width and height must be even, not " + std::to_string(width) + "x" +
                                      std::to_string(height)};
    if (fps <= 0) return FileError{c->file, "a video needs a frame rate above 0"};
    const int allocated = avformat_alloc_output_context2(&c->format, nullptr, nullptr, c->file.c_str());
    if (allocated < 0 || !c->format) return c->failed("no video container for the file's extension", allocated);
    if (Status encoder = openEncoder(*c, width, height, fps); !encoder) return encoder.error();
    const int opened = avio_open(&c->format->pb, c->file.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) return c->failed("cannot open for writing", opened);
    c->opened = true;
    const int header = avformat_write_header(c->format, nullptr);
    if (header < 0) return c->failed("cannot write the video's header", header);
    return std::unique_ptr<VideoEncoder>(std::make_unique<FfmpegVideoEncoder>(std::move(c)));
}

constexpr VideoModuleEntry kEntry{kVideoModuleVersion, &openVideo};

}  // namespace

}  // namespace codec

// C linkage keeps the exported name unmangled, so it can be looked up by its plain spelling. The
// entry and the function it points to live in the module and are valid only while it stays loaded.
extern "C" const codec::VideoModuleEntry* aisleVideoModuleEntry() { return &codec::kEntry; }
