// The flags the program accepts are the flags its manual page and the README
// describe: all of them, and no others.
#include "GameRun.h"

#include <regex>
#include <set>

namespace {

using Flags = std::set<std::string>;

std::string readSource(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::getenv("STUNTLINE_SOURCE_DIR")) / path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Flags flagsIn(const std::string& text, const std::regex& pattern) {
    Flags out;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern); m != std::sregex_iterator(); ++m) {
        out.insert((*m)[1]);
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
    const Flags help = flagsIn(output(), std::regex(R"((?:^|\n)\s+(?:-[a-z],)?(--[a-z][a-z-]*))"));
    ASSERT_GT(help.size(), 20u) << output();

    // The page's OPTIONS section: the flags in each tagged paragraph's tag (the
    // line after .TP), dashes escaped.
    const std::string options = between(readSource("packaging/stuntline.6.in"), ".SH OPTIONS", ".SH ");
    Flags page;
    for (const std::string& tag : flagsIn(options, std::regex(R"(\.TP\n([^\n]*))"))) {
        const std::string plain = std::regex_replace(tag, std::regex(R"(\\-)"), "-");
        const Flags inTag = flagsIn(plain, std::regex(R"((--[a-z][a-z-]*))"));
        page.insert(inTag.begin(), inTag.end());
    }
    EXPECT_EQ(page, help);

    // The README's command-line table: every flag in a row's first cell.
    const std::string table = between(readSource("README.md"), "| Flag | Meaning |", "\n\n");
    Flags readme;
    const std::regex firstCell(R"(\n\| ([^|]*) \|)");
    for (auto row = std::sregex_iterator(table.begin(), table.end(), firstCell);
         row != std::sregex_iterator(); ++row) {
        const std::string cell = (*row)[1];
        Flags inCell = flagsIn(cell, std::regex(R"(`(--[a-z][a-z-]*))"));
        readme.insert(inCell.begin(), inCell.end());
    }
    EXPECT_EQ(readme, help);
}

}  // namespace
