/*
 * Holds the GLSL sources of the renderer and turns them into linked programs on demand, keeping
 * each result for later calls. A request for a surface or final picture is reduced to a normalized
 * variant whose key looks up a map; on a miss, the variant's #define lines are joined with shared
 * source text, compiled, and given fixed texture units. Programs without variants sit in an array
 * beside flags that record an attempt. Failures are remembered as well, as a null map entry or a
 * program whose id is 0, so the driver is not asked again. Building needs a current GL context and
 * leaves the new program in use.
 */
#include "engine/backends/gl/GlShaderLibrary.h"

#include "engine/backends/gl/GlApi.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// --- The view of one camera, shared by the surface and sky programs
// --------------------------------------------
constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 u_viewProj;
    vec4 u_cameraPos;        // xyz, w: seconds of real time
    vec4 u_fogColor;
    vec4 u_fogParams;        // start, end, on (1 or 0)
    vec4 u_ambientSky;
    vec4 u_ambientGround;
    vec4 u_lightCounts;      // directional, point
    vec4 u_dirDirection[2];  // where each light shines to
    vec4 u_dirColor[2];
    vec4 u_pointPosition[8]; // xyz, w: range
    vec4 u_pointColor[8];
};
)";

// --- Surfaces: one program per combination of what a material and a frame use (see SurfaceVariant)
// ----------------------------------------------------------------------------------------------------
// The defines: LIT, DIR_LIGHTS and POINT_LIGHTS (counts), VERTEX_LIT (the lights per vertex), SPECULAR, RIM,
// EMISSION_MAP, FOG (1 towards the fog colour, 2 fading out), GLOW_OUT (the glow buffer is drawn).
constexpr const char* kSurfaceLighting = R"(
#if defined(LIT) && POINT_LIGHTS > 0
uniform vec4 u_points[POINT_LIGHTS];       // xyz, w: range; the lights chosen for this batch
uniform vec4 u_pointColors[POINT_LIGHTS];
#endif
#ifdef LIT
uniform float u_specular;
uniform float u_shininess;
// Ambient, directional and point light on a surface at `pos` facing `n`, seen along `v` (towards the eye).
void Lighting(vec3 n, vec3 v, vec3 pos, out vec3 diffuse, out vec3 specular) {
    diffuse = mix(u_ambientGround.rgb, u_ambientSky.rgb, n.y * 0.5 + 0.5);
    specular = vec3(0.0);
#if DIR_LIGHTS > 0
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        vec3 l = -u_dirDirection[i].xyz;
        float ndl = max(dot(n, l), 0.0);
        diffuse += u_dirColor[i].rgb * ndl;
#ifdef SPECULAR
        vec3 h = normalize(l + v);
        specular += u_dirColor[i].rgb * pow(max(dot(n, h), 0.0), u_shininess) * step(0.0001, ndl);
#endif
    }
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = u_points[i].xyz - pos;
        float len = length(d);
        float fall = clamp(1.0 - len / u_points[i].w, 0.0, 1.0);
        float attenuation = fall * fall;
        vec3 l = d / max(len, 1e-4);
        float ndl = max(dot(n, l), 0.0);
        diffuse += u_pointColors[i].rgb * ndl * attenuation;
#ifdef SPECULAR
        vec3 h = normalize(l + v);
        specular += u_pointColors[i].rgb * pow(max(dot(n, h), 0.0), u_shininess) * attenuation * step(0.0001, ndl);
#endif
    }
#endif
    specular *= u_specular;
}
#endif
)";

// Runs after kSurfaceLighting in the same source, so Lighting() is already declared when
// VERTEX_LIT calls it. The mat4 a_model fills attribute locations 4 to 7. With a scale of (2, 1,
// 1) the cofactor matrix is diag(1, 2, 2): normal (1, 1, 0) becomes (1, 2, 0), still perpendicular
// to the scaled tangent (2, -1, 0). A mirroring matrix has a negative determinant, which the sign
// factor undoes. The conditions around each output must match those around the fragment stage's
// inputs, or the program does not link.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;

uniform vec2 u_mainTexOffset;

