/*
 * Slides an interface element between named positions as boolean parameters change. Setting a
 * parameter moves nothing by itself: update() scans the transitions in the order they were added,
 * takes at most one per frame, and then advances the running slide. The RectTransform holds the
 * visible position, while from_, to_ and progress_ describe the slide.
 */
#include "engine/ui/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace sl {

namespace {
// Fast start, soft landing: the slide reads as a throw that settles.
float easeOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
}  // namespace

void Animator::setBool(std::string_view parameter, bool value) {
    if (auto it = parameters_.find(parameter); it != parameters_.end()) {
        it->second = value;
    } else {
        parameters_.emplace(std::string(parameter), value);
    }
}

bool Animator::getBool(std::string_view parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
}

void Animator::addState(std::string name, Vec2 anchoredPosition) {
    states_.push_back({std::move(name), anchoredPosition});
    if (states_.size() == 1) current_ = states_.front().name;
}

void Animator::addTransition(std::string from, std::string to, std::vector<Condition> conditions) {
    // The target state must already exist, which lets update() use the target without a null
    // check, as states are not removed.
    if (!findState(to)) {
        logWarn("Animator on '{}': no state '{}' to go to; transition ignored", gameObject().name(), to);
        return;
    }
    transitions_.push_back({std::move(from), std::move(to), std::move(conditions)});
}

const Animator::State* Animator::findState(std::string_view name) const {
    for (const State& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::onEnable() {
    // The first time, the element takes its starting pose at once; later it keeps where it was.
    if (placed_) return;
    // With no state added yet, placed_ stays false and update() tries again on its next call.
    if (const State* s = findState(current_)) {
        apply(s->position);
        from_ = to_ = s->position;
        placed_ = true;
    }
}

void Animator::update() {
    if (!placed_) onEnable();
    for (const Transition& t : transitions_) {
        // Skipping transitions into the current state keeps one that starts from any state from
        // restarting its slide every frame.
        if (t.to == current_ || (!t.from.empty() && t.from != current_)) continue;
        // A parameter that was not set reads as false, and an empty condition list holds at once.
        const bool allHold = std::all_of(t.conditions.begin(), t.conditions.end(),
                                         [&](const Condition& c) { return getBool(c.parameter) == c.value; });
        if (!allHold) continue;
        const State* target = findState(t.to);
        const RectTransform* rect = gameObject().getComponent<RectTransform>();
        // Starting from the element's present position lets a slide reversed halfway turn round
        // without a jump.
        from_ = rect ? rect->anchoredPosition() : to_;
        to_ = target->position;
        current_ = target->name;
        if (duration_ > 0.0f) {
            progress_ = 0.0f;
        } else {
            // A zero duration must not reach the division below, so the pose is applied here and
            // progress_ is already complete.
            progress_ = 1.0f;
            apply(to_);
        }
        break;
    }
    // Only a moving element is written, so code may still place a resting panel.
    if (progress_ < 1.0f) {
        // With a duration of 0.3 and a frame of 0.03, progress is 0.1 and the eased share is 1 -
        // 0.9^3 = 0.271.
        progress_ = std::min(1.0f, progress_ + time().deltaTime / duration_);
        apply(glm::mix(from_, to_, easeOutCubic(progress_)));
    }
}

void Animator::apply(Vec2 position) {
    if (RectTransform* rect = gameObject().getComponent<RectTransform>()) rect->setAnchoredPosition(position);
}

void makeSlidePanel(Animator& animator, Vec2 shownPosition, Vec2 hiddenPosition) {
    animator.addState("Hidden", hiddenPosition);
    animator.addState("Shown", shownPosition);
    // If both parameters are true, or both false, neither transition holds and the panel stays as
    // it is.
    animator.addTransition("Hidden", "Shown", {{"PanelOn", true}, {"PanelOff", false}});
    animator.addTransition("Shown", "Hidden", {{"PanelOff", true}, {"PanelOn", false}});
}

}  // namespace sl
