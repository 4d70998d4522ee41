#include "app/PlayCommand.h"

#include "app/CommandArguments.h"

namespace app {

PlayCommand::PlayCommand(CLI::App& cli)
    : Command(cli.add_subcommand("play",
                                 "Open a scene in a window: mouse look, W/A/S/D, Fire1/Fire2 on the "
                                 "mouse buttons, Escape as the back key")) {
    subcommand().footer(kExitCodes);
    addSceneArguments(subcommand(), options_.scene, scenes_, options_.planogram);
    subcommand().add_option("--record", options_.record,
                            "Record the visit frame by frame as a visit script, which `aisle run --visit` replays");
    subcommand().add_option("--out", options_.out,
                            "The folder for the visit's results; absent or empty (default: a new one under results/)");
    subcommand()
        .add_option("--sample-rate", options_.study.sampleRate,
                    "Rows of samples.csv per simulated second; 0 for one every frame")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1000.0));
    addLabelOptions(subcommand(), options_.labels);
}

session::ExitCode PlayCommand::run(std::ostream& out, std::ostream& err) {
    options_.scenesDirectory = scenesFolder(scenes_);
    return session::runPlay(options_, out, err);
}

}  // namespace app
