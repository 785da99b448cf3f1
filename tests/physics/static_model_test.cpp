/*
 * Tests loading a static .x model into a MaterialSet. The load flattens the model's frames into
 * one tangent-space mesh, computes bounds, resolves textures and lightmaps, orders subsets by
 * material, and builds a collision model from either the mesh's triangles or a .col companion
 * file. StaticModelTest adds loading by name and a lookup that reads one vertex out of the
 * tangent-space layout. ModelListTest covers loading the same name twice, failed loads, a list
 * with no room left, and the clearing of names when a level is reset.
 */
#include <cmath>
#include <cstring>

#include "StaticWorldFixture.h"
#include "gfx/D3DConstants.h"

namespace {

class StaticModelTest : public StaticWorldFixture {
protected:
    MaterialSet* loadModel(const std::string& name) {
        const int index = engine->models->load(*engine, name);
        // load returns -1 on failure, and this helper turns that into nullptr.
        return index < 0 ? nullptr : engine->models->model(index);
    }

    // Position, normal, first texture coordinates and tangent of the vertex at `position`.
    struct Vertex {
        math::Vec3 position, normal, tangent;
        math::Vec2 uv;
    };
    // A linear search by exact float equality, which holds because positions come back exactly as
    // written plus whole-number translations; the first match wins.
    static std::optional<Vertex> vertexAt(const gfx::Mesh& mesh, math::Vec3 position) {
        const gfx::MeshGeometry& g = mesh.geometry();
        for (std::size_t v = 0; v < g.vertexCount(); ++v) {
            float f[11];
            // Reads the first 11 floats of each vertex: position 0 to 2, normal 3 to 5, uv 6 to 7,
            // tangent 8 to 10.
            std::memcpy(f, g.vertices.data() + v * g.stride, sizeof f);
            if (math::Vec3{f[0], f[1], f[2]} == position) {
                // Vertex lists tangent before uv, so the tangent floats come before the uv floats
                // in this initializer.
                return Vertex{{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[8], f[9], f[10]}, {f[6], f[7]}};
            }
        }
        return std::nullopt;
    }
};

// The frames' translations are applied, everything else comes back as written, and the mesh is in
// the tangent-space layout with normals that agree with the file's.
TEST_F(StaticModelTest, FramesAreFlattenedIntoOneTangentSpaceMesh) {
    writeModel("quad.x", quadModel());
    const MaterialSet* model = loadModel("quad.x");
    ASSERT_NE(model, nullptr);

    const gfx::Mesh& mesh = *model->mesh();
    EXPECT_EQ(mesh.stride(), gfx::kTangentSpaceStride);
    EXPECT_EQ(mesh.maxFaces(), 2);
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.indexBuffer().format(), gfx::D3DFMT_INDEX16);
    const struct {
        math::Vec3 position;
        math::Vec2 uv;
    } expected[] = {{{10, 5, 0}, {0, 1}}, {{10, 7, 0}, {0, 0}}, {{13, 7, 0}, {1, 0}}, {{13, 5, 0}, {1, 0.25f}}};
    for (const auto& e : expected) {
        const std::optional<Vertex> v = vertexAt(mesh, e.position);
        ASSERT_TRUE(v) << e.position.x << "," << e.position.y;
        EXPECT_EQ(v->uv, e.uv);
        EXPECT_NEAR(v->normal.z, -1.0f, 1e-5f);
        EXPECT_NEAR(math::length(v->tangent), 1.0f, 1e-5f);
        EXPECT_NEAR(math::dot(v->tangent, v->normal), 0.0f, 1e-5f);
    }

    const BoundsRecord& bounds = model->bounds();
    EXPECT_EQ(bounds.localMin, (math::Vec3{10, 5, 0}));
    EXPECT_EQ(bounds.localMax, (math::Vec3{13, 7, 0}));
    EXPECT_EQ(bounds.localCentre, (math::Vec3{11.5f, 6, 0}));
    // The radius runs from the centre to a corner: half extents 1.5, 1 and 0 give sqrt(3.25),
    // about 1.80.
    EXPECT_NEAR(bounds.radius, std::sqrt(1.5f * 1.5f + 1.0f), 1e-5f);
    // In the bounds' corner order, corner 1 is the minimum and corner 6 the maximum.
    EXPECT_EQ(bounds.localCorners[1], (math::Vec3{10, 5, 0}));
    EXPECT_EQ(bounds.localCorners[6], (math::Vec3{13, 7, 0}));
    EXPECT_EQ(model->largestCoordinate(), 13.0f);

