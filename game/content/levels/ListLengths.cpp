// Walks the parsed tables and lists with a stack of its own, so nothing here
// depends on how deep the file nests. Paths for messages are put together only
// when one is needed: the walk runs on every load.
#include "game/content/levels/detail/ListLengths.h"

#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/detail/TextShape.h"
#include "game/content/levels/detail/TomlFields.h"

#include <string_view>
#include <vector>

namespace levels::detail {
namespace {

// A table or list met on the walk, and how it hangs from the one that holds it.
struct Visited {
    const toml::node* node;
    int holder;            // index into the visited list; -1 for the file's top table
    std::string_view key;  // its key in a holding table, else empty
    std::size_t index;     // its place in a holding list
};

std::string pathOf(const std::vector<Visited>& visited, int at) {
    std::vector<int> chain;
    for (int i = at; visited[static_cast<std::size_t>(i)].holder >= 0; i = visited[static_cast<std::size_t>(i)].holder)
        chain.push_back(i);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Visited& v = visited[static_cast<std::size_t>(*it)];
        if (visited[static_cast<std::size_t>(v.holder)].node->is_array()) {
            path += "[" + std::to_string(v.index) + "]";
        } else {
            if (!path.empty()) path += ".";
            path += clipped(v.key);
        }
    }
    return path;
}

int capOf(const Visited& list) {
    // Only the lists at the top of the file have caps of their own.
    if (list.holder == 0)
        for (const ListCap& cap : kLevelListCaps)
            if (cap.field == list.key) return cap.most;
    return kMaxOtherListEntries;
}

}  // namespace

void checkListLengths(const toml::table& root, const std::string& file) {
    std::vector<Visited> visited{{&root, -1, {}, 0}};
    for (std::size_t at = 0; at < visited.size(); ++at) {
        const int holder = static_cast<int>(at);
        if (const toml::table* table = visited[at].node->as_table()) {
            for (const auto& [key, value] : *table)
                if (value.is_table() || value.is_array()) visited.push_back({&value, holder, key.str(), 0});
            continue;
        }
        const toml::array& list = *visited[at].node->as_array();
        const int cap = capOf(visited[at]);
        if (list.size() > static_cast<std::size_t>(cap)) {
            const toml::node& first = *list.get(static_cast<std::size_t>(cap));
            throw LevelFormatError{LevelError{file, static_cast<int>(first.source().begin.line), pathOf(visited, holder),
                                              std::to_string(list.size()) + " entries; a level holds at most " +
                                                  std::to_string(cap) + " (the first one too many is here)"}};
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const toml::node& item = *list.get(i);
            if (item.is_table() || item.is_array()) visited.push_back({&item, holder, {}, i});
        }
    }
}

}  // namespace levels::detail
