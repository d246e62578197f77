#pragma once
// The GL entry points the renderer uses: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL ES
// 3.0) in the browser, where SKYRAIL_GLES is defined.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define SKYRAIL_GLES 1
#else
#include <epoxy/gl.h>
#endif
