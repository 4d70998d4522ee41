/*
 * Runs whole studies: it plays many visits in parallel, plays one participant's trials in a
 * window, or aggregates finished folders. The constructor registers the three subcommands, and
 * run() dispatches on the one that was parsed. The parallel path goes through runVisits(), which
 * branches to runStudyFile() when the single script is a .json study file. Options meant for the
 * individual visits sit in the passedOn_ table and are forwarded as command-line text, though a
 * few are also read here. Checks that depend on which kind of input was given cannot be expressed
 * to the parser, so they are made after parsing and before anything is played.
 */
#include "app/StudyCommand.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/ProtocolRun.h"
#include "app/CommandArguments.h"
#include "app/NumberOption.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "session/ProgramVersion.h"
#include "session/run/StudyLabels.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitRun.h"

namespace app {

namespace {

const char* const kStudyRunExitCodes =
    "Exit codes:\n"
    "  0  every visit of the shard played with no error (now or before)\n"
    "  2  the command line is wrong or names no scene, two scripts give the same participant name, a script\n"
    "     cannot be read, the study file is refused (each fault is listed with its key), or the study's manifest\n"
    "     has a visit of the same folder played from another script or was played from another study file\n"
    "  3  a visit failed or was not played, or had warnings with --strict (each is listed with its folder\n"
    "     and why)\n"
    "  4  the study's folder or its manifest cannot be made\n"
    "  5  memory ran out";

// Shared by the --jobs options of run and aggregate. It starts at 1, since with 0 nothing would be
// worked on.
constexpr NumberRange<unsigned> kJobs{1, 1024};  // processes or threads at once

const char* const kStudyPlayExitCodes =
    "Exit codes:\n"
    "  0  every trial of the participant ended with no error on its log\n"
    "  1  a trial's scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, the study file is refused (each fault is listed with its key), the\n"
    "     participant is not in it, or a trial's folder is taken or cannot be resumed\n"
    "  3  errors were logged while a trial ran\n"
    "  4  no window could be opened, or a recording or a result file could not be written\n"
    "  5  memory ran out";

const char* const kAggregateExitCodes =
    "Exit codes:\n"
    "  0  the tables and pictures were written\n"
    "  1  a folder or manifest cannot be read, holds no visit to aggregate, or holds a participant twice\n"
    "  2  the command line is wrong, or the --out folder is taken\n"
    "  3  the study is incomplete: a visit is missing, killed, failed or has warnings (each is listed);\n"
    "     --allow-incomplete aggregates what there is\n"
    "  4  a table or picture could not be written\n"
    "  5  memory ran out";

// The simulated seconds of a script at the --fps passed on, or its own rate; 0 when it cannot be read (the
// visit then fails at once).
std::function<double(const std::filesystem::path&)> scriptSeconds(std::optional<int> fps) {
    // Captures the rate by value: the function is stored in the study's options and called after
    // this one has returned, when a reference to the parameter would dangle.
    return [fps](const std::filesystem::path& file) {
        try {
            const session::visit::VisitScript script = session::visit::VisitScript::load(file);
            // The rate passed on wins over the script's, and the default comes last. With --fps 30
            // and a script that says 60 the rate is 30; without --fps it is 60.
            const int rate = fps.value_or(script.fps().value_or(session::VisitRunOptions::kDefaultFps));
            // A script's own rate has not been range-checked here, so zero or less gives 0 seconds
            // and never reaches the player.
            return rate > 0 ? session::visit::VisitPlayer::scriptSeconds(script, rate) : 0.0;
        } catch (const std::exception&) {
            return 0.0;
        }
    };
}

// "I/N", two whole numbers with 0 <= I < N.
std::optional<analysis::Shard> parseShard(std::string_view text) {
    // "2/8" splits into index 2 and count 8 and is accepted. "8/8" is refused because indexes run
    // from 0 to 7, and "3" because it has no slash.
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<int> index = parseNumber<int>(text.substr(0, slash));
    const std::optional<int> count = parseNumber<int>(text.substr(slash + 1));
    // The two emptiness tests come first so that the comparisons after them never dereference a
    // missing number.
    if (!index || !count || *count < 1 || *index < 0 || *index >= *count) return std::nullopt;
    return analysis::Shard{.index = *index, .count = *count};
}

// results/NAME for the study file NAME.study.json or NAME.json.
std::filesystem::path defaultStudyFolder(const std::filesystem::path& study) {
    // Two endings are stripped in turn: for plans/shelf.study.json, stem() gives shelf.study and
    // replace_extension() with no argument gives shelf, hence results/shelf. For shelf.json the
    // second step finds nothing to remove.
    return std::filesystem::path(session::kResultsRoot) / study.stem().replace_extension();
}

}  // namespace

StudyCommand::StudyCommand(CLI::App& cli)
    : Command(cli.add_subcommand("study", "Run many visits of a study and put their records together")) {
    // Exactly one subcommand must be given. run() relies on this when it takes aggregate as what
    // is left after testing the other two.
    subcommand().require_subcommand(1);
    subcommand().footer(
        "Each of run and aggregate lists its exit codes (aisle study run --help, aisle study "
        "aggregate --help).");
    addRun();
    addAggregate();
    addPlay();
}

void StudyCommand::addPlay() {
    play_ = subcommand().add_subcommand(
        "play", "Play one participant's trials of a study file in the window, one after another, in their order");
    play_->footer(kStudyPlayExitCodes);
    play_->add_option("STUDY", playOptions_.study, "The study file (.json)")->required();
    play_->add_option("--participant", playOptions_.participant, "The participant's id in the study file")->required();
    // The default depends on the study file's name, which is not known until parsing is done, so
    // run() fills it in when the option is absent.
    play_->add_option("--out", playOptions_.out,
                      "The study's folder, the participant's trials into a folder of theirs (default: results/ and "
                      "the study file's name)");
    showDefault(addNumberOption(*play_, "--sample-rate", playOptions_.sampleRate,
                                {0.0, study::StudySettings::kMaxSampleRate},
                                "Rows of samples.csv per simulated second; 0 for one every frame"),
                playOptions_.sampleRate);
    play_->add_option("--scenes", playScenes_, "The scenes folder");
}

void StudyCommand::addRun() {
    run_ = subcommand().add_subcommand(
        "run",
        "Play visit scripts through a scene, each into a participant folder of its own, several at once; or play "
        "the participants of a study file");
    run_->footer(kStudyRunExitCodes);
    addVerbosityOptions(*run_, EngineLog::None);
    // Not marked required although scripts need it, because a study file brings its own scenes.
    // The same holds for --out below; runVisits() checks both once it knows which kind of input it
    // has.
    run_->add_option("--scene", visits_.scene,
                     "A scene name under the scenes folder, or the path of a scene file (required with scripts)");
    run_->add_option("SCRIPT", visits_.scripts,
                     "Visit scripts, each naming its participant by its file name; or one study file (.json)")
        ->required();
    run_->add_option("--out", visits_.out,
                     "The study's folder: a participant folder per script goes into it (required with scripts; for "
                     "a study file, results/ and its name by default)");
    // Set before the option is added so that the help shows this machine's number as the default.
    visits_.jobs = analysis::defaultJobs();
    showDefault(addNumberOption(*run_, "--jobs", visits_.jobs, kJobs,
                                "Visits played at once (default: the processors this may run on)"),
                visits_.jobs);
    // A CLI11 validator returns an empty string to accept and a message to refuse. The parsed
    // shard is thrown away here; the text is stored and parsed again in runVisits().
    const CLI::Validator shard(
        [](std::string& input) -> std::string {
            if (parseShard(input)) return {};
            return fmt::format("Value {} is not a shard I/N with 0 <= I < N", engine::quote(input));
        },
        "I/N");
    run_->add_option("--shard", shard_,
                     "Play every N-th visit from the I-th (from 0) in the order of their names, e.g. a job array's "
                     "task")
        ->check(shard);
    // The label becomes part of a folder name, so it is accepted only if folderLabel() would leave
    // it unchanged. Refusing it, rather than quietly altering it, keeps the folder's name the one
    // that was typed.
    const CLI::Validator sessionLabel(
        [](std::string& input) -> std::string {
            if (!input.empty() && session::folderLabel(input) == input) return {};
            return fmt::format("Value {} is not a session label of letters, digits, '-' and '.'", input);
        },
        "LABEL");
    run_->add_option("--session", session_, "The session's label: each visit goes to DIR/NAME/ses-LABEL")
        ->check(sessionLabel);
    run_->add_flag("--strict", visits_.strict, "A visit that ends with warnings counts as failed");
    run_->add_option("--condition", condition_, "The study condition's label for every visit");
    run_->add_option("--study", study_, "The study's label for every visit");
    // CLI11 writes into option.value through a reference, so the loop must not copy the entries,
    // and passedOn_ must not grow or shrink once this has run. Entries without a check take any
    // text at this point.
    for (PassedOn& option : passedOn_) {
        CLI::Option* added = run_->add_option(option.name, option.value, option.help);
        if (option.check) added->check(*option.check);
    }
}

void StudyCommand::addAggregate() {
    aggregate_ = subcommand().add_subcommand(
        "aggregate", "Put the participant folders of study runs (or their shards) together into tables and pictures");
    aggregate_->footer(kAggregateExitCodes);
    addVerbosityOptions(*aggregate_, EngineLog::None);
    aggregate_->add_option("DIR", aggregateOptions_.inputs, "Participant folders, or folders holding them")->required();
    aggregate_->add_option("--out", aggregateOptions_.out, "The folder for the tables and pictures; absent or empty")
        ->required();
    aggregate_->add_flag("--allow-incomplete", aggregateOptions_.allowIncomplete,
                         "Aggregate the visits there are when the study is incomplete; the tables and pictures say "
                         "what is missing");
    aggregate_->add_flag("--report", aggregateOptions_.report,
                         "Also write report.html, the study at a glance in a browser, beside the tables");
    aggregate_->add_option("--by", by_, "Also per condition, all on one scale")->check(CLI::IsMember({"condition"}));
    // run() dereferences the colour map looked up by this name without testing it, so each name
    // listed here has to be one that analysis::colorMapNamed() knows.
    aggregate_->add_option("--colormap", colormap_, "The pictures' colour map")
        ->capture_default_str()
        ->check(CLI::IsMember({"viridis", "jet"}));
    // As with the visits' --jobs, assigned first so that the help shows the real default.
    aggregateOptions_.threads = analysis::defaultJobs();
    showDefault(addNumberOption(*aggregate_, "--jobs", aggregateOptions_.threads, kJobs,
                                "Threads reading folders and drawing pictures"),
                aggregateOptions_.threads);
}

// Both conditions matter: a .json file among several scripts is treated as a visit script, and the
// extension is compared exactly, so .JSON does not count.
bool StudyCommand::playsStudyFile() const {
    return visits_.scripts.size() == 1 && visits_.scripts.front().extension() == ".json";
}

// A study file gives every visit its scene, planogram and labels, and its run is one shard.
session::ExitCode StudyCommand::runStudyFile(std::ostream& out, std::ostream& err) {
    // Tests whether the option was typed, not its value, so even an empty --condition is refused.
    // Ignoring these silently would let a user believe that a label or scene had been applied.
    for (const char* option : {"--scene", "--condition", "--study", "--session", "--shard", "--planogram"})
        if (run_->count(option) > 0) {
            fmt::print(err,
                       "[error] {} does not go with a study file, which gives every trial its scene, planogram "
                       "and labels\n",
                       option);
            return session::ExitCode::BadCommandLine;
        }
    analysis::ProtocolRunOptions options;
    options.study = visits_.scripts.front();
    options.out = run_->count("--out") > 0 ? visits_.out : defaultStudyFolder(options.study);
    options.jobs = visits_.jobs;
    options.strict = visits_.strict;
    options.version = session::programVersion();
    // Filled in by runVisits() before it calls this method, so runStudyFile() must not be called
    // on its own.
    options.program = visits_.program;
    options.progress = progressMode(verbosity(), err);
    std::string scenes;
    // Name and value are appended as separate arguments, so --fps 30 becomes "--fps" and "30".
    // Options not typed are left out, and each visit falls back on its own defaults.
    for (const PassedOn& option : passedOn_) {
        if (run_->count(option.name) == 0) continue;
        options.visitArguments.insert(options.visitArguments.end(), {option.name, option.value});
        // The scenes folder is needed here as well as in the visits. The string_view makes this a
        // comparison of text; two const char pointers would compare addresses.
        if (option.name == std::string_view("--scenes")) scenes = option.value;
    }
    options.scenes = scenesFolder(scenes);
    return analysis::runProtocol(options, out, err);
}

session::ExitCode StudyCommand::runVisits(std::ostream& out, std::ostream& err) {
    std::error_code error;
    // Each visit is a process of this same program, so the path of the running executable is
    // needed. /proc/self/exe gives it whatever the working directory or the way the command was
    // typed. It is read before the branch because scripts and study files both depend on it.
    visits_.program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        fmt::print(err, "[error] /proc/self/exe: the aisle program cannot be found: {}\n", error.message());
        return session::ExitCode::OutputFailed;
    }
    if (playsStudyFile()) return runStudyFile(out, err);
    for (const char* option : {"--scene", "--out"})
        if (run_->count(option) == 0) {
            fmt::print(err, "[error] {} is required with visit scripts\n", option);
            return session::ExitCode::BadCommandLine;
        }
    // The validator has already accepted this text, so the result can be dereferenced. An empty
    // string means --shard was not given, and the shard in visits_ stays as it was.
    if (!shard_.empty()) visits_.shard = *parseShard(shard_);
    // The labels are parsed into plain strings and copied only if typed, which keeps "not given"
    // distinct from "given but empty".
    if (run_->count("--condition") > 0) visits_.condition = condition_;
    if (run_->count("--study") > 0) visits_.study = study_;
    if (run_->count("--session") > 0) visits_.session = session_;
    std::string scenes;
    std::optional<int> fps;
    // Collects the visits' arguments and, on the way, picks out the values this process needs too:
    // the folder to look up the scene in, the planogram for the study's options, and the rate for
    // estimating lengths.
    for (const PassedOn& option : passedOn_) {
        if (run_->count(option.name) == 0) continue;
        visits_.visitArguments.insert(visits_.visitArguments.end(), {option.name, option.value});
        if (option.name == std::string_view("--scenes")) scenes = option.value;
        if (option.name == std::string_view("--planogram")) visits_.planogram = option.value;
        // The value is kept as text for forwarding, so it is converted here with CLI11's own
        // conversion. If that fails, fps stays unset and each script's own rate is used for the
        // estimate.
        if (int given = 0; option.name == std::string_view("--fps") && CLI::detail::lexical_cast(option.value, given))
            fps = given;
    }
    // A mistyped scene would fail every visit, and leave the manifest planning them with no scene.
    if (const std::optional<std::string> missing =
            engine::SceneManager::missingScene(scenesFolder(scenes), visits_.scene)) {
        fmt::print(err, "[error] {}\n", *missing);
        return session::ExitCode::BadCommandLine;
    }
    // Resolved after the check above, so the name is known to lead to a scene, and against the
    // same folder that is forwarded to the visits.
    visits_.sceneFile = engine::SceneManager::resolveIn(scenesFolder(scenes), visits_.scene);
    visits_.version = session::programVersion();
    visits_.progress = progressMode(verbosity(), err);
    // Given the --fps found above, so the estimated lengths match the rate at which the visits
    // will play.
    visits_.scriptSeconds = scriptSeconds(fps);
    return analysis::runStudy(visits_, out, err);
}

session::ExitCode StudyCommand::run(std::ostream& out, std::ostream& err) {
    // Covers both scripts and a study file; runVisits() tells them apart.
    if (run_->parsed()) return runVisits(out, err);
    if (play_->parsed()) {
        if (play_->count("--out") == 0) playOptions_.out = defaultStudyFolder(playOptions_.study);
        playOptions_.scenes = scenesFolder(playScenes_);
        playOptions_.version = session::programVersion();
        return playParticipant(playOptions_, out, err);
    }
    // Reached only for aggregate, as the parser insists on one subcommand and the other two have
    // returned.
    aggregateOptions_.byCondition = by_ == "condition";
    // Dereferenced untested because the parser limits the name to the listed colour maps.
    aggregateOptions_.colors = *analysis::colorMapNamed(colormap_);
    // aggregate has no --scenes option, so the font is looked up in the default scenes folder.
    aggregateOptions_.font = scenesFolder({}) / engine::kDefaultFontFile;
    aggregateOptions_.progress = progressMode(verbosity(), err);
    return analysis::aggregateStudy(aggregateOptions_, out, err);
}

}  // namespace app
