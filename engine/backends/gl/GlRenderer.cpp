#include "engine/backends/gl/GlRenderer.h"

#include "engine/backends/gl/GlApi.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/backends/gl/GlPassTimer.h"
#include "engine/backends/gl/GlRenderTarget.h"
#include "engine/backends/gl/GlResourceCache.h"
#include "engine/backends/gl/GlShaderLibrary.h"
#include "engine/backends/gl/GlSurface.h"
#include "engine/core/Log.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneResolution.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

// The Frame uniform block, laid out as std140.
struct FrameBlock {
    float viewProj[16];
    float cameraPos[4];
    float fogColor[4];
    float fogParams[4];
    float ambientSky[4];
    float ambientGround[4];
    float lightCounts[4];
    float dirDirection[2][4];
    float dirColor[2][4];
    float pointPosition[8][4];
    float pointColor[8][4];
};
static_assert(sizeof(FrameBlock) == 480, "std140 layout of the Frame block");

void Put(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
void Put(float* out, Vec3 v, float w) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = w;
}

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// How a material's shader draws: lit or not, and what its glow and fog do unless the material says otherwise.
struct ShaderTraits {
    bool lit = false;
    float glow = 0.f;
    bool fadesWithFog = false;  // additive things fade out in fog instead of turning fog-coloured
};

ShaderTraits TraitsOf(const Material& m) {
    std::string_view name = m.ShaderName();
    ShaderTraits t;
    if (name == "Lit") {
        t.lit = true;
        t.glow = 1.f;  // of the emission only
    } else if (name == "Additive" || name == "Particles/Additive") {
        t.glow = 1.f;
    }
    if (m.Blend() == BlendMode::Additive) t.fadesWithFog = true;
    return t;
}

// Puts `bytes` of `data` into the bound buffer of `target`. The store is orphaned each time (so the driver never
// waits for draws that still read the old contents) but keeps its size, growing only by half again when it is
// too small: stores of a new size every frame leave a software driver's freed copies piling up in memory.
void StreamInto(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) capacity = std::max(bytes, capacity + capacity / 2);
    if (capacity == 0) return;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The brightest a glowing pixel counts for in the bloom, per channel: additive sparks pile up far beyond 1 in
// the half-float glow buffer, and spread at that strength they would turn everything near them white.
constexpr float kGlowCap = 1.f;

float FloatOr(const Material& m, const char* name, float fallback) {
    return m.HasFloat(name) ? m.GetFloat(name) : fallback;
}

// Where the pass timer books a batch.
GlPassTimer::Pass PassOf(const PlanBatch& batch) {
    if (batch.kind == PlanBatch::Kind::Sky) return GlPassTimer::kSky;
    switch (batch.material->Blend()) {
        case BlendMode::Alpha:
            return GlPassTimer::kBlended;
        case BlendMode::Additive:
            return GlPassTimer::kAdditive;
        case BlendMode::Opaque:
            break;
    }
    return TraitsOf(*batch.material).lit ? GlPassTimer::kLitOpaque : GlPassTimer::kUnlitOpaque;
}

}  // namespace

struct GlRenderer::State {
    std::unique_ptr<GlSurface> window;
    GlShaderLibrary shaders;
    GlResourceCache cache;
    GlPassTimer timer;  // SKYRAIL_PASS_TIMER=1
    FramePlan plan;
    DrawList2D statsList;  // the frame-time overlay

    GlRenderTarget scene;     // what the cameras draw: colour, and what glows
    GlRenderTarget bloom[3][2];
    GlRenderTarget final;  // the finished frame at window size, UI included
    GlRenderTarget backdropHalf;  // the UI backdrop blur: the picture at half size,
    GlRenderTarget backdrop[2];   // then at a quarter, blurred across into [1] and down into [0]

    unsigned int frameBlock = 0;
    unsigned int instanceBuffer = 0;
    unsigned int dynamicVao = 0, dynamicVertices = 0, dynamicIndices = 0;
    unsigned int uiVao = 0, uiVertices = 0, uiIndices = 0;
    unsigned int emptyVao = 0;
    // The stores of the streamed buffers, in bytes.
    size_t instanceBytes = 0, dynamicVertexBytes = 0, dynamicIndexBytes = 0, uiVertexBytes = 0, uiIndexBytes = 0;
    int sceneColors = 2;  // the scene's colour buffers: colour, and what glows when the glow is on
    int drawCalls = 0;
    bool hasFrame = false;
    bool warnedTarget = false;
    float time = 0.f;

