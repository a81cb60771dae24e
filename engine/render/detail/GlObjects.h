// Owning handles for OpenGL objects: move-only, deleted with their owner, so
// no GL name outlives the code that made it or leaks on an early return.
// Only the renderer's .cpp files include this (it pulls in GL).
#pragma once

#include "engine/render/detail/GlApi.h"

#include <utility>

namespace sl::detail {

// Holds one GL name and frees it through `Policy`, which supplies a static `create` and `destroy`
// for its kind of object. The value 0 means "owns nothing". Destroying calls GL, so a handle that
// owns a name must go while its context is still current.
template <class Policy>
class GlHandle {
public:
    GlHandle() = default;
    // Takes ownership: the name must not be deleted elsewhere or given to a second handle.
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    // Leaves 0 in the source, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            // Frees the old object before taking the new name; the self-check above keeps `a =
            // std::move(a)` from deleting its own object.
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    static GlHandle create() { return GlHandle(Policy::create()); }
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // Can be called repeatedly, since the name is zeroed after the first time.
    void reset() {
        if (id_) Policy::destroy(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

struct BufferPolicy {
    static GLuint create() { GLuint id = 0; glGenBuffers(1, &id); return id; }
    static void destroy(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayPolicy {
    static GLuint create() { GLuint id = 0; glGenVertexArrays(1, &id); return id; }
    static void destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct TexturePolicy {
    static GLuint create() { GLuint id = 0; glGenTextures(1, &id); return id; }
    static void destroy(GLuint id) { glDeleteTextures(1, &id); }
};
struct FramebufferPolicy {
    static GLuint create() { GLuint id = 0; glGenFramebuffers(1, &id); return id; }
    static void destroy(GLuint id) { glDeleteFramebuffers(1, &id); }
};
struct RenderbufferPolicy {
    static GLuint create() { GLuint id = 0; glGenRenderbuffers(1, &id); return id; }
    static void destroy(GLuint id) { glDeleteRenderbuffers(1, &id); }
};
struct ProgramPolicy {
    // Programs are made one at a time and returned directly, 0 on failure, which leaves the handle
    // false.
    static GLuint create() { return glCreateProgram(); }
    static void destroy(GLuint id) { glDeleteProgram(id); }
};

using GlBuffer = GlHandle<BufferPolicy>;
using GlVertexArray = GlHandle<VertexArrayPolicy>;
using GlTexture = GlHandle<TexturePolicy>;
using GlFramebuffer = GlHandle<FramebufferPolicy>;
using GlRenderbuffer = GlHandle<RenderbufferPolicy>;
using GlProgramHandle = GlHandle<ProgramPolicy>;

}  // namespace sl::detail
