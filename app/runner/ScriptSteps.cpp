#include "app/runner/ScriptSteps.h"

#include "app/runner/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <cmath>
#include <sstream>

namespace sl::app {

namespace {

std::string describe(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Compares `found` with the expected text: numerically (with tolerance) when
// both parse as numbers, else as exact text.
StepResult compare(const std::string& expected, const std::string& found, double tolerance) {
    const auto e = parseNumber(expected);
    const auto f = parseNumber(found);
    if (e && f) {
        if (std::abs(*e - *f) <= tolerance) return StepResult::done();
        return StepResult::fail("expected " + expected + ", found " + describe(*f));
    }
    if (expected == found) return StepResult::done();
    return StepResult::fail("expected '" + expected + "', found '" + found + "'");
}

double toleranceArg(const ScriptStep& step, size_t index) {
    if (step.args.size() <= index) return 1e-6;
    return parseNumber(step.args[index]).value_or(1e-6);
}

std::optional<std::string> storedValueText(Prefs& prefs, const KeyInfo& key) {
    if (!prefs.hasKey(key.name)) return std::nullopt;
    switch (key.type) {
    case KeyType::Int: return std::to_string(prefs.getInt(key.name));
    case KeyType::Float: return describe(prefs.getFloat(key.name));
    case KeyType::String: return prefs.getString(key.name);
    }
    return std::nullopt;
}

void registerStateSteps(ScriptDriver& driver) {
    driver.addStep("load", 1, [](const ScriptStep& s, Engine& engine) {
        const auto index = parseNumber(s.args[0]);
        const bool ok = index ? engine.loadScene(static_cast<int>(*index)) : engine.loadScene(s.args[0]);
        return ok ? StepResult::done() : StepResult::fail("no such scene");
    }, "load SCENE|BUILD_INDEX");

    driver.addStep("set", 2, [](const ScriptStep& s, Engine& engine) {
        std::string error;
        if (!keys::setFromText(storedSettings(engine), s.args[0], s.args[1], &error)) return StepResult::fail(error);
        return StepResult::done();
    }, "set KEY VALUE");

    driver.addStep("expect-stored", 2, [](const ScriptStep& s, Engine& engine) {
        const auto key = keys::find(s.args[0]);
        if (!key) return StepResult::fail("'" + s.args[0] + "' is not a stored key");
        const auto value = storedValueText(storedSettings(engine), *key);
        if (s.args[1] == "absent") {
            return value ? StepResult::fail("expected absent, found " + *value) : StepResult::done();
        }
        if (!value) return StepResult::fail("expected " + s.args[1] + ", found absent");
        return compare(s.args[1], *value, toleranceArg(s, 2));
    }, "expect-stored KEY VALUE|absent [TOLERANCE]");

    driver.addStep("expect-field", 2, [](const ScriptStep& s, Engine&) {
        const auto value = readSharedField(s.args[0]);
        if (!value) return StepResult::fail("'" + s.args[0] + "' is not a shared field");
        return compare(s.args[1], *value, toleranceArg(s, 2));
    }, "expect-field CLASS.FIELD VALUE [TOLERANCE]");

    driver.addStep("expect-active", 2, [](const ScriptStep& s, Engine& engine) {
        GameObject* o = engine.findIncludingInactive(s.args[0]);
        const std::string found = !o ? "missing" : (o->activeInHierarchy() ? "true" : "false");
        if (found == s.args[1]) return StepResult::done();
        return StepResult::fail("expected " + s.args[1] + ", found " + found);
    }, "expect-active OBJECT true|false|missing");

    driver.addStep("log", 0, [](const ScriptStep& s, Engine&) {
        logInfo("script: {}", s.rest);
        return StepResult::done();
    }, "log TEXT");

    driver.addStep("quit", 0, [](const ScriptStep&, Engine& engine) {
        engine.requestQuit();
        return StepResult::done();
    }, "quit");
}

Input& inputOf(Engine& engine) {
    if (auto* input = engine.findSystem<Input>()) return *input;
    return engine.addSystem(std::make_unique<Input>());
}

void registerInputSteps(ScriptDriver& driver) {
    driver.addStep("hold", 1, [](const ScriptStep& s, Engine& engine) {
        inputOf(engine).injectKey(s.args[0], true);
        return StepResult::done();
    }, "hold KEY");
    driver.addStep("release", 1, [](const ScriptStep& s, Engine& engine) {
        inputOf(engine).injectKey(s.args[0], false);
        return StepResult::done();
    }, "release KEY");
    driver.addStep("focus-lost", 0, [](const ScriptStep&, Engine& engine) {
        inputOf(engine).injectFocusLost();
        return StepResult::done();
    }, "focus-lost");
}

}  // namespace

void registerScriptSteps(ScriptDriver& driver) {
    registerStateSteps(driver);
    registerInputSteps(driver);
}

}  // namespace sl::app