out vec2 v_uv;
out vec4 v_color;
#ifdef EMISSION_MAP
out vec2 v_rawUv;
#endif
#if defined(LIT) || FOG != 0
out vec3 v_toEye;
#endif
#if defined(LIT) && !defined(VERTEX_LIT)
out vec3 v_worldPos;
out vec3 v_normal;
#endif
#ifdef VERTEX_LIT
out vec3 v_diffuse;
out vec3 v_specular;
#endif

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
#ifdef LIT
    // The cofactor matrix turns normals correctly under any scale (the inverse transpose up to its length).
    mat3 m = mat3(a_model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float det = dot(m[0], cof[0]);
    vec3 normal = cof * a_normal * (det < 0.0 ? -1.0 : 1.0);
#endif
#if defined(LIT) || FOG != 0
    v_toEye = u_cameraPos.xyz - world.xyz;
#endif
#if defined(LIT) && !defined(VERTEX_LIT)
    v_worldPos = world.xyz;
    v_normal = normal;
#endif
#ifdef VERTEX_LIT
    Lighting(normalize(normal), normalize(v_toEye), world.xyz, v_diffuse, v_specular);
#endif
    v_uv = a_uv + u_mainTexOffset;
#ifdef EMISSION_MAP
    v_rawUv = a_uv;
#endif
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// Fog is 1 up to the start distance and 0 from the end: with start 10 and end 50, a distance of 20
// gives (50 - 20) / 40 = 0.75. Glow is worked out before the fog colour is mixed in and is scaled
// by fog itself, so distant glow dims without picking up that colour. A lit surface glows by its
// emission alone, an unlit one by its whole colour. The rim code sits inside the per-pixel branch,
// so VERTEX_LIT would silently drop it. Only that branch turns the normal round on back faces.
constexpr const char* kSurfaceFragment = R"(
in vec2 v_uv;
in vec4 v_color;
#ifdef EMISSION_MAP
in vec2 v_rawUv;
uniform sampler2D u_emissionMap;
#endif
#if defined(LIT) || FOG != 0
in vec3 v_toEye;
#endif
#if defined(LIT) && !defined(VERTEX_LIT)
in vec3 v_worldPos;
in vec3 v_normal;
#endif
#ifdef VERTEX_LIT
in vec3 v_diffuse;
in vec3 v_specular;
#endif

uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec4 u_emission;
#ifdef RIM
uniform vec4 u_rimColor;      // rgb, a: power
#endif
#ifdef GLOW_OUT
uniform float u_glow;         // how much goes to the glow buffer
#endif

layout(location = 0) out vec4 o_color;
#ifdef GLOW_OUT
layout(location = 1) out vec4 o_glow;
#endif

void main() {
    vec4 base = texture(u_mainTex, v_uv) * u_color * v_color;
    vec3 emission = u_emission.rgb;
#ifdef EMISSION_MAP
    emission *= texture(u_emissionMap, v_rawUv).rgb;
#endif
    vec3 color = base.rgb;
#if defined(LIT) || FOG != 0
    float distance = length(v_toEye);
#endif
#ifdef LIT
#ifdef VERTEX_LIT
    color = base.rgb * v_diffuse + v_specular;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = v_toEye / max(distance, 1e-4);
    vec3 diffuse, specular;
    Lighting(n, v, v_worldPos, diffuse, specular);
    color = base.rgb * diffuse + specular;
#ifdef RIM
    float rim = pow(1.0 - max(dot(n, v), 0.0), max(u_rimColor.a, 0.5));
    color += u_rimColor.rgb * rim;
#endif
#endif
#endif
    color += emission;
    float fog = 1.0;
#if FOG != 0
    fog = clamp((u_fogParams.y - distance) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
#endif
#ifdef GLOW_OUT
#ifdef LIT
    vec3 glow = emission * fog * u_glow;
#else
    vec3 glow = color * fog * u_glow;
#endif
#endif
#if FOG == 2
    color *= fog;
#elif FOG == 1
    color = mix(u_fogColor.rgb, color, fog);
#endif
    o_color = vec4(color, base.a);
#ifdef GLOW_OUT
    o_glow = vec4(glow, base.a);
#endif
}
)";

// Needs no vertex buffer, just a draw of three vertices. Ids 0, 1 and 2 give p = (0, 0), (2, 0)
// and (0, 2), hence clip corners (-1, -1), (3, -1) and (-1, 3); the part on screen has v_uv from 0
// to 1. Depth is 1, the far plane, so with a depth test the sky needs a comparison that accepts
// equality to show over a cleared buffer.
constexpr const char* kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Unprojects each pixel to a far point and uses its direction alone, which is why the matrix must
// leave out the camera's position. Star cells are 1 / 70 and 1 / 160 of a face coordinate that
// runs from -1 to 1. A star's centre stays between 0.2 and 0.8 of its cell and its radius is at
// most 0.16, so no star is cut at a cell border; larger sizes need a narrower centre range.
// Twinkling reads the time in u_cameraPos.w, so this program needs the frame block. Stars fade in
// between heights 0.02 and 0.25, and the sky writes zero glow.
constexpr const char* kSkyFragment = R"(
in vec2 v_uv;
uniform mat4 u_inverseViewProj;   // of the camera's rotation only
uniform vec4 u_topColor;
uniform vec4 u_horizonColor;
uniform vec4 u_bottomColor;
uniform float u_starDensity;
uniform float u_starBrightness;
uniform float u_rotation;         // degrees, clockwise seen from above

layout(location = 0) out vec4 o_color;
layout(location = 1) out vec4 o_glow;

float Hash(vec3 p) {
    p = fract(p * vec3(443.897, 441.423, 437.195));
    p += dot(p, p.yzx + 19.19);
    return fract((p.x + p.y) * p.z);
}

// Stars on a grid over the faces of a cube around the viewer: one chance per cell.
float Stars(vec3 dir) {
    vec3 a = abs(dir);
    vec2 uv;
    float face;
    if (a.x >= a.y && a.x >= a.z) { uv = dir.yz / a.x; face = sign(dir.x); }
    else if (a.y >= a.z) { uv = dir.xz / a.y; face = 2.0 * sign(dir.y); }
    else { uv = dir.xy / a.z; face = 3.0 * sign(dir.z); }
    float total = 0.0;
    for (int layer = 0; layer < 2; ++layer) {
        float cells = layer == 0 ? 70.0 : 160.0;
        vec2 g = uv * cells;
        vec2 cell = floor(g);
        float h = Hash(vec3(cell, face * 7.0 + float(layer) * 31.0));
        float chance = u_starDensity * (layer == 0 ? 0.12 : 0.25);
        if (h < chance) {
            vec2 centre = vec2(Hash(vec3(cell, face + 3.1)), Hash(vec3(cell, face + 5.7))) * 0.6 + 0.2;
            float d = length(g - cell - centre);
            float size = layer == 0 ? 0.16 : 0.11;
            float twinkle = 0.75 + 0.25 * sin(u_cameraPos.w * (1.5 + h * 40.0) + h * 100.0);
            float bright = (layer == 0 ? 1.0 : 0.55) * (0.4 + 0.6 * fract(h * 97.0)) * twinkle;
            total += bright * smoothstep(size, 0.0, d);
        }
    }
    return total;
}

void main() {
    vec4 far = u_inverseViewProj * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    // Turning the sky by θ moves what was at direction d to R(θ)d; look up R(−θ)d.
    float t = radians(-u_rotation);
    dir = vec3(dir.x * cos(t) + dir.z * sin(t), dir.y, -dir.x * sin(t) + dir.z * cos(t));
    float h = dir.y;
    vec3 color;
    if (h >= 0.0) {
        color = mix(u_horizonColor.rgb, u_topColor.rgb, pow(h, 0.55));
    } else {
        color = mix(u_horizonColor.rgb, u_bottomColor.rgb, pow(-h, 0.4));
    }
    if (u_starDensity > 0.0) {
        float above = smoothstep(0.02, 0.25, h);
        color += vec3(0.9, 0.93, 1.0) * Stars(dir) * above * u_starBrightness;
    }
    o_color = vec4(color, 1.0);
    o_glow = vec4(0.0);
}
)";

