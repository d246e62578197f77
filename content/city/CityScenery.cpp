#include "content/city/CityScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "content/Layout.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::MaterialPtr;
using engine::MeshFactory;
using engine::MeshPtr;
using engine::Quat;
using engine::TexturePtr;
using engine::Vec2;
using engine::Vec3;
namespace L = layout;

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kDegToRad = 0.017453292f;

// --- Facades: a texture repeat holds kTextureCells × kTextureCells windows, kWindowCell units each
// ----------
constexpr int kTextureCells = 16;
constexpr int kCellPixels = 8;
constexpr int kFacadePixels = kTextureCells * kCellPixels;
constexpr float kWindowCell = 1.5f;
// 16 windows of 1.5 units make one repeat 24 units wide and high.
constexpr float kFacadeTile = kWindowCell * static_cast<float>(kTextureCells);
// Roofs read this texel: a bit of wall between windows, dark in the glow texture.
constexpr Vec2 kRoofUv{0.5f / static_cast<float>(kFacadePixels), 0.5f / static_cast<float>(kFacadePixels)};

// --- Streets: one texture repeat is one block, streets along its edges ------------------------------------
constexpr float kBlock = 26.f;
constexpr int kBlockPixels = 64;
// Five of 64 pixels on a 26 unit block are about 2 units; with the neighbouring block's edge the
// whole street is about 4 units wide.
constexpr int kStreetPixels = 5;  // each side of a block: about 2 units of street

// How far the moon (or the sun) hangs from the camera: inside the far clip, outside the fog's reach.
constexpr float kSkyBodyDistance = 760.f;

// The plaza round the centre piece stays free of towers.
constexpr float kPlazaRadius = 38.f;

// Random draws from one seeded generator. The generator's raw sequence is fixed by the standard,
// but the distributions are not, so the same seed can give a different city with another standard
// library.
class Dice {
public:
    explicit Dice(uint32_t seed) : gen_(seed) {}
    float Range(float low, float high) { return std::uniform_real_distribution<float>(low, high)(gen_); }
    // The upper end is excluded, unlike in the distribution itself: Range(1, 4) gives 1, 2 or 3,
    // and Range(0, size) gives a valid index. high must be greater than low.
    int Range(int low, int high) { return std::uniform_int_distribution<int>(low, high - 1)(gen_); }
    bool Chance(float p) { return Range(0.f, 1.f) < p; }

private:
    std::mt19937 gen_;
};

// A surface's base texture (multiplied by its colour) and its glow texture (the lit windows, the street
// lamps).
struct SurfaceTextures {
    TexturePtr wall;
    TexturePtr glow;
};

SurfaceTextures MakeFacadeTextures(const CityLook& look, Dice& dice) {
    SurfaceTextures t;
    t.wall = std::make_shared<engine::Texture>(kFacadePixels, kFacadePixels, look.scene + " facade");
    t.glow = std::make_shared<engine::Texture>(kFacadePixels, kFacadePixels, look.scene + " windows");
    for (auto* texture : {t.wall.get(), t.glow.get()}) {
        texture->filter = engine::Texture::Filter::Linear;
        texture->wrap = engine::Texture::Wrap::Repeat;
    }
    // White leaves the material's colour unchanged where the wall shows, and black adds no glow,
    // so only the window pixels need writing below.
    t.wall->Fill(Color::White());
    t.glow->Fill(Color::Black());
    for (int row = 0; row < kTextureCells; ++row) {
        // Whole floors tend to be lit or dark together.
        float floorMood = dice.Range(0.2f, 1.8f);
        for (int column = 0; column < kTextureCells; ++column) {
            // The mood scales the whole row's chance: with a share of 0.34 it runs from about 0.07
            // on a dark floor to 0.61 on a bright one.
            bool lit = dice.Chance(look.litWindows * floorMood);
            Color glass = Color(0.32f, 0.36f, 0.45f, 1.f);
            // The light is drawn for dark windows too, so whether a window is lit does not shift
            // the draws that follow.
            Color light = look.windowColors[static_cast<size_t>(
                              dice.Range(0, static_cast<int>(look.windowColors.size())))] *
                          dice.Range(0.55f, 1.f);
            light.a = 1.f;
            // The glass takes 4 by 5 pixels of the 8 by 8 cell. The rest stays wall, including the
            // corner pixel (0, 0) that the roofs read.
            for (int y = 2; y < 7; ++y) {
                for (int x = 2; x < 6; ++x) {
                    int px = column * kCellPixels + x, py = row * kCellPixels + y;
                    t.wall->SetPixel(px, py, lit ? Color(0.8f, 0.8f, 0.8f, 1.f) : glass);
                    if (lit) t.glow->SetPixel(px, py, light);
                }
            }
        }
    }
    t.wall->MarkChanged();
    t.glow->MarkChanged();
    return t;
}

