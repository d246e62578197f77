/*
 * Turns meshes and textures held in CPU memory into GL objects, looked up by the source's id and
 * refreshed when its version moves. MeshFor and TextureFor stamp an entry with the frame counter
 * that BeginFrame advances, and DropUnused deletes entries whose stamp has grown too old. Mesh
 * data passes from LayoutFor through PackVertices to Upload, which must agree on one layout. The
 * GL names belong to the cache, so its context has to be current for lookups, drops and
 * destruction alike.
 */
#include "engine/backends/gl/GlResourceCache.h"

#include "engine/backends/gl/GlApi.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Copies raw bytes, so `at` needs no alignment for T; the caller must have sized `out` to hold at
// + sizeof value.
template <typename T>
void Put(std::vector<uint8_t>& out, size_t at, const T& value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

// The byte that reads back as exactly this value through a normalised fetch, or -1.
int ExactByte(float v) {
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= 0.f && v <= 1.f)) return -1;
    const auto b = static_cast<int>(std::lround(v * 255.f));
    // 0.2 gives 51, and 51/255 is 0.2 again, so it fits; 0.5 rounds to 128, which reads back as
    // about 0.502, so it gives -1.
    return static_cast<float>(b) / 255.f == v ? b : -1;
}

}  // namespace

GlResourceCache::~GlResourceCache() {
    Clear();
}

// Leaves the cache usable: with the maps empty and white_ at 0, the next lookups create their
// objects again.
void GlResourceCache::Clear() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    meshes_.clear();
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.id);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

int GlResourceCache::BeginFrame(uint64_t keepFrames) {
    ++frame_;
    int dropped = DropReleased();
    // The sweep runs on frames divisible by 60, so copies outlive keepFrames a little: with 600,
    // one last used in frame 100 survives the sweep at 660 (age 560) and goes at 720 (age 620).
    if (frame_ % 60 == 0) dropped += DropUnused(keepFrames);
    return dropped;
}

int GlResourceCache::DropReleased() {
    int dropped = 0;
    for (uint64_t id : GlyphAtlas::TakeReleasedPages()) {
        auto it = textures_.find(id);
        // A page that was never drawn, or was already dropped as unused, has no copy here.
        if (it == textures_.end()) continue;
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
        ++dropped;
    }
    return dropped;
}

