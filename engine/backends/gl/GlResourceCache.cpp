#include "engine/backends/gl/GlResourceCache.h"

#include "engine/backends/gl/GlApi.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlResourceCache::~GlResourceCache() {
    Clear();
}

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
    if (frame_ % 60 == 0) dropped += DropUnused(keepFrames);
    return dropped;
}

int GlResourceCache::DropReleased() {
    int dropped = 0;
    for (uint64_t id : GlyphAtlas::TakeReleasedPages()) {
        auto it = textures_.find(id);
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
        if (frame_ - it->second.lastUsed > keepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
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

const GlResourceCache::GlMesh& GlResourceCache::MeshFor(const Mesh& mesh) {
    GlMesh& m = meshes_[mesh.Id()];
    if (m.version != mesh.Version()) Upload(mesh, m);
    m.lastUsed = frame_;
    return m;
}

void GlResourceCache::Upload(const Mesh& mesh, GlMesh& out) {
    if (!out.vao) {
        glGenVertexArrays(1, &out.vao);
        glGenBuffers(1, &out.vertexBuffer);
        glGenBuffers(1, &out.indexBuffer);
        glBindVertexArray(out.vao);
        glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, color)));
        // The model matrix comes per instance; the renderer points these at its instance buffer per batch.
        for (unsigned int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kModel + i);
            glVertexAttribDivisor(kModel + i, 1);
        }
    } else {
        glBindVertexArray(out.vao);
        glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    }
    const size_t n = mesh.positions.size();
    const bool hasNormals = mesh.normals.size() == n, hasUvs = mesh.uvs.size() == n,
               hasColors = mesh.colors.size() == n;
    std::vector<MeshVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = vertices[i];
        Vec3 p = mesh.positions[i];
        Vec3 nn = hasNormals ? mesh.normals[i] : Vec3::Up();
        Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2{};
        Color c = hasColors ? mesh.colors[i] : Color::White();
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    // Indices past the end of the vertices would read garbage: such triangles are dropped.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n) {
            indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                           mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    out.indexCount = static_cast<int>(indices.size());
    out.version = mesh.Version();
}

unsigned int GlResourceCache::TextureFor(const Texture* texture) {
    if (!texture) {
        if (!white_) {
            const uint8_t white[4] = {255, 255, 255, 255};
            glGenTextures(1, &white_);
            glBindTexture(GL_TEXTURE_2D, white_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    GlTexture& t = textures_[texture->Id()];
    t.lastUsed = frame_;
    if (t.id && t.version == texture->Version()) {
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& px = texture->Pixels();
    bool alphaOnly = !px.empty();
    for (size_t i = 0; alphaOnly && i + 3 < px.size(); i += 4)
        alphaOnly = px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255;
#if defined(SKYRAIL_GLES)
    alphaOnly = false;  // WebGL 2 has no texture swizzle: white-with-alpha textures stay RGBA
#endif
    std::vector<uint8_t> alpha;
    if (alphaOnly) {
        alpha.resize(px.size() / 4);
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = px[i * 4 + 3];
    }
    const GLenum format = alphaOnly ? GL_RED : GL_RGBA;
    const void* data = alphaOnly ? static_cast<const void*>(alpha.data()) : static_cast<const void*>(px.data());
    // Rows run from the bottom up, as GL wants them.
    if (t.width != texture->Width() || t.height != texture->Height() || t.alphaOnly != alphaOnly) {
        glTexImage2D(GL_TEXTURE_2D, 0, alphaOnly ? GL_R8 : GL_RGBA8, texture->Width(), texture->Height(), 0,
                     format, GL_UNSIGNED_BYTE, data);
        t.width = texture->Width();
        t.height = texture->Height();
        t.alphaOnly = alphaOnly;
#if !defined(SKYRAIL_GLES)
        const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        const GLint plain[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alphaOnly ? white : plain);
#endif
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, format, GL_UNSIGNED_BYTE, data);
    }
    const bool linear = texture->filter == Texture::Filter::Linear;
    const bool repeat = texture->wrap == Texture::Wrap::Repeat;
    // Tiled textures (facades seen from afar) get mip maps so they do not shimmer.
    if (linear && repeat) glGenerateMipmap(GL_TEXTURE_2D);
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
