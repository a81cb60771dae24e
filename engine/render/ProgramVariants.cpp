/*
 * Builds shader programs on demand, one per distinct string of #define lines, and keeps them in a
 * map keyed by that string. viewDefines spells the settings, get looks the text up, and on a miss
 * the defines and sources are assembled, with the grade library ahead of the fragment source when
 * graded. oneLine shortens the defines for the log.
 */
#include "engine/render/detail/ProgramVariants.h"

#include "engine/core/Log.h"
#include "engine/render/detail/Shaders.h"

#include <algorithm>

namespace sl::detail {

namespace {
// "SHADOW_TAPS 2, UNLIT 0" from the define lines, for the log.
std::string oneLine(std::string defines) {
    std::string out;
    size_t at = 0;
    while ((at = defines.find("#define ", at)) != std::string::npos) {
        at += 8;
        const size_t end = std::min(defines.find('\n', at), defines.size());
        if (!out.empty()) out += ", ";
        out += defines.substr(at, end - at);
        at = end;
    }
    return out.empty() ? "(no defines)" : out;
}
}  // namespace

ProgramVariants::ProgramVariants(std::string name, const char* vertexSource, const char* fragmentSource,
                                 bool graded)
    : name_(std::move(name)), vertexSource_(vertexSource), fragmentSource_(fragmentSource), graded_(graded) {}

// Each Variant sits behind a unique_ptr, so the returned reference stays good while later variants
// are added to the map.
ProgramVariants::Variant& ProgramVariants::get(const std::string& defines) {
    auto it = variants_.find(defines);
    if (it != variants_.end()) return *it->second;
    const std::string vertex = shaders::assemble(defines, {vertexSource_});
    const std::string fragment = graded_ ? shaders::assemble(defines, {shaders::kGradeLibrary, fragmentSource_})
                                         : shaders::assemble(defines, {fragmentSource_});
    auto variant = std::make_unique<Variant>();
    variant->program = GlProgram(name_, vertex.c_str(), fragment.c_str());
    logDebug("Renderer: built the '{}' variant {}", name_, oneLine(defines));
    return *variants_.emplace(defines, std::move(variant)).first->second;
}

// The text is both shader source and cache key, so one fixed order and spacing keeps equal
// settings on one program.
std::string viewDefines(int shadowTaps, bool unlit, int gradeKind, bool textured) {
    return "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define UNLIT " + (unlit ? "1" : "0") +
           "\n#define GRADE_KIND " + std::to_string(gradeKind) + "\n#define TEXTURED " + (textured ? "1" : "0") +
           "\n";
}

}  // namespace sl::detail