int GlResourceCache::DropUnused(uint64_t keepFrames) {
    int dropped = 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The comparison is strict, so even with keepFrames 0 whatever was used in the current
        // frame stays. Stamps are taken from frame_, which only grows, so the unsigned subtraction
        // cannot wrap.
        if (frame_ - it->second.lastUsed > keepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            // erase returns the following entry, which is why the iterator advances by itself only
            // in the other branch.
            it = meshes_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

// The reference survives later insertions, since unordered_map does not move its elements, but not
// a drop or Clear that removes this entry.
const GlResourceCache::GlMesh& GlResourceCache::MeshFor(const Mesh& mesh) {
    GlMesh& m = meshes_[mesh.Id()];
    // A fresh entry holds version 0, so the first upload relies on the mesh reporting a different
    // version.
    if (m.version != mesh.Version()) Upload(mesh, m);
    m.lastUsed = frame_;
    return m;
}

GlResourceCache::VertexLayout GlResourceCache::LayoutFor(const Mesh& mesh) {
    VertexLayout layout;
    // A colour array of the wrong length is ignored as a whole; PackVertices then writes white,
    // which fits in bytes.
    if (mesh.colors.size() == mesh.positions.size()) {
        for (const Color& c : mesh.colors) {
            if (ExactByte(c.r) < 0 || ExactByte(c.g) < 0 || ExactByte(c.b) < 0 || ExactByte(c.a) < 0) {
                layout.byteColors = false;
                break;
            }
        }
    }
    // Position (12 bytes), normal (12) and uv (8) put the colour at 32; four bytes of colour end
    // the vertex at 36, four floats at 48.
    layout.colorOffset = 32;
    layout.stride = layout.byteColors ? 36 : 48;
    return layout;
}

// The layout must come from LayoutFor on the same, unchanged mesh: an inexact colour packed as
// bytes would turn ExactByte's -1 into 255.
std::vector<uint8_t> GlResourceCache::PackVertices(const Mesh& mesh, const VertexLayout& layout) {
    const size_t n = mesh.positions.size();
    // An optional array counts only when it has one entry per position; a shorter or longer one is
    // replaced by the default for the whole mesh.
    const bool hasNormals = mesh.normals.size() == n, hasUvs = mesh.uvs.size() == n,
               hasColors = mesh.colors.size() == n;
    const auto stride = static_cast<size_t>(layout.stride);
    std::vector<uint8_t> out(n * stride);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = i * stride;
        const Vec3 p = mesh.positions[i];
        const Vec3 nn = hasNormals ? mesh.normals[i] : Vec3::Up();
        const Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2{};
        const float position[3] = {p.x, p.y, p.z}, normal[3] = {nn.x, nn.y, nn.z}, uvs[2] = {uv.x, uv.y};
        Put(out, at, position);
        Put(out, at + 12, normal);
        Put(out, at + 24, uvs);
        const Color c = hasColors ? mesh.colors[i] : Color::White();
        if (layout.byteColors) {
            const uint8_t bytes[4] = {static_cast<uint8_t>(ExactByte(c.r)), static_cast<uint8_t>(ExactByte(c.g)),
                                      static_cast<uint8_t>(ExactByte(c.b)), static_cast<uint8_t>(ExactByte(c.a))};
            Put(out, at + static_cast<size_t>(layout.colorOffset), bytes);
        } else {
            const float color[4] = {c.r, c.g, c.b, c.a};
            Put(out, at + static_cast<size_t>(layout.colorOffset), color);
        }
    }
    return out;
}

void GlResourceCache::Upload(const Mesh& mesh, GlMesh& out) {
    if (!out.vao) {
        glGenVertexArrays(1, &out.vao);
        glGenBuffers(1, &out.vertexBuffer);
        glGenBuffers(1, &out.indexBuffer);
        glBindVertexArray(out.vao);
        // The element buffer binding is stored in the vertex array, so later uploads get it back
        // just by binding the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
        // The model matrix comes per instance; the renderer points these at its instance buffer per batch.
        for (unsigned int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kModel + i);
            // A mat4 attribute occupies four consecutive locations, one per column; divisor 1
            // advances them once per instance instead of once per vertex.
            glVertexAttribDivisor(kModel + i, 1);
        }
    } else {
        glBindVertexArray(out.vao);
    }
    // Must precede the attribute pointers, which capture the buffer bound to GL_ARRAY_BUFFER at
    // the time of the call.
    glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    const VertexLayout layout = LayoutFor(mesh);
    // Refilling the buffer keeps its name, so the pointers stay valid and are set again only when
    // the colour format, and with it the stride, changes.
    if (!out.layout || out.layout->stride != layout.stride || out.layout->byteColors != layout.byteColors) {
        const auto stride = static_cast<GLsizei>(layout.stride);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(12));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(24));
        glEnableVertexAttribArray(kColor);
        // Bytes read back normalised: the same vec4 for the shader, exactly, a quarter of the size.
        if (layout.byteColors) {
            glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  Offset(static_cast<size_t>(layout.colorOffset)));
        } else {
            glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(static_cast<size_t>(layout.colorOffset)));
        }
        out.layout = layout;
    }
    const size_t n = mesh.positions.size();
    {
        const std::vector<uint8_t> vertices = PackVertices(mesh, layout);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STATIC_DRAW);
    }
    // Indices past the end of the vertices would read garbage: such triangles are dropped.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // One or two indices left over at the end form no triangle and are skipped: of 7 indices,
    // those at 0 to 5 are considered.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n) {
            indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                           mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding elsewhere does not replace the one stored in
    // this vertex array.
    glBindVertexArray(0);
    // Counts only the indices kept above, so it can be smaller than the mesh's own list.
    out.indexCount = static_cast<int>(indices.size());
    out.version = mesh.Version();
}

