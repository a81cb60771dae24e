// A small state machine with boolean parameters that moves an interface
// element between poses. Each state is a pose (an anchoredPosition); a
// transition leads from one state (or from any) to another when all of its
// conditions on the parameters hold, and the element then eases to the new
// pose over `duration` seconds of scaled time. Parameters keep their values
// until set again, as the menus expect: a panel set "PanelOn" stays shown.
//
// makeSlidePanel() sets up the menus' sliding panels: "PanelOn" true (and
// "PanelOff" false) slides the panel in, "PanelOff" true (and "PanelOn" false)
// slides it out; it starts out of view.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Animator : public Behaviour {
public:
    static constexpr float kDefaultDuration = 0.3f;

    struct Condition {
        std::string parameter;
        bool value = true;
    };

    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;

    // The first state added is the one the element starts in.
    void addState(std::string name, Vec2 anchoredPosition);
    // `from` empty: from any state.
    void addTransition(std::string from, std::string to, std::vector<Condition> conditions);
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    const std::string& currentState() const { return current_; }
    bool inTransition() const { return progress_ < 1.0f; }

    void onEnable() override;
    void update() override;

private:
    struct State {
        std::string name;
        Vec2 position{0.0f};
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
    };
    const State* findState(std::string_view name) const;
    void apply(Vec2 position);

    std::map<std::string, bool, std::less<>> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    float duration_ = kDefaultDuration;
    std::string current_;
    Vec2 from_{0.0f};
    Vec2 to_{0.0f};
    float progress_ = 1.0f;
    bool placed_ = false;
};

// "Shown" at `shownPosition`, "Hidden" (the start) at `hiddenPosition`, driven by "PanelOn" and "PanelOff".
void makeSlidePanel(Animator& animator, Vec2 shownPosition, Vec2 hiddenPosition);

}  // namespace sl
