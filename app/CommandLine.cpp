#include "app/CommandLine.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/CommandArguments.h"
#include "app/HeatmapCommand.h"
#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/ShotCommand.h"

namespace app {

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli("Aisle: a virtual-reality supermarket for shopper studies", "aisle");
    cli.footer(kExitCodes);
    cli.require_subcommand(1);
    RunCommand run(cli);
    ShotCommand shot(cli);
    PlayCommand play(cli);
    HeatmapCommand heatmap(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code per kind of mistake; the command keeps to one. Help is not a mistake.
        return cli.exit(e, out, err) == 0 ? 0 : static_cast<int>(session::ExitCode::BadCommandLine);
    }
    if (shot.chosen()) return static_cast<int>(shot.run(out, err));
    if (heatmap.chosen()) return static_cast<int>(heatmap.run(out, err));
    if (play.chosen()) return static_cast<int>(play.run(out, err));
    return static_cast<int>(run.run(out, err));
}

}  // namespace app