// Maps pixels to clip space with the origin at the bottom left and y upwards: on a 1920 × 1080
// screen, (960, 540) lands on (0, 0). The attribute locations for uv and colour are the surface
// shader's; location 1, its normal, stays unused. Both UI fragment shaders pair with this stage,
// so its outputs must suit the two of them.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_screenSize;
uniform vec2 u_uvOffset;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv + u_uvOffset;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha multiplies along with the colour: a vertex alpha of 0.5 under a tint alpha of 0.5 leaves a
// quarter of the texture's own.
constexpr const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_tint;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color * u_tint;
}
)";

// The backdrop is looked up by the pixel's place on the target, not by v_uv, so the panel acts as
// a window onto the picture behind it. That holds only while u_screenSize is the size of the
// target drawn to. The overlay colour changes the rgb and never the alpha: u_over.a of 0 leaves
// the tinted backdrop, 1 replaces it, and the panel's outline stays the same.
constexpr const char* kUiBlurFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;      // the image's own texture: its alpha shapes the panel
uniform sampler2D u_backdrop;     // the blurred picture behind
uniform vec2 u_screenSize;
uniform vec4 u_tint;
uniform vec4 u_over;              // laid over the blurred picture (a: how much): the dimming drawn over it
out vec4 o_color;
void main() {
    vec4 shape = texture(u_texture, v_uv) * v_color * u_tint;
    vec3 behind = texture(u_backdrop, gl_FragCoord.xy / u_screenSize).rgb;
    o_color = vec4(mix(behind * shape.rgb, u_over.rgb, u_over.a), shape.a);
}
)";

