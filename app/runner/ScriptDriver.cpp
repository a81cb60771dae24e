#include "app/runner/ScriptDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace sl::app {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::optional<double> parseNumber(const std::string& text) {
    if (text == "true") return 1.0;
    if (text == "false") return 0.0;
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

ScriptDriver ScriptDriver::fromText(const std::string& text, const std::string& name) {
    ScriptDriver driver;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        ScriptStep step;
        step.file = name;
        step.line = number;
        step.text = t;
        auto words = splitWords(t);
        step.verb = words.front();
        step.args.assign(words.begin() + 1, words.end());
        step.rest = trim(t.substr(step.verb.size()));
        driver.steps_.push_back(std::move(step));
    }
    return driver;
}

std::optional<ScriptDriver> ScriptDriver::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return fromText(buffer.str(), path);
}

void ScriptDriver::addStep(const std::string& verb, size_t minArgs, Handler handler, std::string usage) {
    verbs_[verb] = Verb{minArgs, std::move(handler), std::move(usage)};
}

bool ScriptDriver::validate(std::string& error) const {
    for (const ScriptStep& s : steps_) {
        if (s.verb == "wait" || s.verb == "wait-frames") {
            if (s.args.size() != 1 || !parseNumber(s.args[0])) {
                error = s.file + ":" + std::to_string(s.line) + ": " + s.verb + " needs one number";
                return false;
            }
            continue;
        }
        auto it = verbs_.find(s.verb);
        if (it == verbs_.end()) {
            error = s.file + ":" + std::to_string(s.line) + ": unknown step '" + s.verb + "'";
            return false;
        }
        if (s.args.size() < it->second.minArgs) {
            error = s.file + ":" + std::to_string(s.line) + ": usage: " + it->second.usage;
            return false;
        }
    }
    return true;
}

std::string ScriptDriver::usage() const {
    std::string out = "  wait SECONDS\n  wait-frames N\n";
    for (const auto& [verb, v] : verbs_) out += "  " + v.usage + "\n";
    return out;
}

bool ScriptDriver::waitOver(const ScriptStep& step, Engine& engine) {
    const double amount = parseNumber(step.args[0]).value_or(0.0);
    if (!waiting_) {
        waiting_ = true;
        waitUntilTime_ = engine.time().time + amount;
        waitUntilFrame_ = engine.time().frameCount + static_cast<unsigned long long>(amount);
    }
    const bool over = step.verb == "wait" ? engine.time().time + 1e-6 >= waitUntilTime_
                                          : engine.time().frameCount >= waitUntilFrame_;
    if (over) waiting_ = false;
    return over;
}

void ScriptDriver::fail(const ScriptStep& step, const std::string& message) {
    failed_ = true;
    failure_ = step.file + ":" + std::to_string(step.line) + ": " + step.text + ": " + message;
}

bool ScriptDriver::beforeFrame(Engine& engine) {
    while (!failed_ && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (step.verb == "wait" || step.verb == "wait-frames") {
            if (!waitOver(step, engine)) return true;
            ++next_;
            continue;
        }
        auto it = verbs_.find(step.verb);
        if (it == verbs_.end()) {
            fail(step, "unknown step");
            break;
        }
        StepResult r = it->second.handler(step, engine);
        if (r.kind == StepResult::Kind::Failed) {
            fail(step, r.message);
            break;
        }
        ++next_;
    }
    return !failed_ && next_ < steps_.size();
}

}  // namespace sl::app
