#include "app/CommandLine.h"

#include <initializer_list>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/CaptureCommand.h"
#include "app/CommandArguments.h"
#include "app/HeatmapCommand.h"
#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/ShotCommand.h"
#include "app/StudyCommand.h"

namespace app {

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli("Aisle: a virtual-reality supermarket for shopper studies", "aisle");
    cli.footer(kExitCodes);
    cli.require_subcommand(1);
    RunCommand run(cli);
    ShotCommand shot(cli);
    PlayCommand play(cli);
    HeatmapCommand heatmap(cli);
    CaptureCommand capture(cli);
    StudyCommand study(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code per kind of mistake; the command keeps to one. Help is not a mistake.
        return cli.exit(e, out, err) == 0 ? 0 : static_cast<int>(session::ExitCode::BadCommandLine);
    }
    // Exactly one subcommand is required, so parsing has chosen one.
    for (Command* command : std::initializer_list<Command*>{&run, &shot, &play, &heatmap, &capture, &study})
        if (command->chosen()) return static_cast<int>(command->run(out, err));
    return static_cast<int>(session::ExitCode::BadCommandLine);
}

}  // namespace app
