/*
 * Runs the replay command from its options to an exit code. The visit is read and the options are
 * checked against it before a session opens; after that the run takes one of three ways: playing
 * everything as a check, showing a window, or writing pictures. For pictures, PictureRun walks the
 * span at a fixed rate, plays the replay up to each time and hands the painted image to a sink.
 * Failures travel back as RunFailure values, and runReplay turns the result into the exit code.
 */
#include "session/replay/ReplayRun.h"

#include <cmath>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <variant>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/TextLabel.h"
#include "session/replay/RecordedVisit.h"
#include "session/replay/Replay.h"
#include "session/replay/ReplayPainter.h"
#include "session/replay/ReplayPictures.h"
#include "session/replay/ReplayVideo.h"
#include "session/replay/ReplayViewer.h"
#include "session/replay/ReplayWindow.h"

namespace session {

namespace {

constexpr int kDefaultFps = 60;  // a recording's rate when visit.json names none

// The span of the visit the pictures show, checked against the recording; why not.
struct Span {
    double from = 0.0;
    double to = 0.0;
};

RunResult<Span> spanOf(const ReplayOptions& options, const RecordedVisit& visit) {
    // A missing --from means the start and a missing --to the visit's end.
    const Span span{options.from.value_or(0.0), options.to.value_or(visit.seconds())};
    if (span.from > visit.seconds())
        return RunFailure{ExitCode::BadCommandLine,
                          fmt::format("replay: --from {} is past the end of the visit ({:.3f} s)", span.from,
                                      visit.seconds())};
    // A visit of no length is let through, since its default span is 0 to 0; run still makes one
    // picture of it.
    if (span.to <= span.from && visit.seconds() > 0.0)
        return RunFailure{ExitCode::BadCommandLine,
                          fmt::format("replay: --to {} is not after --from {}", span.to, span.from)};
    return span;
}

int framesPerSecond(const RecordedVisit& visit) {
    // The rate in the visit's summary wins, then the one in its recorded frames, then the default.
    if (visit.recording.started.fps > 0) return visit.recording.started.fps;
    return visit.recording.frames.fps().value_or(kDefaultFps);
}

class PictureRun {
public:
    PictureRun(const ReplayOptions& options, Replay& replay, ReplayPictures& pictures)
        : options_(options),
          replay_(replay),
          pictures_(pictures),
          painter_(options.scenesDirectory / engine::kDefaultFontFile) {}

    // Every picture of the span; the first failure.
    RunStatus run(const Span& span, std::ostream& err) {
        const RecordedVisit& visit = replay_.visit();
        const int fps = framesPerSecond(visit);
        // From 2 s to 4.5 s at 30 a second makes 75 pictures. Rounding keeps a product such as
        // 74.9999 from losing the last one, and the floor of 1 gives even the shortest span a
        // picture.
        const auto count = static_cast<size_t>(std::max<double>(1.0, std::round((span.to - span.from) * fps)));
        for (size_t k = 0; k < count; ++k) {
            // Worked out from k each time rather than summed, so rounding errors do not build up
            // over a long video.
            const double t = span.from + static_cast<double>(k) / fps;
            if (RunStatus drawn = frameAt(visit.frameAt(t)); !drawn) return drawn;
            // picture_ is added even when frameAt left it unchanged, which keeps the output at its
            // fixed rate.
            if (const codec::Status added = pictures_.add(picture_); !added)
                return RunFailure{ExitCode::OutputFailed, added.error().message()};
            // The carriage return rewrites the same line for each picture; the newline after the
            // loop ends it.
            if (options_.progress) fmt::print(err, "\rreplay: picture {}/{} at {:.2f} s", k + 1, count, t);
        }
        if (options_.progress) fmt::print(err, "\n");
        return {};
    }

private:
    // The picture of recorded frame `frame`; the last one again when it is drawn already or the visit has ended.
    RunStatus frameAt(size_t frame) {
        // Output times and recorded frames need not line up. With 10 frames played, the picture
        // shows index 9, so a request for 9 or lower reuses it instead of making playTo start
        // over. Past the visit's end the last picture repeats. The first call has no picture yet
        // and always paints.
        if (!picture_.empty() && (frame < replay_.played() || replay_.finished())) return {};
        // Only the participant's view reads the screen, so only it needs the frame drawn; the
        // other views are captured afterwards and the steps can stay undrawn.
        if (RunStatus played = replay_.playTo(frame, options_.view == ReplayView::Participant); !played) return played;
        try {
            picture_ = painter_.paint(replay_, options_.view, {}, false);
        } catch (const std::exception& e) {
            return RunFailure{ExitCode::OutputFailed, fmt::format("replay: frame {}: {}", replay_.played(), e.what())};
        }
        return {};
    }