SurfaceTextures MakeStreetTextures(const CityLook& look) {
    SurfaceTextures t;
    t.wall = std::make_shared<engine::Texture>(kBlockPixels, kBlockPixels, look.scene + " ground");
    t.glow = std::make_shared<engine::Texture>(kBlockPixels, kBlockPixels, look.scene + " streets");
    for (auto* texture : {t.wall.get(), t.glow.get()}) {
        texture->filter = engine::Texture::Filter::Linear;
        texture->wrap = engine::Texture::Wrap::Repeat;
    }
    t.wall->Fill(Color::White());
    t.glow->Fill(Color::Black());
    // The roadway glows at about a fifth of the lamps' colour, so the lamps stand out as dots.
    const Color street = look.streets * 0.22f;
    const Color lamp = look.streets;
    for (int y = 0; y < kBlockPixels; ++y) {
        for (int x = 0; x < kBlockPixels; ++x) {
            // Distance to the nearer edge, so both sides of the block get the same street: x = 3
            // and x = 60 both give 3. Pixels 0 to 4 from an edge are street.
            int edgeX = std::min(x, kBlockPixels - 1 - x), edgeY = std::min(y, kBlockPixels - 1 - y);
            bool onStreet = edgeX < kStreetPixels || edgeY < kStreetPixels;
            if (!onStreet) continue;
            t.wall->SetPixel(x, y, Color(0.55f, 0.55f, 0.6f, 1.f));
            // Lamps along the kerbs, every eighth pixel.
            bool kerbX = edgeX == kStreetPixels - 1 && y % 8 == 4;
            // The kerb is the innermost street pixel, 4 from the edge; lamps fall on pixels 4, 12,
            // 20 and so on up to 60.
            bool kerbY = edgeY == kStreetPixels - 1 && x % 8 == 4;
            t.glow->SetPixel(x, y, kerbX || kerbY ? lamp : street);
        }
    }
    t.wall->MarkChanged();
    t.glow->MarkChanged();
    return t;
}

// Gives a mesh's walls facade uvs (kFacadeTile units per repeat, shifted by `offset`) and its roofs the dark
// roof texel. `scale` turns the mesh's own side uvs into units (1 for boxes made with uvs in units).
void FacadeUvs(engine::Mesh& mesh, Vec2 scale, Vec2 offset) {
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Faces pointing mostly up or down count as roof, or as the hidden underside. Positions,
        // normals and uvs must run in parallel, one entry per vertex.
        if (std::fabs(mesh.normals[i].y) > 0.5f) {
            mesh.uvs[i] = kRoofUv;
        } else {
            // A box wall 12 units wide spans 12 / 24 = 0.5 of the texture, which is 8 windows. A
            // drum of radius 5 is scaled by its girth of 31.4 units and gets about 21 windows. The
            // uvs are overwritten in place, so a mesh may pass through here only once.
            mesh.uvs[i] = {mesh.uvs[i].x * scale.x / kFacadeTile + offset.x,
                           mesh.uvs[i].y * scale.y / kFacadeTile + offset.y};
        }
    }
}

// Drops the triangles whose three vertices are all `hidden`, and the vertices only they used. A tower's faces
// that nobody sees (on the street, inside the tower) cost vertex work on every frame it is in view.
template <class Hidden>
void DropHiddenFaces(engine::Mesh& mesh, Hidden hidden) {
    std::vector<uint32_t> remap(mesh.positions.size(), UINT32_MAX);
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t* tri = &mesh.indices[t];
        if (hidden(tri[0]) && hidden(tri[1]) && hidden(tri[2])) continue;
        kept.insert(kept.end(), tri, tri + 3);
    }
    engine::Mesh compact;
    for (uint32_t& index : kept) {
        if (remap[index] == UINT32_MAX) {
            remap[index] = static_cast<uint32_t>(compact.positions.size());
            compact.positions.push_back(mesh.positions[index]);
            compact.normals.push_back(mesh.normals[index]);
            compact.uvs.push_back(mesh.uvs[index]);
            compact.colors.push_back(mesh.colors[index]);
        }
        index = remap[index];
    }
    mesh.positions = std::move(compact.positions);
    mesh.normals = std::move(compact.normals);
    mesh.uvs = std::move(compact.uvs);
    mesh.colors = std::move(compact.colors);
    mesh.indices = std::move(kept);
    mesh.MarkChanged();
}