    // --- GL state, changed only when it differs
    // --------------------------------------------------------------
    enum class Blend { Off, Alpha, Additive };
    Blend blend = Blend::Off;
    bool depthTest = true, depthWrite = true, cull = true, mirrored = false;
    void SetBlend(Blend b) {
        if (b == Blend::Off) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (b == Blend::Alpha) {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
        }
        blend = b;
    }
    void SetDepth(bool test, bool write) {
        if (test) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthTest = test;
        depthWrite = write;
    }
    void SetCull(bool on) {
        if (on) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        cull = on;
    }

    // Faces wind clockwise seen from the front in the left-handed world, and the projection keeps that on
    // screen; a mirroring model matrix reverses it, so its batches take the counter-clockwise side as front.
    void SetMirrored(bool on) {
        if (on == mirrored) return;
        glFrontFace(on ? GL_CCW : GL_CW);
        mirrored = on;
    }

    // The software drivers free a lot while they compile and when copies are dropped, but the C library keeps
    // what is freed mapped; hand it back to the system a second after a scene's resources came in, and
    // whenever the cache drops copies.
    // The copies of the last scene's meshes and textures go a second after a new scene is shown.
    std::string lastScene;
    int trimIn = -1;  // frames until the next trim; -1: none due
    void ReleaseFreedMemory(World& world, int dropped) {
        if (world.ActiveSceneName() != lastScene) {
            lastScene = world.ActiveSceneName();
            trimIn = 30;
        }
        if (dropped > 0 && trimIn < 0) trimIn = 0;
        if (trimIn >= 0 && trimIn-- == 0) {
            if (dropped == 0) cache.DropUnused(10);
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
        }
    }

    bool Init(std::string* error);
    void Draw(World& world, int width, int height);
    void DrawView(const PlanView& view, bool first);
    void DrawBatch(const PlanBatch& batch, const PlanView& view);
    // The program of a batch's material in this view and frame, and its uniforms.
    GlShader& SurfaceFor(const Material& m, const PlanBatch& batch);
    void SetSurfaceMaterial(GlShader& s, const Material& m, const PlanBatch& batch, bool dynamic);
    int viewDirLights = 0;        // the view drawn now: its directional lights and whether it has fog
    bool viewFog = false;
    bool vertexLighting = false;  // this frame's quality lights what it can per vertex
    void DrawSky(const PlanBatch& batch, const PlanView& view);
    void Fullscreen() {
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
    void Glow(unsigned int glowTexture, int width, int height, unsigned int out[3]);
    // Draws an overlay; batches before `skipBefore` are left out (a reused backdrop covers them).
    void DrawOverlay(const DrawList2D& list, int width, int height, int skipBefore = -1);
    // A blurred backdrop over the whole screen is blurred once and reused while what it blurs stands still:
    // once the overlay under it (and the window's size and the quality) has not changed for kStillFrames
    // frames, the blur of the last frame is kept, and neither the scene nor the overlay under it is drawn.
    // The scene behind then holds still too. The wait keeps the first start's quality probe, which times a
    // few dozen frames per level, measuring frames that draw everything.
    static constexpr int kStillFrames = 60;
    uint64_t backdropKey = 0;
    int stillFrames = 0;
    bool backdropKept = false;  // backdrop[0] holds the blur of the picture under backdropKey
    uint64_t BackdropKey(const DrawList2D& list, int cover, int width, int height, int quality) const;
    void DrawStats(World& world, int width, int height);
    // Steps 2 and 3 of a frame that draws through the scene buffers: the glow chain, and the finished picture
    // with its glow, smoothed edges and vignette in the frame.
    // The picture is upscaled when the scene is smaller than the frame; the vignette only where the quality
    // draws effects after the scene.
    void Finish(const QualitySettings& quality, int sceneWidth, int sceneHeight, bool upscaled);
    bool resolutionLoaded = false;
    void BlurBackdrop(int width, int height, float size);
};

bool GlRenderer::State::Init(std::string* error) {
    if (!shaders.Build(error)) return false;
    glGenBuffers(1, &frameBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, GlShaderLibrary::kFrameBlockBinding, frameBlock);
    glGenBuffers(1, &instanceBuffer);

    // Dynamic geometry: world-space position, uv and colour (PlanVertex); normal and model are constants.
    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVertices);
    glGenBuffers(1, &dynamicIndices);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices);
    const auto stride = static_cast<GLsizei>(sizeof(PlanVertex));
    glEnableVertexAttribArray(GlResourceCache::kPosition);
    glVertexAttribPointer(GlResourceCache::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(PlanVertex, position)));
    glEnableVertexAttribArray(GlResourceCache::kUv);
    glVertexAttribPointer(GlResourceCache::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(PlanVertex, uv)));
    glEnableVertexAttribArray(GlResourceCache::kColor);
    glVertexAttribPointer(GlResourceCache::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(PlanVertex, color)));

    // Overlay geometry: DrawList2D's vertices in screen pixels.
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVertices);
    glGenBuffers(1, &uiIndices);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    const auto uiStride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(Vertex2D, color)));

    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);

    // The front is clockwise (see SetMirrored).
    glFrontFace(GL_CW);
    mirrored = false;
    glCullFace(GL_BACK);
