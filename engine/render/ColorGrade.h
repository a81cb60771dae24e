// A full-screen colour effect. The scene holds one object per effect and
// activates the one the player chose; the renderer grades the frame with the
// first enabled ColorGrade active in the hierarchy (none = Classic).
#pragma once

#include "engine/core/Behaviour.h"

#include <string_view>

namespace sl {

enum class ColorGradeKind {
    Classic,    // neutral
    Colorful,   // richer saturation, a little punch
    Realistic,  // filmic tone curve, slightly desaturated, more contrast
    Soft,       // lifted blacks, glow around highlights, warm
};

std::string_view colorGradeName(ColorGradeKind kind);

class ColorGrade : public Behaviour {
public:
    ColorGrade() = default;
    explicit ColorGrade(ColorGradeKind gradeKind) : kind(gradeKind) {}

    ColorGradeKind kind = ColorGradeKind::Classic;
    float strength = 1.0f;  // 0 = off, 1 = the full grade
};

}  // namespace sl
