#include "app/runner/ScriptSteps.h"

#include "app/runner/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/UiLookup.h"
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
        // Steps run between frames: the next step already sees the new scene.
        if (ok) engine.applyPendingSceneLoad();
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

    driver.addStep("print-field", 1, [](const ScriptStep& s, Engine&) {
        logInfo("script: {} = {}", s.args[0], readSharedField(s.args[0]).value_or("<no such field>"));
        return StepResult::done();
    }, "print-field CLASS.FIELD");

    driver.addStep("print-position", 1, [](const ScriptStep& s, Engine& engine) {
        GameObject* o = engine.findIncludingInactive(s.args[0]);
        if (!o) return StepResult::fail("no object named " + s.args[0]);
        const Vec3 p = o->transform().position();
        const Vec3 e = o->transform().eulerAngles();
        logInfo("script: {} at ({:.2f}, {:.2f}, {:.2f}) angles ({:.1f}, {:.1f}, {:.1f})", s.args[0], p.x, p.y, p.z, e.x,
                e.y, e.z);
        return StepResult::done();
    }, "print-position OBJECT");

    driver.addStep("expect-position", 4, [](const ScriptStep& s, Engine& engine) {
        GameObject* o = engine.findIncludingInactive(s.args[0]);
        if (!o) return StepResult::fail("no object named " + s.args[0]);
        const Vec3 p = o->transform().position();
        const double tolerance = s.args.size() > 4 ? parseNumber(s.args[4]).value_or(0.01) : 0.01;
        for (int i = 0; i < 3; ++i) {
            const auto want = parseNumber(s.args[static_cast<size_t>(i) + 1]);
            if (!want) return StepResult::fail("expected three numbers");
            if (std::abs(*want - p[i]) > tolerance) {
                return StepResult::fail("expected (" + s.args[1] + ", " + s.args[2] + ", " + s.args[3] + "), found (" +
                                        describe(p.x) + ", " + describe(p.y) + ", " + describe(p.z) + ")");
            }
        }
        return StepResult::done();
    }, "expect-position OBJECT X Y Z [TOLERANCE]");

    driver.addStep("screenshot", 1, [](const ScriptStep& s, Engine& engine) {
        auto* renderer = engine.findSystem<Renderer>();
        if (!renderer) {
            logWarn("script: no screenshot in a headless run ({})", s.args[0]);
            return StepResult::done();
        }
        if (!renderer->writePng(s.args[0])) return StepResult::fail("could not write " + s.args[0]);
        logInfo("script: screenshot {}", s.args[0]);
        return StepResult::done();
    }, "screenshot FILE.png");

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
    driver.addStep("key-hold", 1, [](const ScriptStep& s, Engine& engine) {
        inputOf(engine).injectKey(s.args[0], true);
        return StepResult::done();
    }, "key-hold KEY");
    driver.addStep("key-release", 1, [](const ScriptStep& s, Engine& engine) {
        inputOf(engine).injectKey(s.args[0], false);
        return StepResult::done();
    }, "key-release KEY");
    driver.addStep("focus-lost", 0, [](const ScriptStep&, Engine& engine) {
        inputOf(engine).injectFocusLost();
        return StepResult::done();
    }, "focus-lost");
}

std::optional<Vec2> pointArgs(const ScriptStep& s, size_t first) {
    const auto x = parseNumber(s.args[first]);
    const auto y = parseNumber(s.args[first + 1]);
    if (!x || !y) return std::nullopt;
    return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// Interface elements are found by object name and pressed through the real
// event system, as a pointer would.
void registerInterfaceSteps(ScriptDriver& driver) {
    driver.addStep("press", 1, [](const ScriptStep& s, Engine& engine) {
        return ui::pressByName(engine, s.args[0]) ? StepResult::done()
                                                  : StepResult::fail("no active element named " + s.args[0]);
    }, "press OBJECT");
    driver.addStep("release", 1, [](const ScriptStep& s, Engine& engine) {
        return ui::releaseByName(engine, s.args[0]) ? StepResult::done()
                                                    : StepResult::fail("no pressed element named " + s.args[0]);
    }, "release OBJECT");
    driver.addStep("click", 1, [](const ScriptStep& s, Engine& engine) {
        return ui::clickByName(engine, s.args[0]) ? StepResult::done()
                                                  : StepResult::fail("no active element named " + s.args[0]);
    }, "click OBJECT");
    driver.addStep("drag", 5, [](const ScriptStep& s, Engine& engine) {
        const auto from = pointArgs(s, 1);
        const auto to = pointArgs(s, 3);
        if (!from || !to) return StepResult::fail("expected four numbers");
        return ui::dragByName(engine, s.args[0], *from, *to) ? StepResult::done()
                                                             : StepResult::fail("no active element named " + s.args[0]);
    }, "drag OBJECT FROM_X FROM_Y TO_X TO_Y");
    driver.addStep("expect-text", 1, [](const ScriptStep& s, Engine& engine) {
        const auto text = ui::labelText(engine, s.args[0]);
        if (!text) return StepResult::fail("no label on " + s.args[0]);
        const std::string expected = s.rest.substr(s.rest.find(s.args[0]) + s.args[0].size());
        const size_t start = expected.find_first_not_of(' ');
        const std::string want = start == std::string::npos ? std::string() : expected.substr(start);
        if (*text == want) return StepResult::done();
        return StepResult::fail("expected '" + want + "', found '" + *text + "'");
    }, "expect-text OBJECT TEXT...");
    driver.addStep("print-text", 1, [](const ScriptStep& s, Engine& engine) {
        const auto text = ui::labelText(engine, s.args[0]);
        logInfo("script: {} shows '{}'", s.args[0], text.value_or("<no label>"));
        return StepResult::done();
    }, "print-text OBJECT");
}

}  // namespace

void registerScriptSteps(ScriptDriver& driver) {
    registerStateSteps(driver);
    registerInputSteps(driver);
    registerInterfaceSteps(driver);
}

}  // namespace sl::app
