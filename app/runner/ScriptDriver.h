// The scripted driver: runs a plain-text list of steps against the running game,
// one per line, the way end-to-end tests and bug reports drive it. Steps run
// before a frame; every step completes at once except the driver's own flow
// steps, which hold the script across frames:
//  - `wait` and `wait-frames` until their time has passed,
//  - `wait-until` until an expectation holds (or fails the script on timeout),
//  - `expect-quit` until the program quits (or fails it on timeout).
// `quit` and `expect-quit` can only be last. A script passes only when every
// step has run: when the program stops with steps left (it quit, or --frames
// ran out) the first step that did not complete fails the script.
// Every argument is checked before the run (validate()), and again before the
// step runs, so a handler never sees a number it cannot use. The game's verbs
// are registered by whoever owns the thing a step touches (see
// docs/scripting.md for the list).
#pragma once

#include "app/runner/CheckedNumber.h"

#include <cstdint>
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

    // "file:line: text", how a report names the step.
    std::string where() const;
};

struct StepResult {
    enum class Kind { Done, Failed } kind = Kind::Done;
    std::string message;  // for Failed: "expected X, found Y"
    static StepResult done() { return {}; }
    static StepResult fail(std::string message) { return {Kind::Failed, std::move(message)}; }
};

// A number argument of a step, checked where it is given (optional ones may be left out).
struct NumberArg {
    size_t index;
    NumberRange range;
};

// What a verb takes.
struct StepRules {
    std::string usage;  // "set KEY VALUE"
    size_t minArgs = 0;
    size_t maxArgs = SIZE_MAX;
    std::vector<NumberArg> numbers;
    // Further checks of the arguments (a known key, field or key name); an
    // empty text when they are usable, else what is wrong with them.
    std::function<std::string(const ScriptStep&)> check;
    // Reads the game without changing it, so wait-until may repeat it.
    bool expectation = false;
};

class ScriptDriver {
public:
    using Handler = std::function<StepResult(const ScriptStep&, Engine&)>;

    ScriptDriver();

    // Parses a script file; nullopt with `error` set when it cannot be read.
    // Steps are checked once all verbs are registered: see validate().
    static std::optional<ScriptDriver> load(const std::string& path, std::string& error);
    static ScriptDriver fromText(const std::string& text, const std::string& name);

    void addStep(const std::string& verb, StepRules rules, Handler handler);
    // Unknown verbs, missing or unusable arguments, steps after an ending step,
    // reported with file and line.
    bool validate(std::string& error) const;

    // Runs due steps; false once the script has ended or failed.
    bool beforeFrame(Engine& engine);
    // The program runs no more frames (it quit, or its frame count ran out): a
    // script held in expect-quit has passed; one with steps left has failed.
    void programEnded();
    bool finished() const { return next_ >= steps_.size(); }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    std::string usage() const;

private:
    // The driver's own steps; everything else is Registered.
    enum class Flow { Registered, Wait, WaitFrames, WaitUntil, ExpectQuit, Quit };
    struct Verb {
        StepRules rules;
        Handler handler;
        Flow flow = Flow::Registered;
    };
    enum class Progress { Done, Holding, Failed };

    void addFlowStep(const std::string& verb, StepRules rules, Flow flow);
    // What is wrong with the step, or an empty text.
    std::string problemWith(const ScriptStep& step) const;
    std::string problemWithWaitedStep(const ScriptStep& step) const;
    Progress run(const ScriptStep& step, const Verb& verb, Engine& engine);
    bool holdUntil(double seconds, const ScriptStep& step, Engine& engine);
    bool clockStalled(double seconds, Engine& engine) const;
    Progress waitUntil(const ScriptStep& step, Engine& engine);
    void fail(const ScriptStep& step, const std::string& message);

    std::vector<ScriptStep> steps_;
    std::map<std::string, Verb> verbs_;
    size_t next_ = 0;
    bool failed_ = false;
    std::string failure_;
    // The step in progress across frames (a wait, wait-until or expect-quit).
    bool holding_ = false;
    double holdUntilTime_ = 0.0;
    double holdStartedUnscaled_ = 0.0;
    unsigned long long holdUntilFrame_ = 0;
    std::string lastMiss_;  // why the awaited expectation did not hold yet
};

// Parses "1", "0.5", "true"/"false" for comparisons.
std::optional<double> parseNumber(const std::string& text);

}  // namespace sl::app