// Meant for a target half the source's size: each output pixel's centre then falls on a corner
// shared by four source texels, and a step of one texel reaches another such corner, where linear
// filtering averages a 2 × 2 block. The cap applies to each of these fetches before they are
// summed, so one very bright spot cannot dominate the result. With a cap of 4, (8, 4, 2) becomes
// (4, 2, 1); alpha is left as it is.
constexpr const char* kDownsampleFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;   // of the source
uniform float u_cap;    // the brightest a source pixel counts for, keeping its hue
out vec4 o_color;
vec4 Capped(vec4 c) {
    float peak = max(max(c.r, c.g), c.b);
    return peak > u_cap ? vec4(c.rgb * (u_cap / peak), c.a) : c;
}
void main() {
    // Four bilinear fetches between texels: a box over 4 × 4 source texels.
    vec4 s = Capped(texture(u_source, v_uv + u_texel * vec2(-1.0, -1.0)));
    s += Capped(texture(u_source, v_uv + u_texel * vec2(1.0, -1.0)));
    s += Capped(texture(u_source, v_uv + u_texel * vec2(-1.0, 1.0)));
    s += Capped(texture(u_source, v_uv + u_texel * vec2(1.0, 1.0)));
    o_color = s * 0.25;
}
)";

// Each off-centre fetch lies between two texels and lets linear filtering weigh them, so the
// source must be filtered linearly. The offset 1.3846 reads texels 1 and 2 at about 0.62 to 0.38.
// The weights add up to 1 (0.227 + 2 × 0.316 + 2 × 0.070), which keeps the brightness; changing
// one means rebalancing the others. One pass blurs along u_step only, so a round blur takes a
// second pass across it.
constexpr const char* kBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;    // texel size times the direction and spread
out vec4 o_color;
void main() {
    // Nine-tap Gaussian in five bilinear fetches.
    vec4 s = texture(u_source, v_uv) * 0.2270270270;
    s += texture(u_source, v_uv + u_step * 1.3846153846) * 0.3162162162;
    s += texture(u_source, v_uv - u_step * 1.3846153846) * 0.3162162162;
    s += texture(u_source, v_uv + u_step * 3.2307692308) * 0.0702702703;
    s += texture(u_source, v_uv - u_step * 3.2307692308) * 0.0702702703;
    o_color = s;
}
)";

// The weight of texel i is exp(-i² / (2 sigma²)): for sigma 2, about 0.88 at i = 1 and 0.011 at i
// = 6, where a radius of three sigmas ends. The floor under sigma² avoids a division by zero, and
// the total starts at 1 for the centre, so the last division is sound even with radius 0. Nothing
// here limits the radius, and the cost is 2 × radius + 1 fetches per pixel, 49 at a radius of 24.
constexpr const char* kGaussianFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;     // one texel of the source along the blur's direction
uniform float u_sigma;    // in texels
uniform int u_radius;     // texels on each side, about three sigmas
out vec4 o_color;
void main() {
    // Every texel within the radius, weighted by the normal curve and normalised, so a flat picture stays
    // flat and nothing is skipped (skipping texels is what leaves a grid of dots in a blur).
    float k = -0.5 / max(u_sigma * u_sigma, 1e-4);
    vec4 sum = texture(u_source, v_uv);
    float total = 1.0;
    for (int i = 1; i <= u_radius; ++i) {
        float w = exp(k * float(i * i));
        sum += (texture(u_source, v_uv + u_texel * float(i)) + texture(u_source, v_uv - u_texel * float(i))) * w;
        total += 2.0 * w;
    }
    o_color = sum / total;
}
)";

// The defines: GLOW (the glow chain's three levels are added), UPSCALE (the scene is smaller than the frame),
// SMOOTH_EDGES (the edge filter; never with UPSCALE).
constexpr const char* kCompositeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
#ifdef GLOW
uniform sampler2D u_glow0;
uniform sampler2D u_glow1;
uniform sampler2D u_glow2;
uniform vec3 u_glowWeights;
#endif
uniform float u_vignette;
uniform vec2 u_sceneSize;   // in texels
out vec4 o_color;

