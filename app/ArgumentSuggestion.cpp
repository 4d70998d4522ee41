/*
 * Walks from the top command down through its parsed subcommands and compares each argument left
 * over with the names known to the command that holds it. The suggestions gather in one string,
 * the outer command's first.
 */
#include "app/ArgumentSuggestion.h"

#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "util/ClosestName.h"

namespace app {

namespace {

std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        // CLI11 keeps names without their dashes; they are put back so that the names compare with
        // what was typed.
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
    return names;
}

std::vector<std::string> subcommandNames(const CLI::App& command) {
    std::vector<std::string> names;
    // Without a filter, get_subcommands() gives only the parsed ones; the filter that accepts
    // everything gives all that are declared.
    for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(sub->get_name());
    return names;
}

// The command's unexpected arguments, each with what it was likely meant to be, then its chosen subcommand's.
void suggest(const CLI::App& command, std::string& lines) {
    const std::vector<std::string> subcommands = subcommandNames(command);
    bool subcommandChosen = false;
    for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; }))
        subcommandChosen = subcommandChosen || sub->parsed();
    for (const std::string& argument : command.remaining()) {
        const bool dashed = argument.size() > 1 && argument[0] == '-';
        // Only the part before "=" is compared: "--vist=a.txt" is looked up as "--vist", so the
        // value does not add to the distance.
        const std::string typed = dashed ? argument.substr(0, argument.find('=')) : argument;
        std::optional<std::string> meant;
        if (dashed) meant = util::closestName(typed, optionNames(command));
        // Once a subcommand has been chosen, a stray word is no mistyped command name, so it gets
        // no suggestion.
        if (!dashed && !subcommandChosen) meant = util::closestName(typed, subcommands);
        if (meant) lines += fmt::format("Did you mean {} for {}?\n", *meant, typed);
    }
    for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; }))
        if (sub->parsed()) suggest(*sub, lines);
}

}  // namespace

std::string suggestionsFor(const CLI::App& cli) {
    std::string lines;
    suggest(cli, lines);
    return lines;
}

}  // namespace app