// The floor of a tower's part: on the street, or on the roof of the part below it, which covers it.
void DropFloor(engine::Mesh& mesh) {
    DropHiddenFaces(mesh, [&](uint32_t i) { return mesh.normals[i].y < -0.5f; });
}

// The lower half of a dome that sits in a drum as wide as itself.
void DropLowerHalf(engine::Mesh& mesh) {
    DropHiddenFaces(mesh, [&](uint32_t i) { return mesh.positions[i].y <= 1e-4f; });
}

void RoofUvs(engine::Mesh& mesh) {
    for (auto& uv : mesh.uvs)
        uv = kRoofUv;
}

// Collects the parts of a merged mesh and keeps their meshes alive until the merge.
class MeshParts {
public:
    void Add(MeshPtr mesh, Vec3 position, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One(),
             Color color = Color::White()) {
        // The raw pointer has to be taken before the move below empties the shared one. The same
        // mesh may be added many times under different transforms, as the track does with its
        // pylon.
        parts_.push_back({mesh.get(), Mat4::TRS(position, rotation, scale), color});
        keep_.push_back(std::move(mesh));
    }
    MeshPtr Merge(const std::string& name) const {
        MeshPtr merged = MeshFactory::Merge(parts_);
        merged->SetName(name);
        return merged;
    }
    size_t Count() const { return parts_.size(); }

private:
    std::vector<MeshFactory::Part> parts_;
    std::vector<MeshPtr> keep_;
};

// A whole window texel step, so that windows of neighbouring towers stay on the grid.
Vec2 RandomFacadeOffset(Dice& dice) {
    // Offsets are whole sixteenths of the texture: a draw of 4 gives 0.25, a shift of four windows
    // or 6 units.
    auto step = [&] {
        return static_cast<float>(dice.Range(0, kTextureCells)) / static_cast<float>(kTextureCells);
    };
    // The braces fix the order of the two draws, first x and then y, so the result is repeatable.
    return {step(), step()};
}

struct Tower {
    Vec3 foot;     // the middle of its footprint on the street
    float width;   // across its footprint
    float height;  // up to its highest roof
};

// Block towers: a box, often with a narrower box stepped back on top.
void AddBlockTower(MeshParts& parts, MeshParts& beacons, const Tower& t, Dice& dice, const CityLook& look) {
    float shade = dice.Range(0.7f, 1.3f);
    Color tint(shade, shade, shade * dice.Range(0.95f, 1.1f), 1.f);
    float depth = t.width * dice.Range(0.7f, 1.3f);
    bool setback = t.height > 30.f && dice.Chance(0.45f);
    float baseHeight = setback ? t.height * dice.Range(0.65f, 0.8f) : t.height;
    MeshPtr base = MeshFactory::Box({t.width, baseHeight, depth}, true);
    FacadeUvs(*base, {1.f, 1.f}, RandomFacadeOffset(dice));
    DropFloor(*base);
    parts.Add(base, t.foot + Vec3{0.f, baseHeight * 0.5f, 0.f}, Quat::Identity(), Vec3::One(), tint);
    if (setback) {
        float topHeight = t.height - baseHeight;
        float topWidth = t.width * dice.Range(0.45f, 0.7f), topDepth = depth * dice.Range(0.45f, 0.7f);
        MeshPtr top = MeshFactory::Box({topWidth, topHeight, topDepth}, true);
        FacadeUvs(*top, {1.f, 1.f}, RandomFacadeOffset(dice));
        DropFloor(*top);
        parts.Add(top, t.foot + Vec3{0.f, baseHeight + topHeight * 0.5f, 0.f}, Quat::Identity(), Vec3::One(),
                  tint);
    }
    if (t.foot.y + t.height > -8.f) {
        beacons.Add(MeshFactory::Box({0.9f, 0.9f, 0.9f}), t.foot + Vec3{0.f, t.height + 0.45f, 0.f},
                    Quat::Identity(), Vec3::One(), look.beacons);
    }
}

