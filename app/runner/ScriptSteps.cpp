/*
 * Gives the script driver the verbs that touch the game: stored keys and shared fields, scenes,
 * the clock, objects, input and interface elements. Each verb is a set of rules plus a handler.
 * The rules refuse bad arguments before the handler runs, so handlers index args directly.
 * Handlers keep no state of their own: they look up what they need in the engine on each call and
 * answer with done or a message that says what was found. Those marked as expectations may be
 * repeated frame after frame by wait-until, so they must not change the game.
 */
#include "app/runner/ScriptSteps.h"

#include "app/runner/InjectedClock.h"
#include "app/runner/ScriptDriver.h"
#include "engine/input/KeyNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/UiLookup.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"


#include <cctype>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace sl::app {

namespace {

// Ranges of the numbers steps take. Positions and canvas points are far
// beyond any course or screen, but finite.
constexpr NumberRange kTolerance{0.0, 1e9};
constexpr NumberRange kWorldCoordinate{-1e6, 1e6};
constexpr NumberRange kCanvasCoordinate{-1e5, 1e5};
constexpr NumberRange kBuildIndex{0.0, 999.0, true};
// The limits of int and float themselves, so checkStoredValue() refuses 2147483648 for an Int key,
// or 1e39 for a Float key, before the step runs.
constexpr NumberRange kIntValue{INT_MIN, INT_MAX, true};
constexpr NumberRange kFloatValue{-FLT_MAX, FLT_MAX};
// A hundred years either way.
constexpr NumberRange kClockStep{-3.2e9, 3.2e9};

// For messages only: a stream's usual six significant digits turn 12.3456789 into 12.3457. Text
// that is compared as a stored value comes from storedFloatText() instead.
std::string describe(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A stored float as text that reads back as the very same float (nine
// significant digits), so an expectation compares what is stored, not a
// rounding of it: 1234567 stays 1234567, 0.1 shows as 0.100000001.
std::string storedFloatText(float v) {
    std::ostringstream out;
    out << std::setprecision(std::numeric_limits<float>::max_digits10) << v;
    return out.str();
}

// Compares `found` with the expected text: numerically (with tolerance) when
// both parse as numbers, else as exact text.
StepResult compare(const std::string& expected, const std::string& found, double tolerance) {
    // A stored 0.1 is found as 0.100000001, which differs from an expected 0.1 by about 1e-9 and
    // passes with the usual tolerance of 1e-6. A difference equal to the tolerance passes too. If
    // only one side is a number, the texts must match exactly, so "1" does not match "one".
    const auto e = parseNumber(expected);
    const auto f = parseNumber(found);
    if (e && f) {
        if (std::abs(*e - *f) <= tolerance) return StepResult::done();
        return StepResult::fail("expected " + expected + ", found " + found);
    }
    if (expected == found) return StepResult::done();
    return StepResult::fail("expected '" + forLog(expected, 200) + "', found '" + forLog(found, 200) + "'");
}

// Arguments are checked before a step runs, so a number given parses.
double numberArg(const ScriptStep& step, size_t index, double fallback) {
    if (step.args.size() <= index) return fallback;
    return parseNumber(step.args[index]).value_or(fallback);
}

// --- Argument checks --------------------------------------------------------------------

// Named as the keyboard names it (lower case), so an injected
// key is one the game can read.
std::string checkKeyName(const ScriptStep& s) {
    if (isKeyName(s.args[0])) return {};
    return "unknown key '" + s.args[0] + "' (names as the keyboard gives them: up, space, escape, a, f11, ...)";
}

// Reads the field only to learn whether it exists; the value is dropped here and read afresh when
// the step runs.
std::string checkFieldName(const ScriptStep& s) {
    return readSharedField(s.args[0]) ? std::string() : "'" + s.args[0] + "' is not a shared field";
}

std::string checkStoredKey(const ScriptStep& s) {
    return keys::find(s.args[0]) ? std::string() : "'" + s.args[0] + "' is not a stored key";
}

// The key's type decides what the value may be: an Int key takes whole numbers in int's range, a
// Float key any number a float can hold, and other keys take the text as it is. The key is looked
// up first because its type is needed for the rest.
std::string checkStoredValue(const ScriptStep& s) {
    const auto key = keys::find(s.args[0]);
    if (!key) return "'" + s.args[0] + "' is not a stored key";
    std::string error;
    if (key->type == KeyType::Int && !parseChecked(s.args[1], kIntValue, error)) return s.args[0] + ": " + error;
    if (key->type == KeyType::Float && !parseChecked(s.args[1], kFloatValue, error)) return s.args[0] + ": " + error;
    return {};
}

// A scene is named, or given by build index: whatever starts as a number
// ("3", "1e20", "nan", "-1") is meant as an index.
bool meantAsIndex(const std::string& text) {
    double ignored = 0.0;
    // The end pointer is tested rather than the error code, because from_chars moves it past the
    // digits even when the value is out of range, as it may do with nothing converted. Text counts
    // as an index if just its start is a number, so "2fast" is one, and so is a name that begins
    // with "nan" or "inf".
    return std::from_chars(text.data(), text.data() + text.size(), ignored).ptr != text.data();
}

// Only an index can be judged here, against 0 to 999. A name passes unchecked, and one that does
// not exist fails when the step runs, with "no such scene".
std::string checkScene(const ScriptStep& s) {
    std::string error;
    if (!meantAsIndex(s.args[0]) || parseChecked(s.args[0], kBuildIndex, error)) return {};
    return "build index " + error;
}

// --- Objects by name --------------------------------------------------------------------

// Steps that act on the running game or read what it shows (positions, labels,
// pointers) look at active objects: the four garage bikes all have a `Body`,
// but only the chosen one rides. expect-active looks at every object.
enum class Scope { Active, Any };

// The one object of that name (active in the hierarchy, for Scope::Active);
// nullptr with `why` when there is none, or more than one: a script never acts
// on whichever of two it happened to meet first.
GameObject* uniqueObject(Engine& engine, const std::string& name, Scope scope, std::string& why) {
    GameObject* found = nullptr;
    int count = 0;
    for (const auto& o : engine.objects()) {
        // An object queued for destruction is left out, so a replacement of the same name does not
        // make the name ambiguous while the old one is still in the list.
        if (o->destroyQueued() || o->name() != name) continue;
        if (scope == Scope::Active && !o->activeInHierarchy()) continue;
        // Counting goes on after the first match so that the message can give the full number.
        // `found` keeps the first one, but it is returned only when the count is exactly 1.
        if (++count == 1) found = o.get();
    }
    const char* kind = scope == Scope::Active ? "active object" : "object";
    if (count == 0) why = std::string("no ") + kind + " named " + name;
    if (count > 1) why = "ambiguous: " + std::to_string(count) + " " + kind + "s are named " + name;
    return count == 1 ? found : nullptr;
}

// Asks whether the key exists before reading it, so that expect-stored can tell an absent key from
// one that holds a value. An empty optional means absent, not an empty text.
std::optional<std::string> storedValueText(Prefs& prefs, const KeyInfo& key) {
    if (!prefs.hasKey(key.name)) return std::nullopt;
    switch (key.type) {
    case KeyType::Int: return std::to_string(prefs.getInt(key.name));
    case KeyType::Float: return storedFloatText(prefs.getFloat(key.name));
    case KeyType::String: return prefs.getString(key.name);
    }
    return std::nullopt;
}

// --- Steps ------------------------------------------------------------------------------

void registerStoredAndFieldSteps(ScriptDriver& driver) {
    driver.addStep("load", {.usage = "load SCENE|BUILD_INDEX", .minArgs = 1, .maxArgs = 1, .check = checkScene},
                   [](const ScriptStep& s, Engine& engine) {
                       // The check has already limited an index to whole numbers from 0 to 999, so
                       // the cast to int is exact. Text that does not start as a number goes to
                       // the engine as a scene name.
                       const bool ok = meantAsIndex(s.args[0]) ? engine.loadScene(static_cast<int>(numberArg(s, 0, 0)))
                                               : engine.loadScene(s.args[0]);
                       // Steps run between frames: the next step already sees the new scene.
                       if (ok) engine.applyPendingSceneLoad();
                       return ok ? StepResult::done() : StepResult::fail("no such scene");
                   });

    // The value is a single word: arguments are split at blanks and maxArgs is 2, so "set KEY two
    // words" is refused with the usage text.
    driver.addStep("set", {.usage = "set KEY VALUE", .minArgs = 2, .maxArgs = 2, .check = checkStoredValue},
                   [](const ScriptStep& s, Engine& engine) {
                       std::string error;
                       if (!keys::setFromText(storedSettings(engine), s.args[0], s.args[1], &error)) {
                           return StepResult::fail(error);
                       }
                       return StepResult::done();
                   });

    driver.addStep("expect-stored",
                   {.usage = "expect-stored KEY VALUE|absent [TOLERANCE]", .minArgs = 2, .maxArgs = 3,
                    .numbers = {{2, kTolerance}}, .check = checkStoredKey, .expectation = true},
                   [](const ScriptStep& s, Engine& engine) {
                       const auto key = keys::find(s.args[0]);
                       if (!key) return StepResult::fail("'" + s.args[0] + "' is not a stored key");
                       const auto value = storedValueText(storedSettings(engine), *key);
                       // The word absent is reserved and tested before any comparison. It asks for
                       // a key that is not stored, and a String key that holds the text "absent"
                       // does not satisfy it.
                       if (s.args[1] == "absent") {
                           return value ? StepResult::fail("expected absent, found " + *value) : StepResult::done();
                       }
                       if (!value) return StepResult::fail("expected " + s.args[1] + ", found absent");
                       return compare(s.args[1], *value, numberArg(s, 2, 1e-6));
                   });

    driver.addStep("expect-field",
                   {.usage = "expect-field CLASS.FIELD VALUE [TOLERANCE]", .minArgs = 2, .maxArgs = 3,
                    .numbers = {{2, kTolerance}}, .check = checkFieldName, .expectation = true},
                   [](const ScriptStep& s, Engine&) {
                       const auto value = readSharedField(s.args[0]);
                       if (!value) return StepResult::fail("'" + s.args[0] + "' is not a shared field");
                       return compare(s.args[1], *value, numberArg(s, 2, 1e-6));
                   });

    // The check asks writeSharedField() itself, so a wrong field name or value is reported in the
    // same words whether it is found before the run or when the step writes.
    driver.addStep("set-field",
                   {.usage = "set-field CLASS.FIELD VALUE", .minArgs = 2, .maxArgs = 2,
                    .check = [](const ScriptStep& s) {
                        std::string error;
                        return writeSharedField(s.args[0], s.args[1], &error, false) ? std::string() : error;
                    }},
                   [](const ScriptStep& s, Engine&) {
                       std::string error;
                       if (!writeSharedField(s.args[0], s.args[1], &error)) return StepResult::fail(error);
                       return StepResult::done();
                   });

    driver.addStep("print-field", {.usage = "print-field CLASS.FIELD", .minArgs = 1, .maxArgs = 1, .check = checkFieldName},
                   [](const ScriptStep& s, Engine&) {
                       logInfo("script: {} = {}", s.args[0], readSharedField(s.args[0]).value_or("<no such field>"));
                       return StepResult::done();
                   });

    // Negative seconds are within the range as well as positive ones; "advance-clock 86400" asks
    // for a step of one day.
    driver.addStep("advance-clock",
                   {.usage = "advance-clock SECONDS", .minArgs = 1, .maxArgs = 1, .numbers = {{0, kClockStep}}},
                   [](const ScriptStep& s, Engine& engine) {
                       advanceClock(engine, numberArg(s, 0, 0.0));
                       return StepResult::done();
                   });

    // Without limits on the number of arguments, any text is accepted, even none. It is taken from
    // rest, not args, so runs of spaces inside it are logged as written.
    driver.addStep("log", {.usage = "log TEXT"}, [](const ScriptStep& s, Engine&) {
        logInfo("script: {}", s.rest);
        return StepResult::done();
    });
}

void registerObjectSteps(ScriptDriver& driver) {
    driver.addStep("expect-active",
                   {.usage = "expect-active OBJECT true|false|missing", .minArgs = 2, .maxArgs = 2,
                    .check = [](const ScriptStep& s) {
                        const std::string& w = s.args[1];
                        return w == "true" || w == "false" || w == "missing" ? std::string()
                                                                             : "expected true, false or missing";
                    },
                    .expectation = true},
                   [](const ScriptStep& s, Engine& engine) {
                       std::string why;
                       // Looks at inactive objects too, since an inactive one has to be found to
                       // answer "false" and not "missing".
                       GameObject* o = uniqueObject(engine, s.args[0], Scope::Any, why);
                       // uniqueObject() returns nullptr both for no match and for several, and
                       // only the start of `why` tells them apart. Its wording "ambiguous" is
                       // therefore relied on here and in print-text, and must change in all three
                       // places together.
                       if (!o && why.starts_with("ambiguous")) return StepResult::fail(why);
                       const std::string found = !o ? "missing" : (o->activeInHierarchy() ? "true" : "false");
                       if (found == s.args[1]) return StepResult::done();
                       return StepResult::fail("expected " + s.args[1] + ", found " + found);
                   });

    driver.addStep("print-position", {.usage = "print-position OBJECT", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       std::string why;
                       GameObject* o = uniqueObject(engine, s.args[0], Scope::Active, why);
                       if (!o) return StepResult::fail(why);
                       const Vec3 p = o->transform().position();
                       const Vec3 e = o->transform().eulerAngles();
                       logInfo("script: {} at ({:.2f}, {:.2f}, {:.2f}) angles ({:.1f}, {:.1f}, {:.1f})", s.args[0], p.x,
                               p.y, p.z, e.x, e.y, e.z);
                       return StepResult::done();
                   });

    driver.addStep("expect-position",
                   {.usage = "expect-position OBJECT X Y Z [TOLERANCE]", .minArgs = 4, .maxArgs = 5,
                    .numbers = {{1, kWorldCoordinate}, {2, kWorldCoordinate}, {3, kWorldCoordinate}, {4, kTolerance}},
                    .expectation = true},
                   [](const ScriptStep& s, Engine& engine) {
                       std::string why;
                       GameObject* o = uniqueObject(engine, s.args[0], Scope::Active, why);
                       if (!o) return StepResult::fail(why);
                       const Vec3 p = o->transform().position();
                       // The tolerance applies to each axis alone, not to the distance. With the
                       // usual 0.01, an offset of 0.009 on all three axes is accepted, though the
                       // point is about 0.016 away.
                       const double tolerance = numberArg(s, 4, 0.01);
                       for (int i = 0; i < 3; ++i) {
                           // The coordinates start at args[1], because args[0] is the object's
                           // name.
                           if (std::abs(numberArg(s, static_cast<size_t>(i) + 1, 0.0) - p[i]) > tolerance) {
                               return StepResult::fail("expected (" + s.args[1] + ", " + s.args[2] + ", " + s.args[3] +
                                                       "), found (" + describe(p.x) + ", " + describe(p.y) + ", " +
                                                       describe(p.z) + ")");
                           }
                       }
                       return StepResult::done();
                   });

    driver.addStep("screenshot", {.usage = "screenshot FILE.png", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       auto* renderer = engine.findSystem<Renderer>();
                       // Without a renderer the step warns and still succeeds, so the same script
                       // can run with and without a window. A picture that cannot be written does
                       // fail the script.
                       if (!renderer) {
                           logWarn("script: no screenshot in a headless run ({})", s.args[0]);
                           return StepResult::done();
                       }
                       if (!renderer->writePng(s.args[0])) return StepResult::fail("could not write " + s.args[0]);
                       logInfo("script: screenshot {}", s.args[0]);
                       return StepResult::done();
                   });
}

// Adds an Input when the engine has none, so key and drop steps also work in a run that did not
// set one up. The engine owns the new system; callers only borrow the reference.
Input& inputOf(Engine& engine) {
    if (auto* input = engine.findSystem<Input>()) return *input;
    return engine.addSystem(std::make_unique<Input>());
}

void registerInputSteps(ScriptDriver& driver) {
    // Holding and releasing are separate steps, and steps that complete run in the same call of
    // beforeFrame(). A script needs a wait or wait-frames between the two if the game is to run
    // frames with the key down.
    driver.addStep("key-hold", {.usage = "key-hold KEY", .minArgs = 1, .maxArgs = 1, .check = checkKeyName},
                   [](const ScriptStep& s, Engine& engine) {
                       inputOf(engine).injectKey(s.args[0], true);
                       return StepResult::done();
                   });
    driver.addStep("key-release", {.usage = "key-release KEY", .minArgs = 1, .maxArgs = 1, .check = checkKeyName},
                   [](const ScriptStep& s, Engine& engine) {
                       inputOf(engine).injectKey(s.args[0], false);
                       return StepResult::done();
                   });
    driver.addStep("focus-lost", {.usage = "focus-lost", .maxArgs = 0}, [](const ScriptStep&, Engine& engine) {
        inputOf(engine).injectFocusLost();
        return StepResult::done();
    });
    // As the window system hands over a file dropped on the window.
    driver.addStep("drop-file", {.usage = "drop-file PATH", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       inputOf(engine).injectFileDrop(s.args[0]);
                       return StepResult::done();
                   });
}

// Interface elements are found by object name and pressed through the real
// event system, as a pointer would; the name must belong to one active object.
template <class Act>
StepResult onActiveElement(const ScriptStep& s, Engine& engine, Act act) {
    std::string why;
    if (!uniqueObject(engine, s.args[0], Scope::Active, why)) return StepResult::fail(why);
    return act() ? StepResult::done() : StepResult::fail("cannot reach " + s.args[0] + " (see the log)");
}

void registerInterfaceSteps(ScriptDriver& driver) {
    driver.addStep("press", {.usage = "press OBJECT", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       return onActiveElement(s, engine, [&] { return ui::pressByName(engine, s.args[0]); });
                   });
    // Does not go through onActiveElement(), so an element that has become inactive since its
    // press is not refused for that. Whether there is something to release is left to
    // releaseByName().
    driver.addStep("release", {.usage = "release OBJECT", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       return ui::releaseByName(engine, s.args[0])
                                  ? StepResult::done()
                                  : StepResult::fail("no pressed element named " + s.args[0]);
                   });
    driver.addStep("click", {.usage = "click OBJECT", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       return onActiveElement(s, engine, [&] { return ui::clickByName(engine, s.args[0]); });
                   });
    driver.addStep("drag",
                   {.usage = "drag OBJECT FROM_X FROM_Y TO_X TO_Y", .minArgs = 5, .maxArgs = 5,
                    .numbers = {{1, kCanvasCoordinate}, {2, kCanvasCoordinate}, {3, kCanvasCoordinate},
                                {4, kCanvasCoordinate}}},
                   [](const ScriptStep& s, Engine& engine) {
                       // Reads a point from two neighbouring arguments, i and i + 1. For "drag
                       // Knob 10 20 110 20", point(1) is (10, 20) and point(3) is (110, 20).
                       auto point = [&](size_t i) {
                           return Vec2(static_cast<float>(numberArg(s, i, 0)), static_cast<float>(numberArg(s, i + 1, 0)));
                       };
                       return onActiveElement(s, engine,
                                              [&] { return ui::dragByName(engine, s.args[0], point(1), point(3)); });
                   });
    driver.addStep("expect-text", {.usage = "expect-text OBJECT TEXT...", .minArgs = 1, .expectation = true},
                   [](const ScriptStep& s, Engine& engine) {
                       std::string why;
                       if (!uniqueObject(engine, s.args[0], Scope::Active, why)) return StepResult::fail(why);
                       const auto text = ui::labelText(engine, s.args[0]);
                       if (!text) return StepResult::fail("no label on " + s.args[0]);
                       // Takes the wanted text from rest to keep its inner spaces: "expect-text
                       // Title  Go   now" looks for "Go   now". The name stands at the very start
                       // of rest, so the first match is the right one. Blanks at the end of the
                       // line were trimmed when the script was read and cannot be asked for.
                       const std::string expected = s.rest.substr(s.rest.find(s.args[0]) + s.args[0].size());
                       const size_t start = expected.find_first_not_of(' ');
                       // With nothing after the object's name, the step expects an empty label.
                       const std::string want = start == std::string::npos ? std::string() : expected.substr(start);
                       // Compared as exact text and not through compare(), so a label "1.0" does
                       // not match an expected "1".
                       if (*text == want) return StepResult::done();
                       return StepResult::fail("expected '" + want + "', found '" + *text + "'");
                   });
    driver.addStep("print-text", {.usage = "print-text OBJECT", .minArgs = 1, .maxArgs = 1},
                   [](const ScriptStep& s, Engine& engine) {
                       std::string why;
                       // Only an ambiguous name fails here. If no active object has the name, the
                       // step still logs a line and succeeds, since it reports and does not judge.
                       if (!uniqueObject(engine, s.args[0], Scope::Active, why) && why.starts_with("ambiguous")) {
                           return StepResult::fail(why);
                       }
                       logInfo("script: {} shows '{}'", s.args[0], ui::labelText(engine, s.args[0]).value_or("<no label>"));
                       return StepResult::done();
                   });
}

}  // namespace

// Call this before the driver validates or runs a script that uses these verbs, or they are
// reported as unknown steps. No verb appears in two groups or among the driver's own steps, so the
// order of the calls does not matter; a repeated verb would replace the earlier one without
// notice.
void registerScriptSteps(ScriptDriver& driver) {
    registerStoredAndFieldSteps(driver);
    registerObjectSteps(driver);
    registerInputSteps(driver);
    registerInterfaceSteps(driver);
}

}  // namespace sl::app
