/*
 * Builds a GL program from vertex and fragment sources and sets its matrix uniforms by name. The
 * constructor adapts and compiles each stage, links them, and fills program_ only when everything
 * succeeded; a failure is logged and leaves it empty. The setters go through location(), which
 * remembers each lookup.
 */
#include "engine/render/detail/GlProgram.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sl::detail {

namespace {

#ifdef __EMSCRIPTEN__
// WebGL 2 compiles GLSL ES 3.00: the renderer's GLSL 3.30 sources need only
// another version line and the precisions ES leaves to the shader.
std::string forThisGl(const char* source) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string text(source);
    // Only an exact match at the very start is replaced; a source with any other first line passes
    // through unchanged.
    if (text.compare(0, kDesktop.size(), kDesktop) == 0) {
        text.replace(0, kDesktop.size(),
                     "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     "precision highp sampler2D;\nprecision highp sampler2DShadow;\n");
    }
    return text;
}
#else
const char* forThisGl(const char* source) { return source; }
#endif

// Returns 0 (after logging) when the stage does not compile.
GLuint compileStage(const std::string& name, GLenum stage, const char* desktopSource) {
    // The text is a std::string on the web and a plain pointer elsewhere; &text[0] works for both.
    // It must stay in a named local, since source points into it until glShaderSource has copied
    // the characters.
    const auto text = forThisGl(desktopSource);
    const char* source = &text[0];
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so log.data() is a valid empty string even when the driver
        // reports a length of 0.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        logError("Renderer: shader '{}' ({}) does not compile: {}", name,
                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compileStage(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both. The stage
    // that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    // Kept in a local until the link is checked, so program_ never holds a program that failed to
    // link.
    GlProgramHandle program = GlProgramHandle::create();
    glAttachShader(program.id(), vs);
    glAttachShader(program.id(), fs);
    glLinkProgram(program.id());
    // Detached, the stages are deleted now: attached, the driver would keep
    // each one's compiled form for as long as the program lives.
    glDetachShader(program.id(), vs);
    glDetachShader(program.id(), fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id(), sizeof log, nullptr, log);
        logError("Renderer: shader '{}' does not link: {}", name, log);
        return;
    }
    program_ = std::move(program);
}

// Misses are cached as well: a name GL does not know, or a lookup without a program, stores -1 and
// is not asked for again. GL silently ignores uniform calls with location -1.
GLint GlProgram::location(const char* uniform) const {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = program_ ? glGetUniformLocation(program_.id(), uniform) : -1;
    locations_.emplace(uniform, loc);
    return loc;
}

// glUniform calls write to the program currently in use, so this one must be bound first. GL_FALSE
// means no transpose, because glm already stores matrices by column as GL expects.
void GlProgram::set(const char* uniform, const Mat3& m) const {
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::set(const char* uniform, const Mat4& m) const {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace sl::detail
