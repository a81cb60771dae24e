/*
 * Reads a script into a list of steps and works through it from beforeFrame(), once per frame.
 * Steps that complete run back to back in the same call; a step that has to wait leaves next_
 * where it is and is run again on the next call. The hold fields belong to the one step in
 * progress and are valid only while holding_ is set. The first failure stops the script and its
 * text stays in failure_. All verbs must be registered before validate() or beforeFrame() looks
 * them up.
 */
#include "app/runner/ScriptDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/RegularFile.h"

#include <charconv>
#include <sstream>

namespace sl::app {

namespace {

// Script seconds are scaled time, as the game counts it; a day bounds any wait
// a test could mean, and keeps the end time exact in a double.
constexpr NumberRange kSeconds{0.0, 86400.0};
// The upper bound keeps the count exact in a double, which is how holdUntil() receives it.
constexpr NumberRange kFrames{0.0, 10'000'000.0, true};
constexpr int kDefaultQuitTimeout = 5;  // seconds
// Tolerance of a time comparison in seconds, for frame times that do not add up exactly.
constexpr double kTimeSlack = 1e-6;
// Real seconds a wait may run past what any pause explains before it fails.
constexpr double kStalledClockMargin = 60.0;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The carriage return is trimmed too, so a script with Windows line ends gives the same steps.
// Text of blanks only becomes empty, which fromText() skips.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// `text` is trimmed and not empty.
ScriptStep makeStep(const std::string& file, int line, const std::string& text) {
    ScriptStep step;
    step.file = file;
    step.line = line;
    step.text = text;
    const auto words = splitWords(text);
    step.verb = words.front();
    step.args.assign(words.begin() + 1, words.end());
    // The text starts with the verb because it is trimmed, so cutting off the verb's length leaves
    // the arguments. Spaces between them survive here, unlike in args.
    step.rest = trim(text.substr(step.verb.size()));
    return step;
}

// The step that wait-until repeats: what follows its timeout, read as a step of its own.
ScriptStep waitedStep(const ScriptStep& waitUntil) {
    // For "wait-until 5 expect-text Title Go" the rest is "5 expect-text Title Go", and what is
    // left after the timeout is "expect-text Title Go". At least two arguments must be present, or
    // makeStep() would get an empty text; problemWith() checks the count before it calls this.
    const std::string& rest = waitUntil.rest;
    return makeStep(waitUntil.file, waitUntil.line, trim(rest.substr(rest.find(waitUntil.args[0]) + waitUntil.args[0].size())));
}

double numberOr(const ScriptStep& step, size_t index, double fallback) {
    return step.args.size() > index ? parseNumber(step.args[index]).value_or(fallback) : fallback;
}

}  // namespace

std::string ScriptStep::where() const { return file + ":" + std::to_string(line) + ": " + text; }

// The whole text has to be a number: "1.5" parses, "1.5x" and an empty text do not. As true and
// false become 1 and 0, a comparison treats "true" and "1" as equal.
std::optional<double> parseNumber(const std::string& text) {
    if (text == "true") return 1.0;
    if (text == "false") return 0.0;
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

ScriptDriver::ScriptDriver() {
    addFlowStep("wait", {.usage = "wait SECONDS", .minArgs = 1, .maxArgs = 1, .numbers = {{0, kSeconds}}}, Flow::Wait);
    addFlowStep("wait-frames", {.usage = "wait-frames N", .minArgs = 1, .maxArgs = 1, .numbers = {{0, kFrames}}},
                Flow::WaitFrames);
    // There is no upper limit on arguments, since everything after the timeout belongs to the
    // repeated step, whose own rules count it.
    addFlowStep("wait-until", {.usage = "wait-until SECONDS STEP...", .minArgs = 2, .numbers = {{0, kSeconds}}},
                Flow::WaitUntil);
    addFlowStep("expect-quit", {.usage = "expect-quit [SECONDS]", .maxArgs = 1, .numbers = {{0, kSeconds}}},
                Flow::ExpectQuit);
    addFlowStep("quit", {.usage = "quit", .maxArgs = 0}, Flow::Quit);
}

ScriptDriver ScriptDriver::fromText(const std::string& text, const std::string& name) {
    ScriptDriver driver;
    // A byte-order mark, as some editors write one, is no part of the first step.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted as well, so the number in a report is the line an
        // editor shows. A # starts a comment only as the first character of a trimmed line.
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        driver.steps_.push_back(makeStep(name, number, t));
    }
    return driver;
}

std::optional<ScriptDriver> ScriptDriver::load(const std::string& path, std::string& error) {
    // No script comes near this; a FIFO or a device is refused, never waited on.
    constexpr std::size_t kLargestScript = 16u << 20;
    std::string why;
    std::optional<FileBytes> read = readRegularFile(path, kLargestScript + 1, why);
    if (!read) {
        error = "cannot read script " + path + ": " + why;
        return std::nullopt;
    }
    // The limit is inclusive: 16,777,216 bytes pass this test, one more is refused.
    if (read->fileSize > kLargestScript) {
        error = "script " + path + " is larger than 16 MB";
        return std::nullopt;
    }
    return fromText(read->bytes, path);
}

// Registering a verb again replaces its earlier entry. That holds for the driver's own steps too:
// a new "wait" would become an ordinary step with a handler.
void ScriptDriver::addStep(const std::string& verb, StepRules rules, Handler handler) {
    verbs_[verb] = Verb{std::move(rules), std::move(handler), Flow::Registered};
}

void ScriptDriver::addFlowStep(const std::string& verb, StepRules rules, Flow flow) {
    verbs_[verb] = Verb{std::move(rules), nullptr, flow};
}

// The order of the checks matters. The argument count comes first because the check callbacks
// index args without testing its size, and an unknown verb has no rules to read.
std::string ScriptDriver::problemWith(const ScriptStep& step) const {
    const auto it = verbs_.find(step.verb);
    if (it == verbs_.end()) return "unknown step '" + step.verb + "'";
    const StepRules& rules = it->second.rules;
    if (step.args.size() < rules.minArgs || step.args.size() > rules.maxArgs) return "usage: " + rules.usage;
    for (const NumberArg& n : rules.numbers) {
        // An optional number that was left out has nothing to check; the step uses its fallback.
        if (n.index >= step.args.size()) continue;
        std::string error;
        if (!parseChecked(step.args[n.index], n.range, error)) return rules.usage + ": " + error;
    }
    if (rules.check) {
        if (std::string error = rules.check(step); !error.empty()) return error;
    }
    if (it->second.flow == Flow::WaitUntil) return problemWithWaitedStep(waitedStep(step));
    return {};
}

// Refusing verbs that are not expectations also refuses the driver's own steps, which have no
// handler for waitUntil() to call, and so a wait-until inside a wait-until. An unknown verb passes
// on to problemWith(), which names it as unknown.
std::string ScriptDriver::problemWithWaitedStep(const ScriptStep& step) const {
    const auto it = verbs_.find(step.verb);
    if (it != verbs_.end() && !it->second.rules.expectation) {
        return "wait-until repeats an expectation step (expect-...), not '" + step.verb + "'";
    }
    return problemWith(step);
}

bool ScriptDriver::validate(std::string& error) const {
    for (size_t i = 0; i < steps_.size(); ++i) {
        const ScriptStep& s = steps_[i];
        const std::string at = s.file + ":" + std::to_string(s.line) + ": ";
        if (const std::string problem = problemWith(s); !problem.empty()) {
            error = at + problem;
            return false;
        }
        // at() cannot throw here, because problemWith() has just refused verbs that are not
        // registered.
        const Flow flow = verbs_.at(s.verb).flow;
        if ((flow == Flow::Quit || flow == Flow::ExpectQuit) && i + 1 < steps_.size()) {
            error = at + s.verb + " must be the last step: the program quits there";
            return false;
        }
    }
    return true;
}

std::string ScriptDriver::usage() const {
    std::string out;
    for (const auto& [verb, v] : verbs_) out += "  " + v.rules.usage + "\n";
    return out;
}

// The first call of a step sets the deadline; later calls only compare with it. For wait-frames,
// `seconds` carries the number of frames. A "wait 2" begun at time 10 ends once the time reaches
// 12, "wait-frames 3" begun at frame 100 ends at frame 103, and a wait of 0 ends in its first
// call.
bool ScriptDriver::holdUntil(double seconds, const ScriptStep& step, Engine& engine) {
    const auto& clock = engine.time();
    // Timeouts (wait-until, expect-quit) count real seconds, so a game clock
    // stopped under a full-screen ad cannot hold them for ever; `wait` counts
    // the game's own (scaled) seconds, as its meaning says.
    const bool realSeconds = step.verb == "wait-until" || step.verb == "expect-quit";
    const double now = realSeconds ? clock.unscaledTime : clock.time;
    if (!holding_) {
        holding_ = true;
        holdUntilTime_ = now + seconds;
        holdUntilFrame_ = clock.frameCount + static_cast<unsigned long long>(seconds);
        holdStartedUnscaled_ = clock.unscaledTime;
    }
    return step.verb == "wait-frames" ? clock.frameCount >= holdUntilFrame_ : now + kTimeSlack >= holdUntilTime_;
}

// Call this after holdUntil(), which records when the hold began. A "wait 2" is given up after
// more than 60 + 200 = 260 real seconds.
bool ScriptDriver::clockStalled(double seconds, Engine& engine) const {
    // A pause at 0.01 legitimately stretches a wait a hundredfold; beyond that
    // (and a generous margin) the game clock is not moving.
    return engine.time().unscaledTime - holdStartedUnscaled_ > kStalledClockMargin + 100.0 * seconds;
}

// The expectation is tried before the timeout is looked at, so one that already holds passes even
// with a timeout of 0, and one that comes true on the last frame still counts. Each miss replaces
// lastMiss_, so the report gives the latest reason.
ScriptDriver::Progress ScriptDriver::waitUntil(const ScriptStep& step, Engine& engine) {
    const ScriptStep awaited = waitedStep(step);
    const StepResult r = verbs_.at(awaited.verb).handler(awaited, engine);
    if (r.kind == StepResult::Kind::Done) return Progress::Done;
    lastMiss_ = r.message;
    const double timeout = numberOr(step, 0, 0.0);
    if (holdUntil(timeout, step, engine)) {
        fail(step, "still not true after " + step.args[0] + " s: " + awaited.text + " (" + lastMiss_ + ")");
        return Progress::Failed;
    }
    return Progress::Holding;
}

ScriptDriver::Progress ScriptDriver::run(const ScriptStep& step, const Verb& verb, Engine& engine) {
    switch (verb.flow) {
    case Flow::Registered: {
        const StepResult r = verb.handler(step, engine);
        if (r.kind == StepResult::Kind::Done) return Progress::Done;
        fail(step, r.message);
        return Progress::Failed;
    }
    case Flow::Wait: {
        const double seconds = numberOr(step, 0, 0.0);
        if (holdUntil(seconds, step, engine)) return Progress::Done;
        if (!clockStalled(seconds, engine)) return Progress::Holding;
        fail(step, "the game clock has not moved for a long time (stopped under a full-screen ad?); "
                   "wait for what should happen with wait-until or wait-frames");
        return Progress::Failed;
    }
    case Flow::WaitFrames: return holdUntil(numberOr(step, 0, 0.0), step, engine) ? Progress::Done : Progress::Holding;
    case Flow::WaitUntil: return waitUntil(step, engine);
    case Flow::ExpectQuit: {
        // Passes in programEnded(); here only the timeout runs.
        if (!holdUntil(numberOr(step, 0, kDefaultQuitTimeout), step, engine)) return Progress::Holding;
        const std::string timeout = step.args.empty() ? std::to_string(kDefaultQuitTimeout) : step.args[0];
        fail(step, "the program did not quit within " + timeout + " s");
        return Progress::Failed;
    }
    case Flow::Quit: engine.requestQuit(); return Progress::Done;
    }
    return Progress::Done;
}

// Only records the failure. beforeFrame() and programEnded() both stop at failed_, so a later
// failure does not replace the first.
void ScriptDriver::fail(const ScriptStep& step, const std::string& message) {
    failed_ = true;
    failure_ = step.where() + ": " + message;
}

// A result of false means there is nothing left to run, after success as well as after failure;
// failed() tells which.
bool ScriptDriver::beforeFrame(Engine& engine) {
    while (!failed_ && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // Checked again here for drivers run without validate(): handlers rely on it.
        if (!holding_) {
            if (const std::string problem = problemWith(step); !problem.empty()) {
                fail(step, problem);
                break;
            }
        }
        const Verb& verb = verbs_.at(step.verb);
        const Progress progress = run(step, verb, engine);
        if (progress == Progress::Holding) return true;
        // Cleared before the next step starts. Otherwise a second wait would take over the first
        // one's deadline and end at once.
        holding_ = false;
        if (progress == Progress::Failed) break;
        ++next_;
    }
    return !failed_ && next_ < steps_.size();
}

// A finished or failed script keeps its result. Otherwise the step at next_ decides: expect-quit
// is counted as done, any other step fails with a text that tells a step cut off while waiting
// from one that never started.
void ScriptDriver::programEnded() {
    if (failed_ || finished()) return;
    const ScriptStep& step = steps_[next_];
    const auto it = verbs_.find(step.verb);
    if (it != verbs_.end() && it->second.flow == Flow::ExpectQuit) {
        ++next_;
        holding_ = false;
        return;
    }
    fail(step, holding_ ? "cut short: the program stopped (it quit, or --frames ran out) before this step completed"
                        : "never ran: the program stopped first (it quit, or --frames ran out)");
}

}  // namespace sl::app
