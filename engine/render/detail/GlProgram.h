// A linked GLSL program with its uniform locations looked up once by name.
// A program that fails to compile logs the GL compiler's message once and
// stays invalid; drawing with it then draws nothing instead of crashing.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/detail/GlObjects.h"

#include <string>
#include <unordered_map>

namespace sl::detail {

class GlProgram {
public:
    GlProgram() = default;
    // `name` appears in error messages.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);

    bool valid() const { return static_cast<bool>(program_); }
    void use() const { glUseProgram(program_.id()); }
    GLint location(const char* uniform) const;

    void set(const char* uniform, int v) const { glUniform1i(location(uniform), v); }
    void set(const char* uniform, float v) const { glUniform1f(location(uniform), v); }
    void set(const char* uniform, const Vec2& v) const { glUniform2f(location(uniform), v.x, v.y); }
    void set(const char* uniform, const Vec3& v) const { glUniform3f(location(uniform), v.x, v.y, v.z); }
    void set(const char* uniform, const Vec4& v) const { glUniform4f(location(uniform), v.x, v.y, v.z, v.w); }
    void set(const char* uniform, const Mat3& m) const;
    void set(const char* uniform, const Mat4& m) const;

private:
    GlProgramHandle program_;
    mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace sl::detail