#ifdef SMOOTH_EDGES
float Luma(vec3 c) {
    return dot(min(c, vec3(1.0)), vec3(0.299, 0.587, 0.114));
}
float LumaAt(ivec2 p) {
    return Luma(texelFetch(u_scene, p, 0).rgb);
}

// The edge filter, at the scene's own pixels. A pixel whose four neighbours differ enough in brightness lies
// on an edge; the larger second difference over its 3 x 3 block says whether the edge runs along the rows or
// the columns, and the steeper side is the neighbour across it. The pixel blends towards that neighbour by how
// much it stands out from the block: the corner pixels of a staircase stand out most, so the steps soften into
// a ramp, and a thin line's pixels spread to their sides.
vec3 SmoothEdges(ivec2 p, vec2 uv, vec3 centre) {
    float m = Luma(centre);
    float n = LumaAt(p + ivec2(0, 1)), s = LumaAt(p - ivec2(0, 1));
    float e = LumaAt(p + ivec2(1, 0)), w = LumaAt(p - ivec2(1, 0));
    float lo = min(m, min(min(n, s), min(e, w)));
    float hi = max(m, max(max(n, s), max(e, w)));
    float range = hi - lo;
    if (range < max(0.04, hi * 0.125)) return centre;
    float ne = LumaAt(p + ivec2(1, 1)), sw = LumaAt(p - ivec2(1, 1));
    float nw = LumaAt(p + ivec2(-1, 1)), se = LumaAt(p + ivec2(1, -1));
    float acrossRows = abs(0.25 * nw - 0.5 * w + 0.25 * sw) + abs(0.5 * n - m + 0.5 * s) +
                       abs(0.25 * ne - 0.5 * e + 0.25 * se);
    float acrossColumns = abs(0.25 * nw - 0.5 * n + 0.25 * ne) + abs(0.5 * w - m + 0.5 * e) +
                          abs(0.25 * sw - 0.5 * s + 0.25 * se);
    bool alongRows = acrossRows >= acrossColumns;  // the edge runs along x: blend across y
    float before = alongRows ? s : w, after = alongRows ? n : e;
    float across = abs(before - m) >= abs(after - m) ? -1.0 : 1.0;
    float average = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float alone = clamp(abs(average - m) / range, 0.0, 1.0);
    alone = (-2.0 * alone + 3.0) * alone * alone;
    float offset = alone * alone * 0.75 * across / (alongRows ? u_sceneSize.y : u_sceneSize.x);
    return texture(u_scene, uv + (alongRows ? vec2(0.0, offset) : vec2(offset, 0.0))).rgb;
}

#endif

#ifdef UPSCALE
// Catmull-Rom over the 4 × 4 texels around the point in five bilinear reads (the corners, which weigh
// little, left out and the rest renormalised): an upscaled edge stays sharp, without the blur of a bilinear.
vec3 CatmullRom(vec2 uv) {
    vec2 p = uv * u_sceneSize;
    vec2 t1 = floor(p - 0.5) + 0.5;
    vec2 f = p - t1;
    vec2 w0 = f * (-0.5 + f * (1.0 - 0.5 * f));
    vec2 w1 = 1.0 + f * f * (-2.5 + 1.5 * f);
    vec2 w2 = f * (0.5 + f * (2.0 - 1.5 * f));
    vec2 w3 = f * f * (-0.5 + 0.5 * f);
    vec2 w12 = w1 + w2;
    vec2 t12 = (t1 + w2 / w12) / u_sceneSize;
    vec2 t0 = (t1 - 1.0) / u_sceneSize;
    vec2 t3 = (t1 + 2.0) / u_sceneSize;
    vec3 sum = texture(u_scene, vec2(t12.x, t0.y)).rgb * (w12.x * w0.y);
    sum += texture(u_scene, vec2(t0.x, t12.y)).rgb * (w0.x * w12.y);
    sum += texture(u_scene, t12).rgb * (w12.x * w12.y);
    sum += texture(u_scene, vec2(t3.x, t12.y)).rgb * (w3.x * w12.y);
    sum += texture(u_scene, vec2(t12.x, t3.y)).rgb * (w12.x * w3.y);
    float total = w12.x * w0.y + w0.x * w12.y + w12.x * w12.y + w3.x * w12.y + w12.x * w3.y;
    return max(sum / total, vec3(0.0));
}
#endif

