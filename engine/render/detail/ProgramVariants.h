// The compiled variants of one shader pair: each set of defines is compiled
// and linked the first time it is asked for, then kept for the renderer's
// life. The software rasteriser runs both sides of every branch, so choices
// that hold for a whole draw (shadow taps, unlit, the colour grade) are made
// by compiling a variant instead of by uniforms.
#pragma once

#include "engine/render/detail/GlProgram.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace sl::detail {

class ProgramVariants {
public:
    struct Variant {
        GlProgram program;
        std::uint64_t preparedFrame = 0;  // the frame whose shared uniforms it holds
    };

    // The fragment source is assembled after the grade library when `graded`.
    ProgramVariants(std::string name, const char* vertexSource, const char* fragmentSource, bool graded);

    // The variant for these defines ("#define NAME VALUE" lines); one that does
    // not build is logged once and stays invalid.
    Variant& get(const std::string& defines);
    size_t compiledCount() const { return variants_.size(); }

private:
    std::string name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    bool graded_;
    std::map<std::string, std::unique_ptr<Variant>> variants_;
};

// "#define SHADOW_TAPS 2\n#define UNLIT 0\n#define GRADE_KIND 1\n#define TEXTURED 1\n" for the lit
// shader and its neighbours; untextured materials skip the texture fetch.
std::string viewDefines(int shadowTaps, bool unlit, int gradeKind, bool textured = true);

}  // namespace sl::detail
