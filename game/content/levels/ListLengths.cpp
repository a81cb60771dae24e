// Walks the parsed tables and lists with a stack of its own, so nothing here
// depends on how deep the file nests.
#include "game/content/levels/detail/ListLengths.h"

#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/detail/TextShape.h"
#include "game/content/levels/detail/TomlFields.h"

#include <vector>

namespace levels::detail {
namespace {

struct Pending {
    const toml::node* node;
    std::string path;
};

int capOf(const std::string& path) {
    for (const ListCap& cap : kLevelListCaps)
        if (cap.field == path) return cap.most;
    return kMaxOtherListEntries;
}

std::string child(const std::string& path, std::string_view key) {
    return path.empty() ? clipped(key) : path + "." + clipped(key);
}

}  // namespace

void checkListLengths(const toml::table& root, const std::string& file) {
    std::vector<Pending> pending{{&root, ""}};
    while (!pending.empty()) {
        const Pending next = std::move(pending.back());
        pending.pop_back();
        if (const toml::table* table = next.node->as_table()) {
            for (const auto& [key, value] : *table) {
                if (value.is_table() || value.is_array()) pending.push_back({&value, child(next.path, key.str())});
            }
            continue;
        }
        const toml::array& list = *next.node->as_array();
        const int cap = capOf(next.path);
        if (list.size() > static_cast<std::size_t>(cap)) {
            const toml::node& first = *list.get(static_cast<std::size_t>(cap));
            throw LevelFormatError{LevelError{file, static_cast<int>(first.source().begin.line), next.path,
                                              std::to_string(list.size()) + " entries; a level holds at most " +
                                                  std::to_string(cap) + " (the first one too many is here)"}};
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const toml::node& item = *list.get(i);
            if (item.is_table() || item.is_array())
                pending.push_back({&item, next.path + "[" + std::to_string(i) + "]"});
        }
    }
}

}  // namespace levels::detail
