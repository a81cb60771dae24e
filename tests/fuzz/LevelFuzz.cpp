// libFuzzer entry for the level loader: any bytes, never a crash, a hang or a
// flood of memory. Beyond that, the nesting check on the raw text is held to
// its promise: whatever text it lets through, the tree the TOML reader builds
// from it is no deeper than the bound (deeper would mean nesting the check did
// not count, which a larger file could turn into a stack overflow).
#include "tests/fuzz/LevelFuzzEntry.h"

#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/detail/TextShape.h"

#include <toml++/toml.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

int deepestLevel(const toml::table& root) {
    int deepest = 0;
    std::vector<std::pair<const toml::node*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        if (const toml::table* table = node->as_table()) {
            for (const auto& [key, value] : *table) pending.emplace_back(&value, level + 1);
        } else if (const toml::array* list = node->as_array()) {
            for (const toml::node& item : *list) pending.emplace_back(&item, level + 1);
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzzing::readLevelBytes(data, size)) std::abort();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (levels::detail::checkTextShape(text, "fuzz.toml", size)) return 0;
    try {
        if (deepestLevel(toml::parse(text)) > levels::kMaxLevelNesting) std::abort();
    } catch (const toml::parse_error&) {
    }
    return 0;
}