    ASSERT_EQ(model->materialCount(), 1);
    EXPECT_EQ(model->materials()[0].texture, engine->hashManager->textures.lookup("stone.png"));
    EXPECT_EQ(model->materials()[0].textureCopy, model->materials()[0].texture);
    EXPECT_TRUE(model->isProgressive());
}

// Without a companion file the model collides with its own triangles, wherever it is placed.
TEST_F(StaticModelTest, SphereAgainstTheModelsOwnTriangles) {
    writeModel("quad.x", quadModel());
    MaterialSet* model = loadModel("quad.x");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->collisionModel().triangleCount(), 2);

    // The worked distances, with the quad at z 0 and its right edge at x 13: a centre at z -0.5 is
    // 0.5 from the face, so radius 0.6 reaches it and 0.4 falls short. A centre at x 14 is 1.0
    // from the edge. The point (14, 8) is sqrt 2, about 1.414, from the corner (13, 7), beyond
    // radius 1.4.
    const struct {
        const char* name;
        math::Vec3 shift;  // the model's placement
        math::Vec3 centre;
        float radius;
        bool hit;
    } cases[] = {
        {"in front, reaching the face", {}, {11, 6, -0.5f}, 0.6f, true},
        {"in front, short of the face", {}, {11, 6, -0.5f}, 0.4f, false},
        {"beside the right edge, reaching it", {}, {14, 6, 0}, 1.0f, true},
        {"beside the right edge, short of it", {}, {14, 6, 0}, 0.9f, false},
        {"past the corner", {}, {14, 8, 0}, 1.4f, false},
        {"placed model, sphere on it", {0, 0, 100}, {11, 6, 100}, 0.1f, true},
        {"placed model, sphere where it was", {0, 0, 100}, {11, 6, 0}, 0.1f, false},
    };
    for (const auto& c : cases) {
        // The transform persists on the model, so every case sets it, including the unshifted
        // ones.
        model->setTransform(math::matrixTranslation(c.shift));
        EXPECT_EQ(model->sphereCollision(c.centre, c.radius), c.hit) << c.name;
    }
}

// The companion's triangles replace the mesh's: the quad itself is then not solid.
TEST_F(StaticModelTest, CollisionCompanionReplacesTheMesh) {
    writeModel("quad.x", quadModel());
    // The first nine numbers make one triangle at z 50; the seven left over make no whole triangle
    // and are dropped, leaving one triangle.
    writeModel("quad.col", "0 0 50  1 0 50  0 1 50\n  5 5 5 6 6 6 7");  // a trailing partial triangle
    MaterialSet* model = loadModel("quad.x");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->collisionModel().triangleCount(), 1);
    // A centre 0.5 above the plane z 50 at (0.2, 0.2), inside the triangle, is reached by radius
    // 0.6.
    EXPECT_TRUE(model->sphereCollision({0.2f, 0.2f, 50.5f}, 0.6f));
    EXPECT_FALSE(model->sphereCollision({11, 6, 0}, 0.5f));
}

TEST_F(StaticModelTest, EmptyCompanionMakesAModelNothingHits) {
    writeModel("quad.x", quadModel());
    writeModel("quad.col", "");
    MaterialSet* model = loadModel("quad.x");
    ASSERT_NE(model, nullptr);
    // An empty companion gives no triangles rather than falling back to the mesh, so even a radius
    // 5 sphere on the quad misses.
    EXPECT_FALSE(model->sphereCollision({11, 6, 0}, 5.0f));
}

// The flag follows the last material with a texture, whatever the earlier ones found.
TEST_F(StaticModelTest, LightmapFlagFollowsTheLastTexturedMaterial) {
    writeColour("a.png", 0xFF0000);
    writeColour("b.png", 0x00FF00);
    writeColour("a_lightmap.bmp", 0x808080);
    // Only a.png has a lightmap file. lit_last ends with a, so its flag is set; unlit_last ends
    // with b, whose lightmap is missing, so its flag is clear even though its first material found
    // a lightmap.
    writeModel("lit_last.x", twoMaterialModel("b.png", "a.png"));
    writeModel("unlit_last.x", twoMaterialModel("a.png", "b.png"));

    const MaterialSet* litLast = loadModel("lit_last.x");
    const MaterialSet* unlitLast = loadModel("unlit_last.x");
    ASSERT_TRUE(litLast && unlitLast);
    EXPECT_TRUE(litLast->hasLightmaps());
    EXPECT_FALSE(unlitLast->hasLightmaps());
    EXPECT_EQ(unlitLast->materials()[0].lightmap, engine->hashManager->textures.lookup("a_lightmap.bmp"));
    // A material whose lightmap failed to load holds -1.
    EXPECT_EQ(unlitLast->materials()[1].lightmap, -1);
    EXPECT_TRUE(loggedPair("Could Not Load Texture:", "b_lightmap.bmp"));
}

