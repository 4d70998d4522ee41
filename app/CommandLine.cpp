#include "app/CommandLine.h"

#include <initializer_list>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/ArgumentSuggestion.h"
#include "app/CaptureCommand.h"
#include "app/HeatmapCommand.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/RunCommand.h"
#include "app/ShotCommand.h"
#include "app/StudyCommand.h"
#include "session/ProgramVersion.h"
#include "session/run/OutOfMemory.h"

namespace app {

namespace {

// A parser's message echoes the arguments as typed: their control characters are shown as \xNN, so none
// reaches the terminal, and each line is cut short, so a huge argument gives no huge line.
std::string tamed(std::string_view message) {
    constexpr size_t kLongestLine = 240;
    std::string shown;
    size_t column = 0;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += c;
            column = 0;
            continue;
        }
        if (column == kLongestLine) shown += "...";
        if (column++ >= kLongestLine) continue;
        shown += byte < 0x20 || byte == 0x7F ? fmt::format("\\x{:02X}", byte) : std::string(1, c);
    }
    return shown;
}

// Where a quiet command's standard output goes: nowhere.
class Nowhere final : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

// The command's exit code; an allocation that failed on its way out has released what the command held.
int ranCommand(Command& command, std::ostream& out, std::ostream& err) {
    try {
        return static_cast<int>(command.run(out, err));
    } catch (const std::bad_alloc&) {
        session::markOutOfMemory();
        return static_cast<int>(session::ExitCode::OutOfMemory);
    }
}

// Memory that ran out anywhere in the run, whatever the run made of it, is said once and ends it with its code.
int ranOutOfMemory(int code, std::ostream& err) {
    if (!session::memoryRanOut()) return code;
    fmt::print(err, "[error] {}\n", session::outOfMemoryMessage());
    return static_cast<int>(session::ExitCode::OutOfMemory);
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli("Aisle: a virtual-reality supermarket for shopper studies", "aisle");
    cli.footer(
        "Each command's help lists its exit codes (aisle COMMAND --help); a command line that does not parse "
        "exits with 2.");
    cli.set_version_flag("--version", fmt::format("aisle {}", session::programVersion()),
                         "Print the program's version and exit");
    cli.require_subcommand(1);
    RunCommand run(cli);
    ShotCommand shot(cli);
    PlayCommand play(cli);
    ReplayCommand replay(cli);
    HeatmapCommand heatmap(cli);
    CaptureCommand capture(cli);
    StudyCommand study(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code per kind of mistake; the command keeps to one. Help is not a mistake.
        if (e.get_exit_code() == 0) return cli.exit(e, out, err);
        std::ostringstream message;
        cli.exit(e, out, message);
        message << suggestionsFor(cli);
        err << tamed(message.str());
        return static_cast<int>(session::ExitCode::BadCommandLine);
    }
    // Exactly one subcommand is required, so parsing has chosen one.
    for (Command* command : std::initializer_list<Command*>{&run, &shot, &play, &replay, &heatmap, &capture, &study})
        if (command->chosen()) {
            Nowhere nowhere;
            std::ostream dropped(&nowhere);
            const bool quiet = command->verbosity() == session::Verbosity::Quiet;
            return ranOutOfMemory(ranCommand(*command, quiet ? dropped : out, err), err);
        }
    return static_cast<int>(session::ExitCode::BadCommandLine);
}

}  // namespace app
