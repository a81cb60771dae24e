// Hands the heap a scene let go of back to the system. A scene's meshes,
// textures and bodies are freed when the next one is built, but the C library
// keeps freed heap pages mapped, so a ride would keep its memory through the
// menu after it. Once the new scene's first frame is drawn (the renderer has
// dropped the old scene's GPU copies by then) the free pages are returned.
#pragma once

#include "engine/core/System.h"

namespace sl::app {

class HeapTrim : public System {
public:
    void sceneUnloaded(Engine&) override { due_ = true; }
    void endFrame(Engine& engine) override;

private:
    bool due_ = false;
};

}  // namespace sl::app