// Each material's faces form the subset drawn under its index.
TEST_F(StaticModelTest, SubsetsFollowTheMaterialList) {
    writeColour("a.png", 0xFF0000);
    writeColour("b.png", 0x00FF00);
    writeModel("pair.x", twoMaterialModel("a.png", "b.png"));
    const MaterialSet* model = loadModel("pair.x");
    ASSERT_NE(model, nullptr);
    const auto& table = model->mesh()->attributeTable();
    ASSERT_EQ(table.size(), 2u);
    const gfx::MeshGeometry& g = model->mesh()->geometry();
    // The file gives the first triangle (x 0..1) material 1 and the second (x 2..3) material 0.
    EXPECT_EQ(table[0].attributeId, 0u);
    // Subsets are ordered by attribute id, so table[0] holds the material 0 face, which the file
    // lists second.
    EXPECT_GE(g.position(g.indices[table[0].faceStart * 3]).x, 2.0f);
    EXPECT_EQ(table[1].attributeId, 1u);
    EXPECT_LE(g.position(g.indices[table[1].faceStart * 3]).x, 1.0f);
}

TEST(ModelPathsTest, CompanionAndLightmapNames) {
    EXPECT_EQ(collisionCompanionPath("/game/models/rock.x"), "/game/models/rock.col");
    // The extension is replaced whatever its case.
    EXPECT_EQ(collisionCompanionPath("/game/models/rock.X"), "/game/models/rock.col");
    EXPECT_EQ(lightmapName("stone.png"), "stone_lightmap.bmp");
    EXPECT_EQ(lightmapName("walls/stone.tga"), "walls/stone_lightmap.bmp");
    EXPECT_EQ(lightmapName("stone"), "stone_lightmap.bmp");
    // Only an extension after the last slash is replaced, so the dot in "old.d" stays.
    EXPECT_EQ(lightmapName("old.d/stone"), "old.d/stone_lightmap.bmp");
}

class ModelListTest : public StaticModelTest {};

TEST_F(ModelListTest, ANameLoadedTwiceFillsOneSlot) {
    writeModel("quad.x", quadModel());
    EXPECT_EQ(engine->models->load(*engine, "quad.x"), 0);
    EXPECT_EQ(engine->models->load(*engine, "quad.x"), 0);
    EXPECT_EQ(engine->models->count(), 1);
    const auto& media = engine->mediaLog.lines();
    // The media log names the file once: the second load reuses slot 0 without reading the file
    // again.
    EXPECT_EQ(std::count_if(media.begin(), media.end(), [](const std::string& l) { return l.ends_with("/quad.x"); }), 1);
}

TEST_F(ModelListTest, FailuresAndAFullList) {
    writeModel("quad.x", quadModel());
    writeModel("broken.x", "xof 0303txt 0032\nMesh {");
    EXPECT_EQ(engine->models->load(*engine, "missing.x"), -1);
    EXPECT_TRUE(loggedPair("Could Not Load Model:", "missing.x"));
    EXPECT_EQ(engine->models->load(*engine, "broken.x"), -1);
    EXPECT_TRUE(loggedPair("Could Not Load Model:", "broken.x"));
    EXPECT_EQ(engine->models->count(), 0);

    // A list constructed with 1 takes quad.x and then refuses other.x.
    engine->models = std::make_unique<ModelList>(1);
    ASSERT_EQ(engine->models->load(*engine, "quad.x"), 0);
    writeModel("other.x", quadModel());
    const std::size_t lines = engine->messageLog.lines().size();
    EXPECT_EQ(engine->models->load(*engine, "other.x"), -1);
    // A refusal for lack of room writes nothing to the message log, unlike a missing or broken
    // file.
    EXPECT_EQ(engine->messageLog.lines().size(), lines) << "a full list says nothing";
}

// After the level is unloaded the table is empty, so the name loads into a fresh list.
TEST_F(ModelListTest, UnloadingClearsTheNames) {
    writeModel("quad.x", quadModel());
    ASSERT_EQ(engine->models->load(*engine, "quad.x"), 0);
    // Resetting the level drops the list and empties the model name table.
    engine->resetLevel();
    EXPECT_EQ(engine->models, nullptr);
    EXPECT_EQ(engine->hashManager->models.lookup("quad.x"), -1);
    // createLevelObjects builds a new, empty list, so quad.x loads into slot 0 again.
    engine->createLevelObjects();
    EXPECT_EQ(engine->models->load(*engine, "quad.x"), 0);
}

}  // namespace
