#pragma once
// The options and subcommands a command line that did not parse was most likely meant to name.

#include <string>

#include <CLI/CLI.hpp>

namespace app {

// After a parse that failed with arguments it did not expect: "Did you mean --visit for --vist?\n" for each
// unknown option close to one of its command's, and for an unknown command close to one of the
// subcommands; empty when none is close.
std::string suggestionsFor(const CLI::App& cli);

}  // namespace app