// Spire towers: round towers, some stepped, some ending in a needle, low ones under a dome.
void AddSpireTower(MeshParts& parts, MeshParts& beacons, const Tower& t, Dice& dice, const CityLook& look) {
    float shade = dice.Range(0.75f, 1.3f);
    Color tint(shade * dice.Range(0.95f, 1.1f), shade, shade, 1.f);
    float radius = t.width * 0.5f;
    float needle = t.height > 28.f && dice.Chance(0.4f) ? std::min(t.height * 0.35f, 22.f) : 0.f;
    bool dome = needle == 0.f && t.height < 40.f && dice.Chance(0.5f);
    float domeHeight = radius * 0.55f;
    // The needle or the dome keeps within the tower's height.
    float body = t.height - (dome ? domeHeight : needle);
    bool stepped = body > 30.f && dice.Chance(0.35f);
    float lower = stepped ? body * dice.Range(0.55f, 0.75f) : body;
    MeshPtr drum = MeshFactory::Cylinder(radius, lower, 14);
    FacadeUvs(*drum, {kTau * radius, lower}, RandomFacadeOffset(dice));
    DropFloor(*drum);
    parts.Add(drum, t.foot + Vec3{0.f, lower * 0.5f, 0.f}, Quat::Identity(), Vec3::One(), tint);
    float top = lower;
    float topRadius = radius;
    if (stepped) {
        float upper = body - lower;
        topRadius = radius * dice.Range(0.5f, 0.75f);
        MeshPtr drum2 = MeshFactory::Cylinder(topRadius, upper, 12);
        FacadeUvs(*drum2, {kTau * topRadius, upper}, RandomFacadeOffset(dice));
        DropFloor(*drum2);
        parts.Add(drum2, t.foot + Vec3{0.f, lower + upper * 0.5f, 0.f}, Quat::Identity(), Vec3::One(), tint);
        top = body;
    }
    if (needle > 0.f) {
        MeshPtr spike = MeshFactory::Cone(topRadius * 0.55f, needle, 10);
        RoofUvs(*spike);
        DropFloor(*spike);
        parts.Add(spike, t.foot + Vec3{0.f, top + needle * 0.5f, 0.f}, Quat::Identity(), Vec3::One(), tint);
        top += needle;
    } else if (dome) {
        MeshPtr cap = MeshFactory::UvSphere(radius, 14, 8);
        RoofUvs(*cap);
        // Over a narrower upper drum the dome's lower half shows.
        if (!stepped) DropLowerHalf(*cap);
        parts.Add(cap, t.foot + Vec3{0.f, top, 0.f}, Quat::Identity(), {1.f, domeHeight / radius, 1.f}, tint);
        top += domeHeight;
    }
    if (t.foot.y + top > -8.f) {
        beacons.Add(MeshFactory::UvSphere(0.6f, 8, 6), t.foot + Vec3{0.f, top + 0.4f, 0.f}, Quat::Identity(),
                    Vec3::One(), look.beacons);
    }
}

// Where the searchlights stand, relative to the rail's centre (x, roof height, z), and the middle of the
// sector each sweeps (world yaw, degrees).
struct LampSpot {
    Vec3 offset;
    float swingMiddle;
};
// x and z are offsets from the rail's centre, but y is a world height. The order here gives the
// numbers in the objects' names and the order of the returned searchlights.
constexpr LampSpot kLamps[] = {
    {{-78.f, -44.f, 34.f}, 20.f},
    {{82.f, -46.f, 48.f}, -20.f},
    {{-150.f, -38.f, 150.f}, 35.f},
    {{158.f, -40.f, 132.f}, -35.f},
};

// Every mesh and material of a city, made once and shared by each load of its scene.
struct CityAssets {
    std::vector<MeshPtr> towers;  // a chunk of the city each (TowerChunk), nearest the rail's front first
    MaterialPtr towerMaterial;
    MeshPtr beacons;
    MaterialPtr beaconMaterial;
    MeshPtr ground;
    MaterialPtr groundMaterial;
    MeshPtr track;
    MaterialPtr trackMaterial;
    MeshPtr centrePiece;
    MaterialPtr centreMaterial;
    MeshPtr beam;
    MaterialPtr beamMaterial;
    MeshPtr skyBody;
    MaterialPtr skyBodyMaterial;
};

// The towers are merged by chunk, so that the camera leaves out the chunks it cannot see and a chunk takes
// only the lights that reach it: a grid of square cells over the city, the middle column straight ahead of
// the camera over the rail's front. Square cells keep each chunk's box tight for the culling (a sector of a
// ring fills little of its box). A tower belongs wholly to the cell of its foot. The chunks are made row by
// row away from the camera, and meshes of one material draw in the order they were made: the near towers
// come first and hide what stands behind them before it is shaded.
constexpr int kChunkCells = 7;  // along each side
constexpr float kChunkSize = 2.f * L::kCityRadius / static_cast<float>(kChunkCells);
constexpr int kTowerChunks = kChunkCells * kChunkCells;

