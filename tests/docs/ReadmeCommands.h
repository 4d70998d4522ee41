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
//
// A script is a block fenced as `python` or `r`: it reads what the commands of the last block of
// commands before it wrote.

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

struct ReadmeScript {
    std::string language;  // "python" or "r", as its fence names it
    int line = 0;          // the line of its opening fence, from 1
    std::string text;
    ReadmeBlock after;  // the block of commands before it, whose results it reads
};

inline void PrintTo(const ReadmeScript& script, std::ostream* out) {
    *out << "the " << script.language << " block at README.md:" << script.line << " (" << script.after.section << ")";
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

namespace detail {

struct Fenced {
    std::string section;  // the heading it stands under
    int line = 0;         // its opening fence's line, from 1
    std::string info;     // what follows the opening fence: "sh", "python", ...
    std::vector<std::string> lines;
};

// Every fenced block of the page, in order.
inline std::vector<Fenced> fencedBlocks(const std::string& page) {
    std::vector<Fenced> found;
    std::istringstream in(page);
    std::string section;
    bool fenced = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            if (fenced) found.push_back({section, number, trimmed(line.substr(3)), {}});
        } else if (fenced) {
            found.back().lines.push_back(line);
        } else if (line.rfind('#', 0) == 0) {
            section = trimmed(line.substr(line.find_first_not_of('#')));
        }
    }
    return found;
}

inline bool isSlurmJob(const Fenced& block) {
    for (const std::string& line : block.lines)
        if (line.rfind("#SBATCH", 0) == 0) return true;
    return false;
}

}  // namespace detail

// The page's blocks that show commands, in order.
inline std::vector<ReadmeBlock> blocks(const std::string& page) {
    std::vector<ReadmeBlock> found;
    for (const detail::Fenced& block : detail::fencedBlocks(page)) {
        std::vector<std::string> commands = detail::commandsOf(block.lines);
        if (!detail::isSlurmJob(block) && !commands.empty())
            found.push_back({block.section, block.line, std::move(commands)});
    }
    return found;
}

// The page's Python and R blocks that follow a block of commands, in order.
inline std::vector<ReadmeScript> scripts(const std::string& page) {
    std::vector<ReadmeScript> found;
    const std::vector<ReadmeBlock> commandBlocks = blocks(page);
    for (const detail::Fenced& block : detail::fencedBlocks(page)) {
        if (block.info != "python" && block.info != "r") continue;
        const ReadmeBlock* after = nullptr;
        for (const ReadmeBlock& commands : commandBlocks)
            if (commands.line < block.line) after = &commands;
        if (!after) continue;
        std::string text;
        for (const std::string& line : block.lines) text += line + "\n";
        found.push_back({block.info, block.line, std::move(text), *after});
    }
    return found;
}

}  // namespace readme