void main() {
#ifdef UPSCALE
    vec3 color = CatmullRom(v_uv);
#else
    ivec2 p = ivec2(gl_FragCoord.xy);  // the scene's pixel: it is the frame's size
    vec3 color = texelFetch(u_scene, p, 0).rgb;
#ifdef SMOOTH_EDGES
    color = SmoothEdges(p, v_uv, color);
#endif
#endif
#ifdef GLOW
    color += texture(u_glow0, v_uv).rgb * u_glowWeights.x;
    color += texture(u_glow1, v_uv).rgb * u_glowWeights.y;
    color += texture(u_glow2, v_uv).rgb * u_glowWeights.z;
#endif
    vec2 c = v_uv - 0.5;
    color *= 1.0 - u_vignette * dot(c, c) * 2.0;
    o_color = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// Joins the parts of one stage in the order GLSL demands: the #version line first, then the
// defines, since the #if tests below read them, then the frame block, since the body uses its
// members. A body that names a frame uniform such as u_viewProj compiles only when withFrame is
// true.
std::string Source(const char* body, bool withFrame, const std::string& defines = {}) {
#if defined(SKYRAIL_GLES)
    // GLSL ES gives fragment shaders no default float precision, so they would not compile without
    // these lines. Using the same precision in both stages also keeps uniforms declared in both,
    // such as the point lights, in agreement at link time.
    std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    std::string s = "#version 330 core\n";
#endif
    s += defines;
    if (withFrame) s += kFrameBlock;
    s += body;
    return s;
}

}  // namespace

// Packs the fields into separate bits: lit in 0, dirLights in 1 and 2, pointLights in 3 to 5, four
// flags in 6 to 9, fog in 10 and 11, glow in 12. Lit with one directional light, fog 1 and glow
// gives 1 + 2 + 1024 + 4096 = 5123. It doesn't normalize, so call it on a normalized variant: an
// out-of-range count is masked, and 8 point lights would share the key of none. A new field needs
// bits of its own here and a line in Defines().
uint32_t SurfaceVariant::Key() const {
    return static_cast<uint32_t>(lit) | static_cast<uint32_t>(dirLights & 3) << 1 |
           static_cast<uint32_t>(pointLights & 7) << 3 | static_cast<uint32_t>(vertexLit) << 6 |
           static_cast<uint32_t>(specular) << 7 | static_cast<uint32_t>(rim) << 8 |
           static_cast<uint32_t>(emissionMap) << 9 | static_cast<uint32_t>(fog & 3) << 10 |
           static_cast<uint32_t>(glow) << 12;
}

// Brings variants that would draw alike to one form, so they share a key and a program.
SurfaceVariant SurfaceVariant::Normalized() const {
    SurfaceVariant v = *this;
    // The limits keep the loops in Lighting() inside the frame block's two-element light arrays
    // and the counts inside the bits Key() gives them.
    v.dirLights = std::clamp(v.dirLights, 0, GlShaderLibrary::kMaxDirectionalLights);
    v.pointLights = std::clamp(v.pointLights, 0, GlShaderLibrary::kMaxPointLightsPerBatch);
    v.fog = std::clamp(v.fog, 0, 2);
    // Without LIT the shader has no lighting code, so these fields would change nothing but the
    // key. An unlit request with two lights and specular thus finds the plain unlit program
    // instead of compiling a copy.
    if (!v.lit) {
        v.dirLights = v.pointLights = 0;
        v.vertexLit = v.specular = v.rim = false;
    }
    if (v.rim) v.vertexLit = false;  // the rim follows the view across a face: per pixel only
    return v;
}

// The two light counts and FOG are written even when 0, because the shaders compare their values
// in #if and GLSL does not take an undefined name there as 0. The flags are tested for being
// defined, so a switched-off one must be left out: "#define LIT 0" would still turn lighting on.
std::string SurfaceVariant::Defines() const {
    std::string d;
    if (lit) d += "#define LIT 1\n";
    d += "#define DIR_LIGHTS " + std::to_string(dirLights) + "\n";
    d += "#define POINT_LIGHTS " + std::to_string(pointLights) + "\n";
    if (vertexLit) d += "#define VERTEX_LIT 1\n";
    if (specular) d += "#define SPECULAR 1\n";
    if (rim) d += "#define RIM 1\n";
    if (emissionMap) d += "#define EMISSION_MAP 1\n";
    d += "#define FOG " + std::to_string(fog) + "\n";
    if (glow) d += "#define GLOW_OUT 1\n";
    return d;
}