int TowerChunk(Vec3 centre, Vec3 foot) {
    auto cell = [](float offset) {
        const int k = static_cast<int>(std::floor((offset + L::kCityRadius) / kChunkSize));
        return std::clamp(k, 0, kChunkCells - 1);
    };
    return cell(foot.z - centre.z) * kChunkCells + cell(foot.x - centre.x);
}

std::vector<MeshPtr> BuildTowers(const CityLook& look, Dice& dice, MeshParts& beacons) {
    std::vector<MeshParts> chunks(kTowerChunks);
    const Vec3 centre{L::kMapCenter.x, L::kCityFloor, L::kMapCenter.z};
    const int half = static_cast<int>(std::ceil(L::kCityRadius / kBlock));
    for (int i = -half; i < half; ++i) {
        for (int j = -half; j < half; ++j) {
            Vec3 block = centre + Vec3{(static_cast<float>(i) + 0.5f) * kBlock, 0.f,
                                       (static_cast<float>(j) + 0.5f) * kBlock};
            float d = std::hypot(block.x - centre.x, block.z - centre.z);
            if (d > L::kCityRadius || d < kPlazaRadius) continue;
            bool lampBlock = false;
            for (const LampSpot& lamp : kLamps) {
                if (std::hypot(block.x - centre.x - lamp.offset.x, block.z - centre.z - lamp.offset.z) <
                    kBlock)
                    lampBlock = true;
            }
            if (lampBlock) continue;
            int count = d < 260.f ? dice.Range(1, 4) : dice.Range(1, 3);
            const float interior = kBlock - 2.f * 2.6f;
            for (int k = 0; k < count; ++k) {
                float width = count == 1 ? dice.Range(7.f, 15.f) : dice.Range(5.f, 9.f);
                float room = std::max(0.f, (interior - width) * 0.5f);
                Vec3 foot = block + Vec3{dice.Range(-room, room), 0.f, dice.Range(-room, room)};
                // The highest roof the tower may have, by the part of it nearest the rail's centre.
                float nearest = std::hypot(foot.x - centre.x, foot.z - centre.z) - width;
                float roofLimit = L::kCityRoofLimit;
                if (nearest > L::kCityLowZone) {
                    float t = (nearest - L::kCityLowZone) / (L::kCityRadius - L::kCityLowZone);
                    roofLimit = L::kCityRoofLimit + t * 44.f;
                }
                float roof = dice.Range(std::min(roofLimit - 36.f, -60.f), roofLimit);
                if (d > 260.f && dice.Chance(0.035f)) roof = dice.Range(12.f, 42.f);  // a landmark
                float height = std::max(roof - L::kCityFloor, 12.f);
                Tower tower{foot, width, height};
                MeshParts& parts = chunks[static_cast<size_t>(TowerChunk(centre, foot))];
                if (look.skyline == CityLook::Skyline::Spires && dice.Chance(0.7f)) {
                    AddSpireTower(parts, beacons, tower, dice, look);
                } else {
                    AddBlockTower(parts, beacons, tower, dice, look);
                }
            }
        }
    }
    // The towers the searchlights stand on.
    for (const LampSpot& lamp : kLamps) {
        float height = lamp.offset.y - 0.6f - L::kCityFloor;
        MeshPtr box = MeshFactory::Box({9.f, height, 9.f}, true);
        FacadeUvs(*box, {1.f, 1.f}, RandomFacadeOffset(dice));
        DropFloor(*box);
        const Vec3 foot = centre + Vec3{lamp.offset.x, 0.f, lamp.offset.z};
        chunks[static_cast<size_t>(TowerChunk(centre, foot))].Add(box, foot + Vec3{0.f, height * 0.5f, 0.f});
    }
    // The tower under the centre piece.
    float hub = -34.f - L::kCityFloor;
    MeshPtr core = look.skyline == CityLook::Skyline::Spires ? MeshFactory::Cylinder(10.f, hub, 20)
                                                             : MeshFactory::Box({20.f, hub, 20.f}, true);
    FacadeUvs(*core, look.skyline == CityLook::Skyline::Spires ? Vec2{kTau * 10.f, hub} : Vec2{1.f, 1.f}, {});
    DropFloor(*core);
    MeshParts& parts = chunks[static_cast<size_t>(TowerChunk(centre, centre))];
    parts.Add(core, centre + Vec3{0.f, hub * 0.5f, 0.f});
    // Its mast reaches up to the roof limit, under the centre piece.
    const float mast = L::kCityRoofLimit - L::kCityFloor - hub;
    MeshPtr spine = MeshFactory::Cylinder(2.2f, mast, 12);
    FacadeUvs(*spine, {kTau * 2.2f, mast}, {});
    DropFloor(*spine);
    parts.Add(spine, centre + Vec3{0.f, hub + mast * 0.5f, 0.f});
    std::vector<MeshPtr> meshes;
    for (size_t k = 0; k < chunks.size(); ++k) {
        if (chunks[k].Count() > 0) meshes.push_back(chunks[k].Merge(look.scene + " towers " + std::to_string(k)));
    }
    return meshes;
}

