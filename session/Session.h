#pragma once
// A session: one world with everything a command runs it with, opened from options.
//
//   the log     printed as it is written ("[level] text (object)", information on `out` when verbose,
//               warnings and errors on `err`), counted, and kept in memory (every line) when asked
//   the world   every component type registered, the scenes folder set
//   graphics    none, a headless EGL context, or a window; with either, a renderer that draws frames
//               or, for runs that only need pictures painted, does not
//   audio       none, the mixer stepped in lockstep with the frames' clock, or the device's own pace (which
//               gives way to the frames' clock while a capture frame rate is set); either way the command
//               calls audio()->frameEnded() after every step of the world
//
// close() tears the world down while the log stays, so what the scene's components log on the way
// out is printed and counted before a command sums up its run.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "session/LogFile.h"
#include "session/LogPrinter.h"
#include "session/run/Verbosity.h"

namespace session {

enum class Graphics {
    None,      // no context: what needs one says so when it runs
    Headless,  // an EGL context without a screen
    Window,    // a window on the display
};

enum class Audio {
    None,      // nothing plays
    Lockstep,  // mixed between frames as their clock time passes, so two runs hear the same; nothing plays
    Device,    // the sound card, or a clock-paced null device without one
};

struct SessionOptions {
    static constexpr int kDefaultWidth = 1280;  // the headless drawable or window of a session
    static constexpr int kDefaultHeight = 720;

    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of every scene's own planogram file; empty: theirs
    std::filesystem::path trial = {};      // a study trial's file, whose panels every scene gets; empty: none
    Graphics graphics = Graphics::Headless;
    bool contextRequired = true;    // without a context the session fails; else it runs on with a warning
    std::string purpose = "scene";  // what the headless context is for, in its failure line
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string title = "Aisle";  // the window's
    bool drawFrames = true;       // false: the renderer paints pictures but draws no frames
    Audio audio = Audio::None;
    bool keepLog = false;                     // keep every log line for log()
    Verbosity verbosity = Verbosity::Normal;  // Verbose prints the log's information lines too
};

class Session {
public:
    // The session, or null after one line on `err` when its graphics cannot be had:
    // "[error] no graphics context for a WxH <purpose>: <reason>" (a warning when not required) or
    // "[error] cannot open a window: <reason>".
    static std::unique_ptr<Session> open(const SessionOptions& options, std::ostream& out, std::ostream& err);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    engine::World& world() { return *world_; }  // until close()
    // A name or a file; the loader logs why not. With a swapped planogram, a scene without one of its
    // own is an error: "<scene>: the scene has no planogram to swap for <file>".
    bool loadScene(const std::string& scene);
    engine::render::GraphicsContext* context() { return context_.get(); }  // null without graphics
    engine::render::Renderer* renderer() { return renderer_ ? &*renderer_ : nullptr; }
    engine::audio::AudioSystem* audio() { return audio_ ? &*audio_ : nullptr; }  // null with Audio::None
    const LogPrinter& printer() const { return printer_; }                       // the warning and error counts
    const LogFile& log() const { return logFile_; }                              // the lines kept, with keepLog
    void close();                                                                // audio, renderer and world go

private:
    Session(std::ostream& out, std::ostream& err, Verbosity verbosity);
    bool openGraphics(const SessionOptions& options, std::ostream& err);  // one line on `err` when it fails
    void openWorld(const SessionOptions& options);
    void openServices(const SessionOptions& options);  // renderer and audio

    std::filesystem::path planogram_;
    std::shared_ptr<int> planogramReads_ = std::make_shared<int>(0);  // loads that read the swapped planogram
    LogPrinter printer_;
    LogFile logFile_;
    bool windowed_ = false;
    std::unique_ptr<engine::render::GraphicsContext> context_;
    std::unique_ptr<engine::World> world_;
    std::optional<engine::render::Renderer> renderer_;
    std::optional<engine::audio::AudioSystem> audio_;
};

}  // namespace session