// Normalizes first, unlike SurfaceVariant::Key(), so a raw variant may be passed: all three flags
// on would be 7 but gives 3, the key of glow with upscale.
uint32_t CompositeVariant::Key() const {
    const CompositeVariant v = Normalized();
    return static_cast<uint32_t>(v.glow) | static_cast<uint32_t>(v.upscale) << 1 |
           static_cast<uint32_t>(v.smoothEdges) << 2;
}

// The edge filter takes the output pixel's position as the scene pixel's, which fits only when
// both have the same size. The shader skips it under UPSCALE, so dropping the flag avoids a second
// program with the same result.
CompositeVariant CompositeVariant::Normalized() const {
    CompositeVariant v = *this;
    if (v.upscale) v.smoothEdges = false;
    return v;
}

std::string CompositeVariant::Defines() const {
    const CompositeVariant v = Normalized();
    std::string d;
    if (v.glow) d += "#define GLOW 1\n";
    if (v.upscale) d += "#define UPSCALE 1\n";
    if (v.smoothEdges) d += "#define SMOOTH_EDGES 1\n";
    return d;
}

// Looks the key up first and finds earlier failures too, as a null entry. The driver's message is
// therefore logged and put in `error` only on the call that tried to build; later calls return
// null and leave `error` alone.
GlShader* GlShaderLibrary::Composite(const CompositeVariant& wanted, std::string* error) {
    const uint32_t key = wanted.Key();
    auto it = composites_.find(key);
    if (it != composites_.end()) return it->second.get();
    auto shader = std::make_unique<GlShader>();
    const std::string vs = Source(kFullscreenVertex, false), fs = Source(kCompositeFragment, false, wanted.Defines());
    std::string why;
    if (!shader->Build("composite " + std::to_string(key), vs.c_str(), fs.c_str(), &why)) {
        Log::Error("The graphics driver did not build a final-picture program; the frame shows no scene: " + why);
        if (error) *error = why;
        composites_.emplace(key, nullptr);
        return nullptr;
    }
    // Uniform values belong to the program in use, so Use() has to come before the samplers are
    // set. A variant without GLOW has no glow samplers, and setting those does nothing.
    shader->Use();
    shader->Set("u_scene", 0);
    shader->Set("u_glow0", 1);
    shader->Set("u_glow1", 2);
    shader->Set("u_glow2", 3);
    // Taken before the move, which leaves `shader` empty. The program lives on the heap, so the
    // pointer stays valid when the map grows.
    GlShader* out = shader.get();
    composites_.emplace(key, std::move(shader));
    return out;
}

// Works like Composite(), but normalizes here because the surface key does not, and logs nothing:
// a failure reaches the caller only through `error` and the null result, and the reason is given
// just once.
GlShader* GlShaderLibrary::Surface(const SurfaceVariant& wanted, std::string* error) {
    const SurfaceVariant v = wanted.Normalized();
    auto it = surfaces_.find(v.Key());
    if (it != surfaces_.end()) return it->second.get();
    auto shader = std::make_unique<GlShader>();
    const std::string defines = v.Defines();
    // The lighting text goes in front of both stages, since VERTEX_LIT decides which of them calls
    // Lighting().
    std::string body = std::string(kSurfaceLighting);
    const std::string vs = Source((body + kSurfaceVertex).c_str(), true, defines);
    const std::string fs = Source((body + kSurfaceFragment).c_str(), true, defines);
    if (!shader->Build("surface " + std::to_string(v.Key()), vs.c_str(), fs.c_str(), error)) {
        surfaces_.emplace(v.Key(), nullptr);  // asked once: the caller falls back
        return nullptr;
    }
    // GLSL 3.30 and ES 3.00 cannot state a block's binding point in the source, so it is tied
    // here, once per program.
    shader->BindBlock("Frame", kFrameBlockBinding);
    shader->Use();
    shader->Set("u_mainTex", 0);
    shader->Set("u_emissionMap", 1);
    GlShader* out = shader.get();
    surfaces_.emplace(v.Key(), std::move(shader));
    return out;
}