MeshPtr BuildGround(const CityLook& look) {
    // An even number of blocks, so that a street runs under the middle of the arc.
    const int blocks = 2 * static_cast<int>(std::ceil((L::kCityRadius + 80.f) / kBlock));
    // The plane reaches at least 80 units beyond the outermost towers, rounded up to whole blocks
    // so that the texture ends on a street.
    const float size = static_cast<float>(blocks) * kBlock;
    MeshPtr plane = MeshFactory::Plane(size, size, 1);
    // Multiplying by the block count gives one texture repeat per block. With an even count the
    // plane's middle is a street crossing, on the same grid as the towers.
    for (auto& uv : plane->uvs)
        uv = uv * static_cast<float>(blocks);
    plane->SetName(look.scene + " streets");
    plane->MarkChanged();
    return plane;
}

MeshPtr BuildTrack() {
    MeshParts parts;
    const Vec3 centre{L::kMapCenter.x, L::kRailHeight - 0.32f, L::kMapCenter.z};
    // The tube's middle lies 0.32 below the rail and its radius is 0.3, so its top ends 0.02 under
    // the rail's height and does not cover the line.
    parts.Add(MeshFactory::Torus(L::kMapRadius, 0.3f, 240, 8), centre);
    parts.Add(MeshFactory::Torus(L::kMapRadius - 0.9f, 0.16f, 240, 6), centre + Vec3{0.f, -0.25f, 0.f});
    // The pylons end 0.5 below the rail, inside the tube, which reaches from 0.02 to 0.62 below
    // it, so no gap shows at the joint.
    const float top = L::kRailHeight - 0.5f;
    const float height = top - L::kCityFloor;
    MeshPtr pylon = MeshFactory::Cylinder(0.45f, height, 8);
    // 48 steps of 7.5 degrees make the full circle. All of them place one pylon mesh, which the
    // merge copies to each spot.
    for (int k = 0; k < 48; ++k) {
        float a = static_cast<float>(k) * 7.5f * kDegToRad;
        Vec3 at{centre.x + std::cos(a) * L::kMapRadius, L::kCityFloor + height * 0.5f,
                centre.z + std::sin(a) * L::kMapRadius};
        parts.Add(pylon, at);
    }
    return parts.Merge("rail track");
}

MeshPtr BuildCentrePiece(const CityLook& look) {
    // The piece is modelled round its own origin, unlike the towers, so that it can turn about its
    // middle once it is placed.
    MeshParts parts;
    if (look.skyline == CityLook::Skyline::Spires) {
        // A gyroscope: a level ring and a standing one round a bright core.
        parts.Add(MeshFactory::Torus(15.f, 0.7f, 96, 10), {});
        parts.Add(MeshFactory::Torus(11.5f, 0.55f, 80, 10), {}, Quat::Euler(0.f, 0.f, 90.f));
        parts.Add(MeshFactory::Torus(8.f, 0.35f, 64, 8), {}, Quat::Euler(90.f, 0.f, 0.f));
        parts.Add(MeshFactory::UvSphere(2.8f, 20, 12), {});
    } else {
        // A halo: two level rings held by spokes round a bright core.
        parts.Add(MeshFactory::Torus(16.f, 0.75f, 96, 10), {});
        parts.Add(MeshFactory::Torus(10.5f, 0.4f, 72, 8), {0.f, 1.2f, 0.f});
        for (int k = 0; k < 2; ++k) {
            // Two bars 32 units long cross at 45 and 135 degrees. Each passes through the middle
            // and reaches the ring of radius 16 at both ends, which makes four spokes.
            float yaw = 45.f + 90.f * static_cast<float>(k);
            parts.Add(MeshFactory::Box({0.3f, 0.3f, 32.f}), {}, Quat::Euler(0.f, yaw, 0.f));
        }
        parts.Add(MeshFactory::UvSphere(3.2f, 20, 12), {});
    }
    return parts.Merge(look.scene + " centre piece");
}