    const ReplayOptions& options_;
    Replay& replay_;
    ReplayPictures& pictures_;
    ReplayPainter painter_;
    codec::Image picture_;
};

RunResult<std::unique_ptr<ReplayPictures>> picturesOf(const ReplayOptions& options, int fps) {
    // When both outputs are given, the video is written and the folder of pictures is not.
    codec::Result<std::unique_ptr<ReplayPictures>> pictures =
        options.video.empty() ? numberedPngs(options.frames)
                              : replayVideo(options.video, {options.width, options.height}, fps);
    if (!pictures) return RunFailure{ExitCode::OutputFailed, pictures.error().message()};
    return std::move(pictures).value();
}

// The output path must lie outside the results folder, which a replay never changes.
RunStatus outsideFolder(const std::filesystem::path& output, const std::filesystem::path& folder) {
    if (output.empty()) return {};
    std::error_code error;
    // Both paths are made absolute and resolved as far as they exist, since the output usually
    // does not exist yet; links and ".." then cannot hide that it lies inside.
    const std::filesystem::path at = std::filesystem::weakly_canonical(std::filesystem::absolute(output), error);
    const std::filesystem::path results = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
    // Compared name by name, not by characters: for results in /a/b, the output /a/b/x uses up all
    // of the results path and is refused, while /a/bc differs at its last name and passes. The
    // results folder itself is refused too.
    const auto [end, _] = std::mismatch(results.begin(), results.end(), at.begin(), at.end());
    if (end == results.end())
        return RunFailure{ExitCode::BadCommandLine,
                          fmt::format("replay: {} lies in the results folder {}, which a replay leaves as it is",
                                      output.string(), folder.string())};
    return {};
}

// The replay in a window, until it is closed.
RunResult<int> view(const ReplayOptions& options, Replay& run) {
    auto window = ReplayWindow::open(options.width, options.height, "Aisle replay");
    // The variant holds either the window or the reason it could not be opened.
    if (std::string* failed = std::get_if<std::string>(&window))
        return RunFailure{ExitCode::OutputFailed, "cannot open a window: " + *failed};
    ReplayPainter painter(options.scenesDirectory / engine::kDefaultFontFile);
    if (RunStatus viewed = viewReplay(run, painter, *std::get<std::unique_ptr<ReplayWindow>>(window), options.view);
        !viewed)
        return viewed.error();
    return run.session().printer().errors();
}

RunResult<int> replay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    RunResult<RecordedVisit> visit = RecordedVisit::read(options.folder, err);
    if (!visit) return visit.error();
    RunResult<Span> span = spanOf(options, visit.value());
    if (!span) return span.error();
    // Checked before the session opens and before a sink can create anything on disk.
    for (const std::filesystem::path* output : {&options.frames, &options.video})
        if (RunStatus outside = outsideFolder(*output, options.folder); !outside) return outside.error();
    // The replay keeps a reference to the visit, which is declared earlier in this function and so
    // is destroyed after it.
    RunResult<std::unique_ptr<Replay>> opened = Replay::open(visit.value(),
                                                             {.scenesDirectory = options.scenesDirectory,
                                                              .planogram = options.planogram,
                                                              .width = options.width,
                                                              .height = options.height},
                                                             out, err);
    if (!opened) return opened.error();
    Replay& run = *opened.value();
    if (options.check) {
        // The frame count is one past the last index, so playTo runs until the replay is finished,
        // whether the frames ran out or the scene quit. Nothing is drawn, and output options are
        // ignored here.
        if (RunStatus played = run.playTo(visit.value().frameEnds.size(), false); !played) return played.error();
        fmt::print(out, "replayed {}: {} frames, {:.3f} s of the visit\n", options.folder.string(), run.played(),
                   run.time());
        return run.session().printer().errors();
    }
    if (options.frames.empty() && options.video.empty()) return view(options, run);
    // The sink is made only after the scene has loaded and matched, so a replay that cannot start
    // leaves no folder or video behind.
    RunResult<std::unique_ptr<ReplayPictures>> pictures = picturesOf(options, framesPerSecond(visit.value()));
    if (!pictures) return pictures.error();
    PictureRun pictureRun(options, run, *pictures.value());
    if (RunStatus ran = pictureRun.run(span.value(), err); !ran) return ran.error();
    // Finishing can fail as well, so success is reported only after it.
    if (const codec::Status finished = pictures.value()->finish(); !finished)
        return RunFailure{ExitCode::OutputFailed, finished.error().message()};
    fmt::print(out, "wrote {}\n", pictures.value()->written());
    return run.session().printer().errors();
}

}  // namespace

ExitCode runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    return exitCode(replay(options, out, err), err);
}

}  // namespace session
