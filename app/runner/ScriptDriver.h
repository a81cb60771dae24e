// The scripted driver: runs a plain-text list of steps against the running game,
// one per line, the way end-to-end tests and bug reports drive it. Steps run
// before a frame; a wait step holds the script until its time has passed, every
// other step completes at once. The verbs are registered by whoever owns the
// thing a step touches (see docs/scripting.md for the list).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sl {
class Engine;
}

namespace sl::app {

struct ScriptStep {
    std::string file;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string text;  // the line as written
    // Everything after the verb, spaces kept (for log lines and label texts).
    std::string rest;
};

struct StepResult {
    enum class Kind { Done, Failed } kind = Kind::Done;
    std::string message;  // for Failed: "expected X, found Y"
    static StepResult done() { return {}; }
    static StepResult fail(std::string message) { return {Kind::Failed, std::move(message)}; }
};

class ScriptDriver {
public:
    using Handler = std::function<StepResult(const ScriptStep&, Engine&)>;

    // Parses a script file; nullopt with `error` set when it cannot be read or a
    // line has an unknown verb (checked after all verbs are registered: see validate()).
    static std::optional<ScriptDriver> load(const std::string& path, std::string& error);
    static ScriptDriver fromText(const std::string& text, const std::string& name);

    // Registers a verb; `minArgs` is checked before the handler runs.
    void addStep(const std::string& verb, size_t minArgs, Handler handler, std::string usage);
    // Unknown verbs and missing arguments, reported with file and line.
    bool validate(std::string& error) const;

    // Runs due steps; false once the script has ended or failed.
    bool beforeFrame(Engine& engine);
    bool finished() const { return next_ >= steps_.size(); }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    std::string usage() const;

private:
    struct Verb {
        size_t minArgs;
        Handler handler;
        std::string usage;
    };
    bool waitOver(const ScriptStep& step, Engine& engine);
    void fail(const ScriptStep& step, const std::string& message);

    std::vector<ScriptStep> steps_;
    std::map<std::string, Verb> verbs_;
    size_t next_ = 0;
    bool failed_ = false;
    std::string failure_;
    // State of the wait in progress.
    bool waiting_ = false;
    double waitUntilTime_ = 0.0;
    unsigned long long waitUntilFrame_ = 0;
};

// Parses "1", "0.5", "true"/"false" for comparisons.
std::optional<double> parseNumber(const std::string& text);

}  // namespace sl::app
