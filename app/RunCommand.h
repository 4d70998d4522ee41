#pragma once
// `aisle run SCENE [--seconds S] [--fps N] [--scenes DIR]`: a scene headless (session/SceneRun.h);
// `aisle run SCENE --visit SCRIPT [--out DIR] [--participant P] [--condition C] [--study S] [--fps N]
// [--size WxH] [--scenes DIR] [--aois FILE] [--fixations I-DT|I-VT] [--dispersion DEG] [--velocity DEG_S]
// [--min-fixation S]`: a visit script played into a results folder (session/VisitRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Command.h"
#include "session/SceneRun.h"
#include "session/visit/VisitRun.h"
#include "study/FixationFilter.h"

namespace app {

class RunCommand final : public Command {
public:
    explicit RunCommand(CLI::App& cli);  // adds the subcommand
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    CLI::Option* fps_ = nullptr;
    session::SceneRunOptions scene_;
    session::VisitRunOptions visit_;
    std::string scenes_;
    std::string fixationMethod_ = study::methodName(study::FixationMethod::Dispersion);
};

}  // namespace app
