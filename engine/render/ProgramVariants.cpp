#include "engine/render/detail/ProgramVariants.h"

#include "engine/render/detail/Shaders.h"

namespace sl::detail {

ProgramVariants::ProgramVariants(std::string name, const char* vertexSource, const char* fragmentSource,
                                 bool graded)
    : name_(std::move(name)), vertexSource_(vertexSource), fragmentSource_(fragmentSource), graded_(graded) {}

ProgramVariants::Variant& ProgramVariants::get(const std::string& defines) {
    auto it = variants_.find(defines);
    if (it != variants_.end()) return *it->second;
    const std::string vertex = shaders::assemble(defines, {vertexSource_});
    const std::string fragment = graded_ ? shaders::assemble(defines, {shaders::kGradeLibrary, fragmentSource_})
                                         : shaders::assemble(defines, {fragmentSource_});
    auto variant = std::make_unique<Variant>();
    variant->program = GlProgram(name_, vertex.c_str(), fragment.c_str());
    return *variants_.emplace(defines, std::move(variant)).first->second;
}

std::string viewDefines(int shadowTaps, bool unlit, int gradeKind) {
    return "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define UNLIT " + (unlit ? "1" : "0") +
           "\n#define GRADE_KIND " + std::to_string(gradeKind) + "\n";
}

}  // namespace sl::detail
