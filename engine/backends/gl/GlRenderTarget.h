#pragma once
// An off-screen frame buffer: colour attachments (8-bit or half-float textures that later passes sample)
// and an optional depth buffer. Needs a current GL 3.3 context.
namespace engine {

class GlRenderTarget {
public:
    struct Format {
        int width = 1;
        int height = 1;
        int colors = 1;    // colour attachments, 1 to 4
        bool hdr = false;  // half floats instead of 8 bits per channel
        bool depth = false;
        bool operator==(const Format&) const = default;
    };

    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the buffers when the format differs from the current one; false if the driver refuses it.
    bool Ensure(const Format& format);
    void Release();

    unsigned int Framebuffer() const { return fbo_; }
    // The texture of colour attachment i.
    unsigned int ColorTexture(int i) const { return textures_[i]; }
    int Width() const { return format_.width; }
    int Height() const { return format_.height; }
    const Format& GetFormat() const { return format_; }
    // Binds for drawing into all colour attachments (or only the first) and sets the viewport.
    void BindForDrawing(bool allColors = true) const;

private:
    bool Build(const Format& format, bool halfFloats);

    Format format_{0, 0, 0, false, false};
    unsigned int fbo_ = 0;
    unsigned int textures_[4] = {0, 0, 0, 0};
    unsigned int depthBuffer_ = 0;
};

}  // namespace engine
