#pragma once
// GL copies of meshes and textures, uploaded on first use and again whenever the source's version changes.
// Copies nobody drew for a while are deleted (the source may be gone). Needs a current GL 3.3 context.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture;

class GlResourceCache {
public:
    // Vertex attribute locations of every mesh (and of the dynamic geometry).
    static constexpr unsigned int kPosition = 0, kNormal = 1, kUv = 2, kColor = 3,
                                  kModel = 4;  // model: 4 to 7

    // How a mesh's vertices lie in its GL buffer: position, normal and uv as floats, then the colour, as four
    // bytes when every colour of the mesh is one a byte holds exactly (white, the palette), else as floats.
    struct VertexLayout {
        bool byteColors = true;
        int colorOffset = 32;
        int stride = 36;
    };
    static VertexLayout LayoutFor(const Mesh& mesh);
    // The mesh's vertices in that layout; missing normals read as up, uvs as zero, colours as white.
    static std::vector<uint8_t> PackVertices(const Mesh& mesh, const VertexLayout& layout);

    struct GlMesh {
        unsigned int vao = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        std::optional<VertexLayout> layout;  // as the vertex array reads it
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    // The mesh's vertex array, uploaded if new or changed.
    const GlMesh& MeshFor(const Mesh& mesh);
    // The GL texture of a texture (uploaded if new or changed); a white one for null. A coverage texture
    // (glyph pages, icons), or an RGBA one that is white wherever it is not transparent, is kept as its alpha
    // alone and read back as white with that alpha: a quarter of the memory.
    unsigned int TextureFor(const Texture* texture);
    // Whether mip-mapped textures blend two mip levels (true) or read the nearest level only, half the
    // reads: the low qualities take the nearest. Applies to each texture when it is next asked for.
    void SetTrilinear(bool on) { trilinear_ = on; }
    // Marks the start of a frame; drops the copies of glyph pages whose atlas was let go, and (once a second)
    // copies unused for `keepFrames` frames; returns how many it dropped.
    int BeginFrame(uint64_t keepFrames = 600);
    // Drops at once the copies of glyph pages whose atlas was let go; returns how many.
    int DropReleased();
    // Drops at once the copies nobody drew in the last `frames` frames (the last scene's, after a change of
    // scene); returns how many.
    int DropUnused(uint64_t frames);
    void Clear();
    int MeshCount() const { return static_cast<int>(meshes_.size()); }
    int TextureCount() const { return static_cast<int>(textures_.size()); }

private:
    struct GlTexture {
        unsigned int id = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        int width = 0;
        int height = 0;
        bool alphaOnly = false;  // kept as one channel of coverage (see TextureFor)
        bool mipmapped = false;
        bool trilinear = true;
    };
    void Upload(const Mesh& mesh, GlMesh& out);
    std::unordered_map<uint64_t, GlMesh> meshes_;
    std::unordered_map<uint64_t, GlTexture> textures_;
    unsigned int white_ = 0;
    bool trilinear_ = true;
    uint64_t frame_ = 0;
};

}  // namespace engine