#if !defined(SKYRAIL_GLES)
    glDisable(GL_FRAMEBUFFER_SRGB);  // ES has no such switch: its default frame buffer is never sRGB
#endif
    glDepthFunc(GL_LEQUAL);
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "The OpenGL driver refused to set up the renderer's buffers.";
        return false;
    }
    return true;
}

GlShader& GlRenderer::State::SurfaceFor(const Material& m, const PlanBatch& batch) {
    const ShaderTraits t = TraitsOf(m);
    SurfaceVariant v;
    v.lit = t.lit;
    v.dirLights = viewDirLights;
    v.pointLights = batch.pointLightCount;
    v.specular = FloatOr(m, "_Specular", 0.3f) > 0.f;
    const Color rim = m.HasColor("_RimColor") ? m.GetColor("_RimColor") : Color::Black();
    v.rim = rim.r > 0.f || rim.g > 0.f || rim.b > 0.f;
    v.emissionMap = m.GetTexture("_EmissionMap") != nullptr;
    v.fog = !viewFog || FloatOr(m, "_NoFog", 0.f) > 0.5f ? 0 : (t.fadesWithFog ? 2 : 1);
    v.glow = sceneColors > 1;
    v.vertexLit = vertexLighting && batch.kind == PlanBatch::Kind::Mesh && FloatOr(m, "_DoubleSided", 0.f) < 0.5f;
    std::string error;
    GlShader* shader = shaders.Surface(v, &error);
    if (!shader) {
        Log::Error("A surface program failed; the full one draws instead: " + error);
        shader = shaders.Fallback(nullptr);
        if (!shader) shader = &shaders.Ui();  // nothing builds: it draws nothing sensible, but draws safely
    }
    return *shader;
}