// Always returns a reference, also to a program that failed; callers tell by Id() being 0. A later
// call for a failed program still fills `error`, with a general sentence in place of the driver's
// log.
GlShader& GlShaderLibrary::Fixed(FixedProgram which, std::string* error) {
    struct Program {
        const char* name;
        const char* vertex;
        const char* fragment;
        bool frame;
    };
    // Indexed by FixedProgram, so the rows must keep the order of that enum. The last column says
    // whether the source gets the frame block, which only the sky reads.
    static constexpr Program kPrograms[kFixedCount] = {
        {"sky", kFullscreenVertex, kSkyFragment, true},
        {"ui", kUiVertex, kUiFragment, false},
        {"ui blur", kUiVertex, kUiBlurFragment, false},
        {"downsample", kFullscreenVertex, kDownsampleFragment, false},
        {"blur", kFullscreenVertex, kBlurFragment, false},
        {"gaussian", kFullscreenVertex, kGaussianFragment, false},
    };
    GlShader& shader = fixed_[which];
    if (fixedTried_[which]) {
        if (shader.Id() == 0 && error) *error = std::string("the ") + kPrograms[which].name + " program did not build";
        return shader;
    }
    // Set before the build, so that a failure counts as an attempt too and is neither compiled nor
    // logged again.
    fixedTried_[which] = true;
    const Program& p = kPrograms[which];
    const std::string vs = Source(p.vertex, p.frame), fs = Source(p.fragment, p.frame);
    std::string why;
    if (!shader.Build(p.name, vs.c_str(), fs.c_str(), &why)) {
        Log::Error("The graphics driver did not build the " + std::string(p.name) + " program; it draws nothing: " + why);
        if (error) *error = why;
        return shader;
    }
    if (p.frame) shader.BindBlock("Frame", kFrameBlockBinding);
    // Texture units never change per program.
    shader.Use();
    // The sky samples no texture and falls to the default. A new program with samplers needs a
    // case here.
    switch (which) {
        case kUi: shader.Set("u_texture", 0); break;
        case kUiBlur:
            shader.Set("u_texture", 0);
            shader.Set("u_backdrop", 1);
            break;
        case kDownsample:
        case kBlur:
        case kGaussian: shader.Set("u_source", 0); break;
        default: break;
    }
    return shader;
}

// Goes through Surface(), so it is built once under the key 6053 and can itself come back null.
// vertexLit stays off because the rim needs per-pixel lighting.
GlShader* GlShaderLibrary::Fallback(std::string* error) {
    SurfaceVariant all;
    all.lit = true;
    all.dirLights = kMaxDirectionalLights;
    all.pointLights = kMaxPointLightsPerBatch;
    all.specular = all.rim = all.emissionMap = all.glow = true;
    all.fog = 1;
    return Surface(all, error);
}

// Compiles only the UI program. The others wait for their first use, so success here says nothing
// about them.
bool GlShaderLibrary::Build(std::string* error) {
    return Fixed(kUi, error).Id() != 0;
}

// Stops at the first program that fails. What was built before stays cached, and so does the
// failure, so a second call on the same library compiles none of them again.
bool GlShaderLibrary::BuildEverything(std::string* error) {
    for (int i = 0; i < kFixedCount; ++i) {
        if (Fixed(static_cast<FixedProgram>(i), error).Id() == 0) return false;
    }
    // Bits 0, 1 and 2 stand for glow, upscale and smoothEdges, in the order of the struct's
    // fields. Keys 6 and 7 normalize to 2 and 3, so the eight rounds build six programs.
    for (int key = 0; key < 8; ++key) {
        if (!Composite({(key & 1) != 0, (key & 2) != 0, (key & 4) != 0}, error)) return false;
    }
    if (!Fallback(error)) return false;
    // Each feature alone, lit and unlit, with and without glow, per vertex and per pixel.
    for (int lit = 0; lit < 2; ++lit) {
        for (int glow = 0; glow < 2; ++glow) {
            // The 28 requests come to 22 programs: the seven lit ones differ for each glow
            // setting, while the unlit ones shrink to four, three fog modes and the emission map.
            // Feature 0 is the plain surface.
            for (int feature = 0; feature < 7; ++feature) {
                SurfaceVariant v;
                v.lit = lit != 0;
                v.glow = glow != 0;
                v.dirLights = feature == 1 ? kMaxDirectionalLights : 1;
                v.pointLights = feature == 2 ? kMaxPointLightsPerBatch : 0;
                // The full set of point lights is tried per vertex here; Fallback() has already
                // compiled it per pixel.
                v.vertexLit = feature == 3 || feature == 2;
                v.specular = feature == 4;
                v.rim = feature == 5;
                v.emissionMap = feature == 6;
                // Fog cycles along with the feature, which covers its three modes without another
                // loop: feature 4 gets 4 % 3 = 1, towards the fog colour, and feature 5 gets 2,
                // fading out.
                v.fog = feature % 3;
                if (!Surface(v, error)) return false;
            }
        }
    }
    return true;
}

}  // namespace engine
