/*
 * Owns an offscreen framebuffer with one to four colour textures and an optional depth buffer.
 * Ensure is the way in: it keeps a target that already fits and otherwise has Build replace it,
 * falling back to 8-bit colour when half floats fail. Build leaves either a complete target or
 * nothing at all, and BindForDrawing then selects it for rendering.
 */
#include "engine/backends/gl/GlRenderTarget.h"

#include "engine/backends/gl/GlApi.h"

#include <algorithm>
#include <iterator>

namespace engine {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

void GlRenderTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // GL ignores names that are zero, so slots without a texture need no check.
    glDeleteTextures(4, textures_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    fbo_ = depthBuffer_ = 0;
    std::fill(std::begin(textures_), std::end(textures_), 0u);
    format_ = Format{0, 0, 0, false, false};
}

bool GlRenderTarget::Ensure(const Format& wanted) {
    Format format = wanted;
    format.width = std::max(format.width, 1);
    format.height = std::max(format.height, 1);
    format.colors = std::clamp(format.colors, 1, 4);
    // Compared after clamping, so a request for width 0 matches the target of width 1 it produced
    // last time and is not rebuilt.
    if (fbo_ && format == format_) return true;
    if (Build(format, format.hdr)) return true;
    // Half floats cannot be drawn into everywhere (WebGL 2 without EXT_color_buffer_float): 8 bits then, and
    // bright things pile up less.
    return format.hdr && Build(format, false);
}

bool GlRenderTarget::Build(const Format& format, bool halfFloats) {
    Release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const GLenum internal = halfFloats ? GL_RGBA16F : GL_RGBA8;
    GLenum buffers[4];
    for (int i = 0; i < format.colors; ++i) {
        buffers[i] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        glGenTextures(1, &textures_[i]);
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        // The null pointer allocates storage without filling it, so the contents are undefined
        // until something is drawn or cleared.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), format.width, format.height, 0, GL_RGBA,
                     halfFloats ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, buffers[i], GL_TEXTURE_2D, textures_[i], 0);
    }
    glDrawBuffers(format.colors, buffers);
    if (format.depth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, format.width, format.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    // This checks the framebuffer currently bound, so it must run before the bindings are reset to
    // 0.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    // Stores the format as asked for, with hdr still set after a fall back to 8 bits. The same
    // request then matches in Ensure and does not retry half floats every time.
    format_ = format;
    return true;
}

void GlRenderTarget::BindForDrawing(bool allColors) const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    GLenum buffers[4] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
                         GL_COLOR_ATTACHMENT3};
    // The draw buffer list belongs to the framebuffer and persists, so it is set on every bind.
    // Without allColors only the first texture is written and the others keep their contents.
    glDrawBuffers(allColors ? format_.colors : 1, buffers);
    glViewport(0, 0, format_.width, format_.height);
}

}  // namespace engine
