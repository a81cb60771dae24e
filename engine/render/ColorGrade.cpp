/*
 * Maps each grade to a fixed name, with Classic as the answer for a value outside the enum.
 */
#include "engine/render/ColorGrade.h"

namespace sl {

std::string_view colorGradeName(ColorGradeKind kind) {
    switch (kind) {
        case ColorGradeKind::Classic: return "Classic";
        case ColorGradeKind::Colorful: return "Colorful";
        case ColorGradeKind::Realistic: return "Realistic";
        case ColorGradeKind::Soft: return "Soft";
    }
    return "Classic";
}

}  // namespace sl