std::shared_ptr<const CityAssets> Assets(const CityLook& look) {
    // The cache keeps its assets until the program ends and looks them up by scene name alone, so
    // changing a look after its first load has no effect. The map has no lock; calls must not
    // overlap.
    static std::map<std::string, std::shared_ptr<const CityAssets>> cache;
    if (auto it = cache.find(look.scene); it != cache.end()) return it->second;

    auto a = std::make_shared<CityAssets>();
    Dice dice(look.seed);
    // The windows must be drawn before the towers, since both use the same dice; swapping the two
    // would rebuild the whole skyline differently.
    SurfaceTextures facade = MakeFacadeTextures(look, dice);
    MeshParts beaconParts;
    a->towers = BuildTowers(look, dice, beaconParts);
    a->towerMaterial = engine::Material::Create("Lit");
    a->towerMaterial->SetMainColor(look.facade);
    a->towerMaterial->SetTexture("_MainTex", facade.wall);
    a->towerMaterial->SetTexture("_EmissionMap", facade.glow);
    a->towerMaterial->SetColor("_EmissionColor", Color(1.15f, 1.15f, 1.15f, 1.f));
    a->towerMaterial->SetFloat("_Specular", 0.12f);
    a->towerMaterial->SetFloat("_Glow", 0.7f);

    // If no roof is high enough for a beacon, a tiny box stands in, so that the renderer still has
    // a mesh and nothing empty is merged.
    a->beacons = beaconParts.Count() > 0 ? beaconParts.Merge(look.scene + " beacons")
                                         : MeshFactory::Box({0.01f, 0.01f, 0.01f});
    a->beaconMaterial = engine::Material::Create("Unlit");
    // No main colour is set here: the beacons' colour comes from the parts, which were added with
    // look.beacons.
    a->beaconMaterial->SetFloat("_Glow", 1.f);

    SurfaceTextures streets = MakeStreetTextures(look);
    a->ground = BuildGround(look);
    a->groundMaterial = engine::Material::Create("Lit");
    a->groundMaterial->SetMainColor(look.ground);
    a->groundMaterial->SetTexture("_MainTex", streets.wall);
    a->groundMaterial->SetTexture("_EmissionMap", streets.glow);
    a->groundMaterial->SetColor("_EmissionColor", Color::White());
    a->groundMaterial->SetFloat("_Specular", 0.f);
    a->groundMaterial->SetFloat("_Glow", 0.6f);

    a->track = BuildTrack();
    a->trackMaterial = engine::Material::Create("Lit");
    a->trackMaterial->SetMainColor(look.track);
    a->trackMaterial->SetFloat("_Specular", 0.8f);
    a->trackMaterial->SetFloat("_Shininess", 40.f);
    a->trackMaterial->SetColor(
        "_RimColor", Color(look.railIdle.r * 0.35f, look.railIdle.g * 0.35f, look.railIdle.b * 0.35f, 2.5f));

    a->centrePiece = BuildCentrePiece(look);
    a->centreMaterial = engine::Material::Create("Additive");
    a->centreMaterial->SetMainColor(look.centrePiece);
    a->centreMaterial->SetFloat("_Glow", 0.7f);

    // A searchlight's beam: a long cone with its tip at the lamp, opening along the lamp's forward axis.
    const float beamLength = 240.f;
    MeshParts beam;
    // The cone is centred on its own middle, so after turning its tip backwards it moves forward
    // by half its length, 120 units, and the tip lands on the origin. The merge bakes this in, so
    // the beam needs no pose of its own under the lamp.
    beam.Add(MeshFactory::Cone(15.f, beamLength, 20), {0.f, 0.f, beamLength * 0.5f},
             Quat::FromToRotation(Vec3::Up(), -Vec3::Forward()));
    a->beam = beam.Merge("searchlight beam");
    a->beamMaterial = engine::Material::Create("Additive");
    a->beamMaterial->SetMainColor(look.searchlight * 0.2f);
    a->beamMaterial->SetFloat("_DoubleSided", 1.f);
    a->beamMaterial->SetFloat("_Glow", 0.15f);

    a->skyBody = MeshFactory::UvSphere(look.skyBodyRadius, 32, 20);
    a->skyBodyMaterial = engine::Material::Create("Unlit");
    a->skyBodyMaterial->SetMainColor(look.skyBody);
    // The body hangs 760 units away, far beyond the end of the fog in both cities, where fog would
    // hide it completely.
    a->skyBodyMaterial->SetFloat("_NoFog", 1.f);
    a->skyBodyMaterial->SetFloat("_Glow", 0.9f);

    // Stored only when every field is filled, so a later load cannot find a half-built set.
    cache.emplace(look.scene, a);
    return a;
}

