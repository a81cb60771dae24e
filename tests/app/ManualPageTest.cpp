// The flags the program accepts are the flags its manual page and the README
// describe: all of them, and no others.
#include "GameRun.h"

#include <cctype>
#include <set>
#include <sstream>
#include <vector>

namespace {

using Flags = std::set<std::string>;

std::string readSource(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::getenv("STUNTLINE_SOURCE_DIR")) / path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool flagCharacter(char c) { return std::islower(static_cast<unsigned char>(c)) || c == '-'; }

// Every "--name" in `text`.
Flags flagsIn(const std::string& text) {
    Flags out;
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text.compare(i, 2, "--") != 0 || (i > 0 && flagCharacter(text[i - 1])) ||
            !std::islower(static_cast<unsigned char>(text[i + 2]))) {
            continue;
        }
        size_t end = i + 2;
        while (end < text.size() && flagCharacter(text[end])) ++end;
        out.insert(text.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find(to, start + from.size()) - start);
}

class ManualPage : public GameRun {};

TEST_F(ManualPage, ListsEveryFlagOfHelpAndSoDoesTheReadme) {
    ASSERT_EQ(runProgram("--help"), 0);
    // Help lists one option a line: "  --frames INT   Run N frames..." or "  -h,--help ...".
    Flags help;
    for (std::string line : linesOf(output())) {
        line.erase(0, line.find_first_not_of(' '));
        if (line.starts_with("-h,")) line.erase(0, 3);
        if (line.starts_with("--")) help.insert(*flagsIn(line.substr(0, line.find(' '))).begin());
    }
    ASSERT_GT(help.size(), 20u) << output();

    // The page's OPTIONS section: the flags in each tagged paragraph's tag (the
    // line after .TP), dashes escaped.
    Flags page;
    const std::vector<std::string> options = linesOf(between(readSource("packaging/stuntline.6.in"), ".SH OPTIONS", "\n.SH "));
    for (size_t i = 1; i < options.size(); ++i) {
        if (options[i - 1] != ".TP") continue;
        std::string tag = options[i];
        for (size_t at = tag.find("\\-"); at != std::string::npos; at = tag.find("\\-", at)) tag.erase(at, 1);
        const Flags inTag = flagsIn(tag);
        page.insert(inTag.begin(), inTag.end());
    }
    EXPECT_EQ(page, help);

    // The README's command-line table: every flag in a row's first cell.
    Flags readme;
    for (const std::string& row : linesOf(between(readSource("README.md"), "| Flag | Meaning |", "\n\n"))) {
        if (!row.starts_with("| ")) continue;
        const Flags inCell = flagsIn(row.substr(2, row.find(" |", 2) - 2));
        readme.insert(inCell.begin(), inCell.end());
    }
    EXPECT_EQ(readme, help);
}

}  // namespace
