// The complete panel's verdicts read at a glance: each label the targets fill
// with "Completed" or "Not Completed" is drawn green with a tick or red with
// a cross (a mark of its own beside the words, which stay as they are), and
// plain while it holds anything else. Looks again only when a text changes.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace sl {
class Engine;
class Text;
}  // namespace sl

class VerdictLook : public sl::Behaviour {
public:
    static constexpr const char* kMet = "Completed";
    static constexpr const char* kMissed = "Not Completed";

    // Adds `verdict`'s mark (a child named after it, + "Mark") and watches it.
    void watch(sl::Engine& engine, sl::Text& verdict);

    void lateUpdate() override;

private:
    struct Watched {
        sl::Text* verdict;
        sl::Text* mark;
        std::string seen;
    };
    void dress(Watched& w);

    std::vector<Watched> watched_;
};