// Creates an object that draws one mesh with one material. The pointers are passed by value, so
// the cached assets keep their own share when the copies are moved into the renderer.
GameObject& MeshObject(engine::World& world, std::string name, MeshPtr mesh, MaterialPtr material) {
    GameObject& object = world.CreateObject(std::move(name));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(std::move(material));
    return object;
}

}  // namespace

void ApplyCitySky(engine::World& world, const CityLook& look) {
    auto& settings = world.Get<engine::RenderSettings>();
    settings.SetSkyMaterial(engine::RenderSettings::CreateSkyMaterial(look.skyTop, look.skyHorizon,
                                                                      look.skyBottom, look.starDensity));
    settings.SetAmbientColor(look.ambient);
    settings.SetFogEnabled(true);
    // These are the fog values of the running level; the wider intro distances come from the fog
    // controller.
    settings.SetFogColor(look.fogColor);
    settings.SetFogStart(look.fogStart);
    settings.SetFogEnd(look.fogEnd);
}

CityScenery BuildCityScenery(engine::World& world, const CityLook& look) {
    ApplyCitySky(world, look);
    std::shared_ptr<const CityAssets> a = Assets(look);
    const Vec3 centre{L::kMapCenter.x, L::kCityFloor, L::kMapCenter.z};

    GameObject& moon = world.CreateObject("Moonlight");
    moon.transform().SetRotation(Quat::Euler(look.moonEuler));
    auto& moonLight = moon.AddComponent<engine::Light>();
    moonLight.SetType(engine::Light::Type::Directional);
    moonLight.SetColor(look.moonColor);
    moonLight.SetIntensity(look.moonIntensity);
    // The city's own glow, from below.
    GameObject& glow = world.CreateObject("CityGlow");
    glow.transform().SetRotation(Quat::Euler(-70.f, 20.f, 0.f));
    auto& glowLight = glow.AddComponent<engine::Light>();
    glowLight.SetType(engine::Light::Type::Directional);
    glowLight.SetColor(look.streets);
    glowLight.SetIntensity(0.25f);

    MeshObject(world, "Streets", a->ground, a->groundMaterial).transform().SetPosition(centre);
    GameObject& towers = world.CreateObject("Towers");
    for (size_t k = 0; k < a->towers.size(); ++k) {
        GameObject& chunk = MeshObject(world, "TowerChunk_" + std::to_string(k), a->towers[k], a->towerMaterial);
        chunk.transform().SetParent(&towers.transform(), false);
    }
    MeshObject(world, "RoofBeacons", a->beacons, a->beaconMaterial);
    MeshObject(world, "RailTrack", a->track, a->trackMaterial);
    MeshObject(world, "SkyBody", a->skyBody, a->skyBodyMaterial)
        .transform()
        .SetPosition(L::kCameraRest + look.skyBodyDirection.Normalized() * kSkyBodyDistance);

    CityScenery scenery;
    GameObject& piece = MeshObject(world, "CityCentre", a->centrePiece, a->centreMaterial);
    piece.transform().SetPosition({L::kMapCenter.x, -14.f, L::kMapCenter.z});
    scenery.centrePiece = &piece;

    GameObject& lamps = world.CreateObject("Searchlights");
    Dice dice(look.seed ^ 0x5eedu);
    int index = 0;
    for (const LampSpot& spot : kLamps) {
        // The base faces the middle of the sweep less 50 degrees, so the light's own yaw of 0 to 100 sweeps
        // 50 degrees either side of it.
        GameObject& base = world.CreateObject("SearchlightBase_" + std::to_string(index));
        base.transform().SetParent(&lamps.transform());
        base.transform().SetPosition({centre.x + spot.offset.x, spot.offset.y, centre.z + spot.offset.z});
        base.transform().SetRotation(Quat::Euler(0.f, spot.swingMiddle - 50.f, 0.f));
        GameObject& light = world.CreateObject("Searchlight_" + std::to_string(index));
        light.transform().SetParent(&base.transform(), false);
        light.transform().SetLocalEulerAngles({-dice.Range(48.f, 62.f), dice.Range(0.f, 100.f), 0.f});
        auto& lamp = light.AddComponent<engine::Light>();
        lamp.SetType(engine::Light::Type::Point);
        lamp.SetColor(look.searchlight);
        lamp.SetIntensity(1.4f);
        lamp.SetRange(36.f);
        GameObject& beam = MeshObject(world, "Beam", a->beam, a->beamMaterial);
        beam.transform().SetParent(&light.transform(), false);
        scenery.searchlights.push_back(&light);
        ++index;
    }
    return scenery;
}

}  // namespace content
