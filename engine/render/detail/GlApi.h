// The OpenGL functions the renderer calls: OpenGL 3.3 core through libepoxy on
// the desktop, OpenGL ES 3.0 (WebGL 2) in the browser build, where the page
// links the functions itself. Only the renderer's .cpp files include this.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
