#pragma once
// The `aisle` commands a Markdown page shows in its code blocks, as its reader would type them.
//
// A command is a line of a fenced code block whose first word is `aisle` or `build/default/app/aisle`,
// joined with the lines that continue it: after a trailing backslash, or an indented line of options in
// brackets (a synopsis that wraps). A ` # comment` is dropped. Blocks of a Slurm job script (a `#SBATCH`
// line) are left out: they run under sbatch, which sets the array's variables they use.
//
// A synopsis is a command with an option in brackets or a placeholder (a word that starts with three
// capitals: SCENE, DIR, FILE.png, SCRIPT...): it shows a command's form rather than a command to run.

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

struct ReadmeBlock {
    std::string section;  // the heading the block stands under
    int line = 0;         // the line of its opening fence, from 1
    std::vector<std::string> commands;
};

inline void PrintTo(const ReadmeBlock& block, std::ostream* out) {
    *out << "the block at README.md:" << block.line << " (" << block.section << ")";
}

namespace readme {

inline std::vector<std::string> words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

inline bool isSynopsis(const std::string& command) {
    for (const std::string& word : words(command)) {
        if (word.find('[') != std::string::npos) return true;
        if (word.size() >= 3 && std::isupper(static_cast<unsigned char>(word[0])) &&
            std::isupper(static_cast<unsigned char>(word[1])) && std::isupper(static_cast<unsigned char>(word[2])))
            return true;
    }
    return false;
}

namespace detail {

inline std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

inline std::string withoutComment(const std::string& line) {
    const size_t comment = line.find(" #");
    return trimmed(comment == std::string::npos ? line : line.substr(0, comment));
}

inline bool startsCommand(const std::string& line) {
    return line.rfind("aisle ", 0) == 0 || line.rfind("build/default/app/aisle ", 0) == 0;
}

inline std::vector<std::string> commandsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> commands;
    bool continued = false;  // the last command ended with a backslash
    for (const std::string& raw : lines) {
        const std::string line = withoutComment(raw);
        const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        if (startsCommand(line)) {
            commands.push_back(line);
        } else if (!commands.empty() && !line.empty() && (continued || (indented && line[0] == '['))) {
            commands.back() += " " + line;
        } else {
            continued = false;
            continue;
        }
        continued = commands.back().back() == '\\';
        if (continued) commands.back() = trimmed(commands.back().substr(0, commands.back().size() - 1));
    }
    return commands;
}

}  // namespace detail

// The page's blocks that show commands, in order.
inline std::vector<ReadmeBlock> blocks(const std::string& page) {
    std::vector<ReadmeBlock> found;
    std::istringstream in(page);
    std::string section;
    std::vector<std::string> lines;
    bool fenced = false;
    int opened = 0;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            if (fenced) {
                opened = number;
                lines.clear();
                continue;
            }
            bool slurm = false;
            for (const std::string& l : lines) slurm = slurm || l.rfind("#SBATCH", 0) == 0;
            std::vector<std::string> commands = detail::commandsOf(lines);
            if (!slurm && !commands.empty()) found.push_back({section, opened, std::move(commands)});
        } else if (fenced) {
            lines.push_back(line);
        } else if (line.rfind('#', 0) == 0) {
            section = detail::trimmed(line.substr(line.find_first_not_of('#')));
        }
    }
    return found;
}

}  // namespace readme
