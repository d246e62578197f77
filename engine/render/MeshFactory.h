#pragma once
// Procedural meshes, centred on the origin unless said otherwise, with normals, uvs and white vertex colours.
// Round shapes are smooth; call Mesh::MakeFlat() for a faceted look (rocks come faceted already).
// Static scenery made of many parts becomes one mesh with Merge, so a city of hundreds of towers draws in one
// call.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
public:
    // A box of the given size. With uvsInUnits the uvs of every face run in world units (one texture repeat
    // per unit, for tiled facades), else from 0 to 1 per face.
    static MeshPtr Box(Vec3 size = Vec3::One(), bool uvsInUnits = false);
    // A sphere of latitude rings and longitude segments.
    static MeshPtr UvSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A sphere made by splitting the faces of an icosahedron `subdivisions` times (0: the icosahedron).
    static MeshPtr Icosphere(float radius = 0.5f, int subdivisions = 2);
    // A lumpy, faceted rock: an icosphere whose vertices move in and out by up to `roughness` × radius,
    // following a smooth noise of the given seed. The same seed gives the same rock.
    static MeshPtr Rock(float radius = 0.5f, uint32_t seed = 1, int subdivisions = 2, float roughness = 0.3f);
    // An upright cylinder (along y) of the given height, with flat caps unless `capped` is false.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24, bool capped = true);
    // An upright cone: base circle at −height/2, tip at +height/2, with a flat base.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
    // A ring lying in the xz plane around the y axis: `majorRadius` to the centre of the tube of
    // `minorRadius`.
    static MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.1f, int majorSegments = 48,
                         int minorSegments = 12);
    // A quad in the xy plane facing −z (towards a camera looking along +z).
    static MeshPtr Quad(float width = 1.f, float height = 1.f);
    // A flat grid in the xz plane facing +y, split into `subdivisions` × `subdivisions` cells.
    static MeshPtr Plane(float width = 10.f, float depth = 10.f, int subdivisions = 1);

    // One part of a merged mesh: a mesh placed by a transform, its vertex colours multiplied by a colour.
    struct Part {
        const Mesh* mesh = nullptr;
        Mat4 transform;
        Color color = Color::White();
    };
    // Every part's vertices moved into one mesh (normals turned with them, mirrored parts rewound). Parts
    // without a mesh are skipped.
    static MeshPtr Merge(const std::vector<Part>& parts);
};

// The same as MeshFactory::Merge.
MeshPtr MergeMeshes(const std::vector<MeshFactory::Part>& parts);

}  // namespace engine