void GlRenderer::State::SetSurfaceMaterial(GlShader& s, const Material& m, const PlanBatch& batch, bool dynamic) {
    ShaderTraits t = TraitsOf(m);
    s.Use();
    s.Set("u_color", m.GetColor("_Color"));
    s.Set("u_mainTexOffset", m.GetTextureOffset("_MainTex"));
    const Texture* emissionMap = m.GetTexture("_EmissionMap");
    if (emissionMap) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cache.TextureFor(emissionMap));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.TextureFor(m.GetTexture("_MainTex")));
    s.Set("u_emission", m.HasColor("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black());
    if (t.lit) {
        s.Set("u_specular", FloatOr(m, "_Specular", 0.3f));
        s.Set("u_shininess", std::max(FloatOr(m, "_Shininess", 24.f), 1.f));
        Color rim = m.HasColor("_RimColor") ? m.GetColor("_RimColor") : Color::Black();
        s.Set("u_rimColor", rim.r, rim.g, rim.b, FloatOr(m, "_RimPower", 3.f));
        float points[PlanBatch::kMaxPointLights][4], colors[PlanBatch::kMaxPointLights][4];
        for (int i = 0; i < batch.pointLightCount; ++i) {
            const PlanLight& l = plan.Lights()[batch.pointLights[i]];
            Put(points[i], l.position, l.range);
            Put(colors[i], l.color);
        }
        s.Set("u_points", &points[0][0], batch.pointLightCount);
        s.Set("u_pointColors", &colors[0][0], batch.pointLightCount);
    }
    s.Set("u_glow", FloatOr(m, "_Glow", t.glow));

    switch (m.Blend()) {
        case BlendMode::Opaque:
            SetBlend(Blend::Off);
            break;
        case BlendMode::Alpha:
            SetBlend(Blend::Alpha);
            break;
        case BlendMode::Additive:
            SetBlend(Blend::Additive);
            break;
    }
    bool opaque = m.Blend() == BlendMode::Opaque;
    SetDepth(true, FloatOr(m, "_ZWrite", opaque ? 1.f : 0.f) > 0.5f);
    SetCull(!dynamic && FloatOr(m, "_DoubleSided", 0.f) < 0.5f);
}

void GlRenderer::State::DrawSky(const PlanBatch& batch, const PlanView& view) {
    const Material& m = *batch.material;
    GlShader& s = shaders.Sky();
    s.Use();
    Mat4 rotationOnly = view.view;
    rotationOnly.m[3][0] = rotationOnly.m[3][1] = rotationOnly.m[3][2] = 0.f;
    s.Set("u_inverseViewProj", (view.projection * rotationOnly).Inverse());
    s.Set("u_topColor", m.HasColor("_TopColor") ? m.GetColor("_TopColor") : Color(0.02f, 0.03f, 0.08f));
    s.Set("u_horizonColor",
          m.HasColor("_HorizonColor") ? m.GetColor("_HorizonColor") : Color(0.15f, 0.12f, 0.25f));
    s.Set("u_bottomColor",
          m.HasColor("_BottomColor") ? m.GetColor("_BottomColor") : Color(0.02f, 0.02f, 0.04f));
    s.Set("u_starDensity", std::clamp(FloatOr(m, "_StarDensity", 0.5f), 0.f, 1.f));
    s.Set("u_starBrightness", FloatOr(m, "_StarBrightness", 1.f));
    s.Set("u_rotation", m.GetFloat("_Rotation"));
    SetBlend(Blend::Off);
    // Tested at the far plane (the triangle's depth) against what the opaque surfaces wrote, not written.
    SetDepth(true, false);
    SetCull(false);
    Fullscreen();
}

void GlRenderer::State::DrawBatch(const PlanBatch& batch, const PlanView& view) {
    if (timer.Enabled()) timer.Switch(PassOf(batch));
    if (batch.kind == PlanBatch::Kind::Sky) {
        DrawSky(batch, view);
        return;
    }
    GlShader& shader = SurfaceFor(*batch.material, batch);
    if (batch.kind == PlanBatch::Kind::Mesh) {
        SetSurfaceMaterial(shader, *batch.material, batch, false);
        SetMirrored(batch.mirrored);
        const GlResourceCache::GlMesh& gm = cache.MeshFor(*batch.mesh);
        if (gm.indexCount == 0) return;
        glBindVertexArray(gm.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (unsigned int i = 0; i < 4; ++i) {
            glVertexAttribPointer(GlResourceCache::kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  Offset(batch.first * sizeof(Mat4) + i * 4 * sizeof(float)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++drawCalls;
        return;
    }
    SetSurfaceMaterial(shader, *batch.material, batch, true);
    SetMirrored(false);
    glBindVertexArray(dynamicVao);
    // Attributes without arrays read these constants: world-space vertices, an upward normal.
    glVertexAttrib3f(GlResourceCache::kNormal, 0.f, 1.f, 0.f);
    for (unsigned int i = 0; i < 4; ++i) {
        glVertexAttrib4f(GlResourceCache::kModel + i, i == 0 ? 1.f : 0.f, i == 1 ? 1.f : 0.f,
                         i == 2 ? 1.f : 0.f, i == 3 ? 1.f : 0.f);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                   Offset(batch.first * sizeof(uint32_t)));
    ++drawCalls;
}

void GlRenderer::State::DrawView(const PlanView& view, bool first) {
    FrameBlock f{};
    std::memcpy(f.viewProj, view.viewProjection.Data(), sizeof(f.viewProj));
    Put(f.cameraPos, view.cameraPosition, time);
    Put(f.fogColor, view.fogColor);
    f.fogParams[0] = view.fogStart;
    f.fogParams[1] = view.fogEnd;
    f.fogParams[2] = view.fog ? 1.f : 0.f;
    Put(f.ambientSky, view.ambientSky);
    Put(f.ambientGround, view.ambientGround);
    const auto& lights = plan.Lights();
    int dir = 0, point = 0;
    for (uint32_t i = view.firstLight; i < view.firstLight + view.lightCount; ++i) {
        const PlanLight& l = lights[i];
        if (l.directional && dir < GlShaderLibrary::kMaxDirectionalLights) {
            Put(f.dirDirection[dir], l.direction, 0.f);
            Put(f.dirColor[dir], l.color);
            ++dir;
        } else if (!l.directional && point < GlShaderLibrary::kMaxPointLights) {
            Put(f.pointPosition[point], l.position, l.range);
            Put(f.pointColor[point], l.color);
            ++point;
        }
    }
    f.lightCounts[0] = static_cast<float>(dir);
    f.lightCounts[1] = static_cast<float>(point);
    viewDirLights = dir;
    viewFog = view.fog;
    glBindBuffer(GL_UNIFORM_BUFFER, frameBlock);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &f);

    // Clearing: colour (and no glow) unless the camera keeps what earlier cameras drew; always depth.
    const bool hasSky = view.batchCount > 0 && plan.Batches()[view.firstBatch].kind == PlanBatch::Kind::Sky;
    const bool clearColor = first || view.clear == Camera::ClearMode::SolidColor ||
                            (view.clear == Camera::ClearMode::Sky && !hasSky);
    SetDepth(true, true);
    if (clearColor) {
        Color c = view.clearColor;
        const float colour[4] = {c.r, c.g, c.b, 1.f};
        const float none[4] = {0.f, 0.f, 0.f, 1.f};
        glClearBufferfv(GL_COLOR, 0, colour);
        if (sceneColors > 1) glClearBufferfv(GL_COLOR, 1, none);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    // The sky goes in after the opaque surfaces, at the far plane behind the depth they wrote: it shades only
    // the pixels they left (the city covers about half the screen). It still goes before anything blended,
    // which draws over it.
    const PlanBatch* sky = nullptr;
    for (uint32_t i = view.firstBatch; i < view.firstBatch + view.batchCount; ++i) {
        const PlanBatch& batch = plan.Batches()[i];
        if (batch.kind == PlanBatch::Kind::Sky) {
            sky = &batch;
            continue;
        }
        if (sky && (batch.kind != PlanBatch::Kind::Mesh || batch.material->Blend() != BlendMode::Opaque)) {
            DrawBatch(*sky, view);
            sky = nullptr;
        }
        DrawBatch(batch, view);
    }
    if (sky) DrawBatch(*sky, view);
}

void GlRenderer::State::Glow(unsigned int glowTexture, int width, int height, unsigned int out[3]) {
    SetBlend(Blend::Off);
    SetDepth(false, false);
    SetCull(false);
    unsigned int source = glowTexture;
    int sw = width, sh = height;
    // Three levels (a half, a quarter and an eighth of the scene), each blurred: tight, wide and wider halos.
    for (int level = 0; level < 3; ++level) {
        int w = std::max(sw / 2, 1), h = std::max(sh / 2, 1);
        bloom[level][0].Ensure({w, h, 1, true, false});
        bloom[level][1].Ensure({w, h, 1, true, false});
        bloom[level][0].BindForDrawing(false);
        GlShader& downsample = shaders.Downsample();
        downsample.Use();
        downsample.Set("u_texel", Vec2(1.f / static_cast<float>(sw), 1.f / static_cast<float>(sh)));
        // What glows is capped in brightness before it spreads (see QualitySettings.h).
        downsample.Set("u_cap", level == 0 ? kGlowCap : 1e4f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        Fullscreen();
        GlShader& blur = shaders.Blur();
        blur.Use();
        for (int pass = 0; pass < 2; ++pass) {
            bloom[level][1 - pass].BindForDrawing(false);
            Vec2 step =
                pass == 0 ? Vec2(1.f / static_cast<float>(w), 0.f) : Vec2(0.f, 1.f / static_cast<float>(h));
            blur.Set("u_step", step);
            glBindTexture(GL_TEXTURE_2D, bloom[level][pass].ColorTexture(0));
            Fullscreen();
        }
        out[level] = bloom[level][0].ColorTexture(0);
        source = out[level];
        sw = w;
        sh = h;
    }
}

void GlRenderer::State::BlurBackdrop(int width, int height, float size) {
    // The picture so far, at a half and then a quarter of its size (each texel the mean of the 2 × 2 or
    // 4 × 4 below it), then a separable Gaussian across and down at the quarter size.
    const int hw = std::max(width / 2, 1), hh = std::max(height / 2, 1);
    const int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    backdropHalf.Ensure({hw, hh, 1, false, false});
    backdrop[0].Ensure({w, h, 1, false, false});
    backdrop[1].Ensure({w, h, 1, false, false});
    glDisable(GL_SCISSOR_TEST);
    SetBlend(Blend::Off);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, backdropHalf.Framebuffer());
    glBlitFramebuffer(0, 0, width, height, 0, 0, hw, hh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    backdrop[0].BindForDrawing(false);
    GlShader& downsample = shaders.Downsample();
    downsample.Use();
    downsample.Set("u_texel", Vec2(1.f / static_cast<float>(hw), 1.f / static_cast<float>(hh)));
    downsample.Set("u_cap", 1e4f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, backdropHalf.ColorTexture(0));
    Fullscreen();

    // "_blurSizeXY" is the spread in quarter-size texels: sigma = size / 2, so 6 reaches about 36 pixels of
    // the window on each side.
    const float sigma = std::clamp(size, 0.f, 2.f * GlShaderLibrary::kMaxGaussianRadius / 3.f) * 0.5f;
    const int radius = std::clamp(static_cast<int>(std::ceil(sigma * 3.f)), 1, GlShaderLibrary::kMaxGaussianRadius);
    GlShader& gaussian = shaders.Gaussian();
    gaussian.Use();
    gaussian.Set("u_sigma", std::max(sigma, 0.01f));
    gaussian.Set("u_radius", radius);
    for (int pass = 0; pass < 2; ++pass) {
        backdrop[1 - pass].BindForDrawing(false);
        gaussian.Set("u_texel", pass == 0 ? Vec2(1.f / static_cast<float>(w), 0.f)
                                          : Vec2(0.f, 1.f / static_cast<float>(h)));
        glBindTexture(GL_TEXTURE_2D, backdrop[pass].ColorTexture(0));
        Fullscreen();
    }
    final.BindForDrawing(false);
}

void GlRenderer::State::DrawStats(World& world, int width, int height) {
    FrameStats* stats = world.Find<FrameStats>();
    Font* font = Font::System(FontStyle::Regular);
    if (!stats || !stats->Visible() || !font) return;
    // A dark panel in the upper right, under the corner where a pause button usually sits, one line per
    // figure, at a size that reads on any window.
    const int pixelSize = std::clamp(height / 40, 12, 28);
    GlyphAtlas& atlas = font->Atlas(pixelSize);
    const float line = atlas.Metrics().LineHeight();
    const std::vector<std::string> lines = stats->Lines();
    const float panelWidth = static_cast<float>(pixelSize) * 13.5f;
    const float panelHeight = line * static_cast<float>(lines.size()) + line * 0.6f;
    const float left = static_cast<float>(width) - panelWidth - static_cast<float>(pixelSize);
    const float top = static_cast<float>(height) - static_cast<float>(height) * 0.14f;
    statsList.Clear();
    statsList.AddRect({left, top - panelHeight, panelWidth, panelHeight}, {0.f, 0.f, 1.f, 1.f},
                      Color(0.02f, 0.03f, 0.06f, 0.78f), nullptr);
    float baseline = top - line * 0.3f - atlas.Metrics().ascent;
    for (const std::string& text : lines) {
        float pen = left + static_cast<float>(pixelSize) * 0.6f;
        for (char ch : text) {
            const Glyph& g = atlas.Get(static_cast<unsigned char>(ch));
            if (g.width > 0.f) {
                statsList.AddRect({std::round(pen + g.left), std::round(baseline + g.top - g.height), g.width,
                                   g.height},
                                  g.uv, Color(0.85f, 1.f, 0.8f, 1.f), atlas.Page(g.page));
            }
            pen += g.advance;
        }
        baseline -= line;
    }
    DrawOverlay(statsList, width, height);
}

uint64_t GlRenderer::State::BackdropKey(const DrawList2D& list, int cover, int width, int height,
                                        int quality) const {
    // FNV-1a over what the blur shows: the overlay up to and with the backdrop, the size, the quality.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    const int dims[3] = {width, height, quality};
    mix(dims, sizeof dims);
    for (int i = 0; i <= cover; ++i) {
        const DrawBatch2D& b = list.Batches()[static_cast<size_t>(i)];
        const uint64_t refs[3] = {reinterpret_cast<uintptr_t>(b.texture), reinterpret_cast<uintptr_t>(b.material),
                                  b.texture ? b.texture->Version() : 0};
        mix(refs, sizeof refs);
        if (b.material) {
            const Color tint = b.material->GetColor("_Color");
            const float size = FloatOr(*b.material, "_blurSizeXY", 5.f);
            mix(&tint, sizeof tint);
            mix(&size, sizeof size);
        }
        mix(&b.clipped, sizeof b.clipped);
        if (b.clipped) mix(&b.clip, sizeof b.clip);
        for (uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k)
            mix(&list.Vertices()[list.Indices()[k]], sizeof(Vertex2D));
    }
    return h;
}

void GlRenderer::State::DrawOverlay(const DrawList2D& list, int width, int height, int skipBefore) {
    if (list.Batches().empty()) return;
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    StreamInto(GL_ARRAY_BUFFER, uiVertexBytes, list.Vertices().data(), list.Vertices().size() * sizeof(Vertex2D));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    StreamInto(GL_ELEMENT_ARRAY_BUFFER, uiIndexBytes, list.Indices().data(),
               list.Indices().size() * sizeof(uint32_t));
    SetDepth(false, false);
    SetCull(false);
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (size_t bi = 0; bi < list.Batches().size(); ++bi) {
        const DrawBatch2D& b = list.Batches()[bi];
        if (b.indexCount == 0 || static_cast<int>(bi) < skipBefore) continue;
        const Material* m = b.material;
        const bool blurred = m && m->ShaderName() == "UI/GaussianBlur";
        if (blurred && static_cast<int>(bi) != skipBefore) {
            BlurBackdrop(width, height, FloatOr(*m, "_blurSizeXY", 5.f));
            glBindVertexArray(uiVao);
        }
        GlShader& s = blurred ? shaders.UiBlur() : shaders.Ui();
        s.Use();
        s.Set("u_screenSize", screen);
        s.Set("u_tint", m ? m->GetColor("_Color") : Color::White());
        s.Set("u_uvOffset", m ? m->GetTextureOffset("_MainTex") : Vec2{});
        const Texture* texture = b.texture ? b.texture : (m ? m->GetTexture("_MainTex") : nullptr);
        if (blurred) {
            s.Set("u_over", b.over);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, backdrop[0].ColorTexture(0));
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.TextureFor(texture));
        SetBlend(m && m->Blend() == BlendMode::Additive ? Blend::Additive : Blend::Alpha);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            auto x0 = static_cast<GLint>(std::floor(b.clip.x)), y0 = static_cast<GLint>(std::floor(b.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(b.clip.x + b.clip.width));
            auto y1 = static_cast<GLint>(std::ceil(b.clip.y + b.clip.height));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       Offset(b.firstIndex * sizeof(uint32_t)));
        ++drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::State::Draw(World& world, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    ReleaseFreedMemory(world, cache.BeginFrame());
    drawCalls = 0;
    time = world.time().unscaledTime;
    const QualitySettings& quality = QualitySettings::ForLevel(world.QualityLevel());
    plan.Build(world, width, height);
    vertexLighting = quality.vertexLighting;
    cache.SetTrilinear(!quality.vertexLighting);

    // The scene draws at the share of the window's resolution that SceneResolution chose (the stored choice
    // is read at the first frame); the UI always at the window's.
    SceneResolution& resolution = world.Get<SceneResolution>();
    if (!resolutionLoaded) {
        resolution.Load(world.Store());
        resolutionLoaded = true;
    }
    const float scale = resolution.Scale();
    const int sceneWidth = std::clamp(static_cast<int>(std::lround(static_cast<float>(width) * scale)), 1, width);
    const int sceneHeight =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * scale)), 1, height);
    const bool upscaled = sceneWidth != width || sceneHeight != height;
    // With the glow, the scene keeps what glows in a second buffer, in half floats so that bright additive
    // things can pile up; without it, one 8-bit colour buffer is all it needs. Buffers a level does not use
    // are let go, so changing the quality gives their memory back.
    const bool glowOn = quality.GlowOn();
    // Without glow, smoothed edges or upscaling there is nothing to finish: the cameras draw straight into
    // the frame.
    const bool direct = !glowOn && !quality.smoothEdges && !upscaled;
    sceneColors = glowOn ? 2 : 1;
    bool ok = true;
    if (direct) {
        scene.Release();
    } else {
        ok = scene.Ensure({sceneWidth, sceneHeight, sceneColors, glowOn, true});
    }
    if (!glowOn) {
        for (auto& level : bloom) {
            level[0].Release();
            level[1].Release();
        }
    }
    ok = ok && final.Ensure({width, height, 1, false, direct});
    if (!ok) {
        if (!warnedTarget)
            Log::Error("The graphics driver refused the renderer's frame buffers; nothing is drawn.");
        warnedTarget = true;
        return;
    }

    // This frame's instance matrices and dynamic geometry, in one upload each.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    StreamInto(GL_ARRAY_BUFFER, instanceBytes, plan.Instances().data(), plan.Instances().size() * sizeof(Mat4));
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
    StreamInto(GL_ARRAY_BUFFER, dynamicVertexBytes, plan.DynamicVertices().data(),
               plan.DynamicVertices().size() * sizeof(PlanVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices);
    StreamInto(GL_ELEMENT_ARRAY_BUFFER, dynamicIndexBytes, plan.DynamicIndices().data(),
               plan.DynamicIndices().size() * sizeof(uint32_t));

    // A still backdrop over the whole screen: reuse its blur and draw nothing under it.
    const DrawList2D& overlay = plan.Overlay();
    const int cover = overlay.CoveringBackdrop(static_cast<float>(width), static_cast<float>(height));
    int blurredBatches = 0;
    for (const DrawBatch2D& b : overlay.Batches())
        blurredBatches += b.material && b.material->ShaderName() == "UI/GaussianBlur" ? 1 : 0;
    const uint64_t key = cover >= 0 && blurredBatches == 1 ? BackdropKey(overlay, cover, width, height, world.QualityLevel()) : 0;
    stillFrames = key != 0 && key == backdropKey ? stillFrames + 1 : 0;
    backdropKept = backdropKept && key != 0 && key == backdropKey;
    backdropKey = key;
    const bool reuse = backdropKept && stillFrames >= kStillFrames;
    if (reuse) {
        timer.Switch(GlPassTimer::kUi);
        final.BindForDrawing(false);
        DrawOverlay(overlay, width, height, cover);
        DrawStats(world, width, height);
        glBindVertexArray(0);
        hasFrame = true;
        return;
    }

    // 1. The cameras, into the scene buffers (or the frame itself).
    if (direct) {
        final.BindForDrawing(false);
    } else {
        scene.BindForDrawing(true);
    }
    glDisable(GL_SCISSOR_TEST);
    if (plan.Views().empty()) {
        const float black[4] = {0.f, 0.f, 0.f, 1.f};
        glClearBufferfv(GL_COLOR, 0, black);
        if (sceneColors > 1) glClearBufferfv(GL_COLOR, 1, black);
    }
    for (size_t i = 0; i < plan.Views().size(); ++i)
        DrawView(plan.Views()[i], i == 0);

    if (!direct) Finish(quality, sceneWidth, sceneHeight, upscaled);

    // 4. The overlays, and over everything the frame-time figures when F3 shows them.
    timer.Switch(GlPassTimer::kUi);
    DrawOverlay(overlay, width, height);
    backdropKept = key != 0;  // the blur drawn now is of the picture under `key`
    DrawStats(world, width, height);
    glBindVertexArray(0);
    hasFrame = true;
}

void GlRenderer::State::Finish(const QualitySettings& quality, int sceneWidth, int sceneHeight, bool upscaled) {
    const unsigned int sceneTexture = scene.ColorTexture(0), glowTexture = scene.ColorTexture(1);
    // Effects after the scene (the glow, smoothed edges) go with the vignette in the final pass.
    const bool effects = quality.GlowOn() || quality.smoothEdges;
    timer.Switch(GlPassTimer::kGlow);

    // 2. The glow chain.
    unsigned int glow[3] = {0, 0, 0};
    if (quality.GlowOn()) Glow(glowTexture, sceneWidth, sceneHeight, glow);

    // 3. The finished picture at window size, upscaled by a Catmull-Rom when the scene is smaller. Without
    // effects after the scene (the low qualities), an upscaled scene is a bilinear copy instead, which the
    // drivers do fastest: on a software renderer a full-size pass of five reads cost more than the pixels
    // it saved.
    timer.Switch(GlPassTimer::kComposite);
    if (!effects) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.Framebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final.Framebuffer());
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, final.Width(), final.Height(), GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        final.BindForDrawing(false);
        return;
    }
    final.BindForDrawing(false);
    SetBlend(Blend::Off);
    SetDepth(false, false);
    SetCull(false);
    // An upscaled scene is smoothed by its filter already; the edge filter works at the scene's own pixels.
    GlShader* composite = shaders.Composite({quality.GlowOn(), upscaled, quality.smoothEdges}, nullptr);
    if (!composite) return;  // said once, by the library
    composite->Use();
    // Tight, wide and wider halos, together about as bright as what glows.
    composite->Set("u_glowWeights", Vec3(0.4f, 0.35f, 0.3f) * quality.glow);
    composite->Set("u_vignette", 0.22f);
    composite->Set("u_sceneSize", Vec2(static_cast<float>(sceneWidth), static_cast<float>(sceneHeight)));
    for (int i = 0; i < 4; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, i == 0 ? sceneTexture : (glow[i - 1] ? glow[i - 1] : sceneTexture));
    }
    glActiveTexture(GL_TEXTURE0);
    Fullscreen();
}

// --- GlRenderer
// ---------------------------------------------------------------------------------------------

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<GlSurface> surface, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->s_->window = std::move(surface);
    if (!r->s_->Init(error)) return nullptr;
    return r;
}

void GlRenderer::Present(World& world) {
    int width = world.screen().width, height = world.screen().height;
    if (s_->window) {
        auto size = s_->window->DrawableSize();
        if (size.width > 0 && size.height > 0) {
            width = size.width;
            height = size.height;
            // The UI lays itself out in world.screen(): keep it at the pixels actually drawn.
            world.screen().width = width;
            world.screen().height = height;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const bool timedPasses = s_->timer.Enabled() && s_->timer.PassesTimed();
    s_->timer.BeginFrame();
    Render(world, width, height);
    if (s_->window && s_->hasFrame) {
        s_->timer.Switch(GlPassTimer::kComposite);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s_->final.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s_->final.Width(), s_->final.Height(), 0, 0, width, height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        s_->timer.EndFrame();
        s_->window->Swap();
    }
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    world.Get<FrameStats>().ReportRender(seconds * 1000.f, s_->drawCalls);
    // The automatic scene resolution holds the frame rate asked (the display's, taken as 60, when none is);
    // frames slowed by the pass timer's waits are left out.
    const int rate = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    if (!timedPasses) world.Get<SceneResolution>().ReportFrame(seconds, 1.f / static_cast<float>(rate));
}

void GlRenderer::Render(World& world, int width, int height) {
    s_->Draw(world, width, height);
}

Bitmap GlRenderer::Capture() const {
    if (!s_->hasFrame) return Bitmap();
    Bitmap image(s_->final.Width(), s_->final.Height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s_->final.Framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.FlipVertical();  // GL reads from the bottom row up
    return image;
}

int GlRenderer::DrawCalls() const {
    return s_->drawCalls;
}

const FramePlan& GlRenderer::LastPlan() const {
    return s_->plan;
}

}  // namespace engine