// Returns a name without promising that it is bound: an unchanged texture usually returns with no
// GL call, while an upload leaves it bound on the active unit. Callers have to bind it themselves.
unsigned int GlResourceCache::TextureFor(const Texture* texture) {
    if (!texture) {
        // Made on first need and kept outside textures_, so DropUnused never deletes it.
        if (!white_) {
            const uint8_t white[4] = {255, 255, 255, 255};
            glGenTextures(1, &white_);
            glBindTexture(GL_TEXTURE_2D, white_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            // GL's default minification filter expects mip maps, and without them the texture
            // would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    GlTexture& t = textures_[texture->Id()];
    t.lastUsed = frame_;
    if (t.id && t.version == texture->Version()) {
        // A changed SetTrilinear needs only the filter parameter; the pixels and mip levels stay.
        if (t.mipmapped && t.trilinear != trilinear_) {
            glBindTexture(GL_TEXTURE_2D, t.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
            t.trilinear = trilinear_;
        }
        return t.id;
    }
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // GL assumes rows padded to 4 bytes by default; a one-channel row 5 pixels wide would be read
    // as 8 bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& px = texture->Pixels();
    const bool coverage = texture->PixelFormat() == Texture::Format::Coverage;
    // Coverage qualifies at once; RGBA is scanned until the first pixel whose red, green or blue
    // is not 255, whatever its alpha.
    bool alphaOnly = coverage || !px.empty();
    for (size_t i = 0; alphaOnly && !coverage && i + 3 < px.size(); i += 4)
        alphaOnly = px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255;
#if defined(SKYRAIL_GLES)
    alphaOnly = false;  // WebGL 2 has no texture swizzle: white-with-alpha textures stay RGBA
#endif
    // The pixels as GL gets them when they are not kept that way: the alpha of white RGBA pixels alone, or
    // (without swizzles) coverage spread to white RGBA.
    std::vector<uint8_t> converted;
    if (alphaOnly && !coverage) {
        converted.resize(px.size() / 4);
        for (size_t i = 0; i < converted.size(); ++i)
            converted[i] = px[i * 4 + 3];
    } else if (coverage && !alphaOnly) {
        converted.resize(px.size() * 4);
        for (size_t i = 0; i < px.size(); ++i) {
            converted[i * 4] = converted[i * 4 + 1] = converted[i * 4 + 2] = 255;
            converted[i * 4 + 3] = px[i];
        }
    }
    const GLenum format = alphaOnly ? GL_RED : GL_RGBA;
    // An empty `converted` means the source bytes already match `format` and go up as they are.
    const void* data = converted.empty() ? static_cast<const void*>(px.data()) : static_cast<const void*>(converted.data());
    // Rows run from the bottom up, as GL wants them.
    if (t.width != texture->Width() || t.height != texture->Height() || t.alphaOnly != alphaOnly) {
        glTexImage2D(GL_TEXTURE_2D, 0, alphaOnly ? GL_R8 : GL_RGBA8, texture->Width(), texture->Height(), 0,
                     format, GL_UNSIGNED_BYTE, data);
        // Remembered so that a new version with the same size and channels can overwrite the
        // storage in place.
        t.width = texture->Width();
        t.height = texture->Height();
        t.alphaOnly = alphaOnly;
#if !defined(SKYRAIL_GLES)
        const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        const GLint plain[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        // Sampling yields 1, 1, 1 and the stored red as alpha. The plain order is set explicitly
        // because this name may have held an alpha-only image before.
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alphaOnly ? white : plain);
#endif
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, format, GL_UNSIGNED_BYTE, data);
    }
    const bool linear = texture->filter == Texture::Filter::Linear;
    const bool repeat = texture->wrap == Texture::Wrap::Repeat;
    // Tiled textures (facades seen from afar) get mip maps so they do not shimmer.
    if (linear && repeat) glGenerateMipmap(GL_TEXTURE_2D);
    // Lets the early return above know that the minification filter depends on trilinear_.
    t.mipmapped = linear && repeat;
    t.trilinear = trilinear_;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? (repeat ? (trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST) : GL_LINEAR)
                           : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    t.version = texture->Version();
    return t.id;
}

}  // namespace engine
