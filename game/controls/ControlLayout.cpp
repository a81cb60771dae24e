#include "game/controls/ControlLayout.h"

#include "game/ui/Look.h"

namespace ControlLayout {

const std::array<DrivingButton, kButtons>& buttons() {
    using sl::Anchor;
    static const std::array<DrivingButton, kButtons> table{{
        {"LeanBackButton", "<", {Anchor::BottomLeft, {40, 40}, {150, 150}}, look::kInfo},
        {"LeanForwardButton", ">", {Anchor::BottomLeft, {210, 40}, {150, 150}}, look::kInfo},
        {"ThrottleButton", "GO", {Anchor::BottomRight, {-40, 40}, {160, 160}}, look::kGo},
        {"BrakeButton", "STOP", {Anchor::BottomRight, {-220, 40}, {140, 140}}, look::kStop},
        {"JumpButton", "JUMP", {Anchor::BottomRight, {-110, 220}, {130, 110}}, look::kAction},
        {"ForwardButton", ">>", {Anchor::BottomLeft, {380, 40}, {110, 90}}, look::kQuiet},
        {"ReverseButton", "<<", {Anchor::BottomLeft, {380, 150}, {110, 90}}, look::kQuiet},
        {"Pause", "II", {Anchor::TopRight, {-24, -20}, {88, 88}}, look::kQuiet},
        {"Restart", "R", {Anchor::TopRight, {-124, -20}, {88, 88}}, look::kQuiet},
    }};
    return table;
}

}  // namespace ControlLayout
