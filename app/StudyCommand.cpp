#include "app/StudyCommand.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/CommandArguments.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "session/ProgramVersion.h"
#include "session/run/StudyLabels.h"

namespace app {

namespace {

const char* const kStudyRunExitCodes =
    "Exit codes:\n"
    "  0  every visit of the shard played with no error (now or before)\n"
    "  2  the command line is wrong, two scripts give the same participant name, a script cannot be read,\n"
    "     or the study's manifest has a visit of the same folder played from another script\n"
    "  3  a visit failed or was not played, or had warnings with --strict (each is listed with its folder\n"
    "     and why)\n"
    "  4  the study's folder or its manifest cannot be made\n"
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

std::optional<analysis::Shard> parseShard(const std::string& text) {
    analysis::Shard shard;
    char slash = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &shard.index, &slash, &shard.count, &rest) != 3 || slash != '/')
        return std::nullopt;
    if (shard.count < 1 || shard.index < 0 || shard.index >= shard.count) return std::nullopt;
    return shard;
}

}  // namespace

StudyCommand::StudyCommand(CLI::App& cli)
    : Command(cli.add_subcommand("study", "Run many visits of a study and put their records together")) {
    subcommand().require_subcommand(1);
    addRun();
    addAggregate();
}

void StudyCommand::addRun() {
    run_ = subcommand().add_subcommand(
        "run", "Play visit scripts through a scene, each into a participant folder of its own, several at once");
    run_->footer(kStudyRunExitCodes);
    run_->add_option("--scene", visits_.scene, "A scene name under the scenes folder, or the path of a scene file")
        ->required();
    run_->add_option("SCRIPT", visits_.scripts, "Visit scripts; each names its participant by its file name")
        ->required();
    run_->add_option("--out", visits_.out, "The study's folder: a participant folder per script goes into it")
        ->required();
    visits_.jobs = analysis::defaultJobs();
    run_->add_option("--jobs", visits_.jobs, "Visits played at once (default: the processors this may run on)")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    const CLI::Validator shard(
        [](std::string& input) -> std::string {
            if (parseShard(input)) return {};
            return fmt::format("Value {} is not a shard I/N with 0 <= I < N", input);
        },
        "I/N");
    run_->add_option("--shard", shard_,
                     "Play every N-th visit from the I-th (from 0) in the order of their names, e.g. a job array's "
                     "task")
        ->check(shard);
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
    for (PassedOn& option : passedOn_) run_->add_option(option.name, option.value, option.help);
}

void StudyCommand::addAggregate() {
    aggregate_ = subcommand().add_subcommand(
        "aggregate", "Put the participant folders of study runs (or their shards) together into tables and pictures");
    aggregate_->footer(kAggregateExitCodes);
    aggregate_->add_option("DIR", aggregateOptions_.inputs, "Participant folders, or folders holding them")->required();
    aggregate_->add_option("--out", aggregateOptions_.out, "The folder for the tables and pictures; absent or empty")
        ->required();
    aggregate_->add_flag("--allow-incomplete", aggregateOptions_.allowIncomplete,
                         "Aggregate the visits there are when the study is incomplete; the tables and pictures say "
                         "what is missing");
    aggregate_->add_option("--by", by_, "Also per condition, all on one scale")->check(CLI::IsMember({"condition"}));
    aggregate_->add_option("--colormap", colormap_, "The pictures' colour map")
        ->capture_default_str()
        ->check(CLI::IsMember({"viridis", "jet"}));
    aggregateOptions_.threads = analysis::defaultJobs();
    aggregate_->add_option("--jobs", aggregateOptions_.threads, "Threads reading folders and drawing pictures")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
}

session::ExitCode StudyCommand::runVisits(std::ostream& out, std::ostream& err) {
    std::error_code error;
    visits_.program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        fmt::print(err, "[error] /proc/self/exe: the aisle program cannot be found: {}\n", error.message());
        return session::ExitCode::OutputFailed;
    }
    if (!shard_.empty()) visits_.shard = *parseShard(shard_);
    if (run_->count("--condition") > 0) visits_.condition = condition_;
    if (run_->count("--study") > 0) visits_.study = study_;
    if (run_->count("--session") > 0) visits_.session = session_;
    std::string scenes;
    for (const PassedOn& option : passedOn_) {
        if (run_->count(option.name) == 0) continue;
        visits_.visitArguments.insert(visits_.visitArguments.end(), {option.name, option.value});
        if (option.name == std::string_view("--scenes")) scenes = option.value;
        if (option.name == std::string_view("--planogram")) visits_.planogram = option.value;
    }
    visits_.sceneFile = engine::SceneManager::resolveIn(scenesFolder(scenes), visits_.scene);
    visits_.version = session::programVersion();
    visits_.progressInPlace = isatty(STDERR_FILENO) == 1;
    return analysis::runStudy(visits_, out, err);
}

session::ExitCode StudyCommand::run(std::ostream& out, std::ostream& err) {
    if (run_->parsed()) return runVisits(out, err);
    aggregateOptions_.byCondition = by_ == "condition";
    aggregateOptions_.colors = *analysis::colorMapNamed(colormap_);
    aggregateOptions_.font = scenesFolder({}) / engine::kDefaultFontFile;
    return analysis::aggregateStudy(aggregateOptions_, out, err);
}

}  // namespace app
