/*
 * Checks that a mesh's bounds are a stored value, refreshed on request, and that a JSON template
 * can fill a mesh filter with vertices and be captured from it again.
 */
#include "platform/engine/scene/Mesh.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/World.h"
#include "platform/engine/templates/Template.h"

namespace platform::engine {
namespace {

TEST(MeshTest, BoundsFollowTheVerticesOnlyWhenRecalculated) {
    Mesh mesh;
    mesh.SetVertices({{-1.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 0.0f}, {0.0f, -2.0f, 1.0f}});
    EXPECT_EQ(mesh.GetBounds().Size, (Vector3{}));
    mesh.RecalculateBounds();
    // The corners are (-1, -2, 0) and (3, 2, 1), which puts the centre at (1, 0, 0.5) and makes
    // the size (4, 4, 1).
    EXPECT_EQ(mesh.GetBounds().Center, (Vector3{1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(mesh.GetBounds().Size, (Vector3{4.0f, 4.0f, 1.0f}));
    // Without vertices there is no smallest or largest corner, so the bounds must go back to zero
    // size.
    mesh.SetVertices({});
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Size, (Vector3{}));
}

TEST(MeshTest, ATemplateGivesAFilterItsVertices) {
    World world;
    const Template quad(nlohmann::ordered_json::parse(
        R"({"Name": "Quad", "Components": [{"Type": "MeshFilter", "Vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0]]}]})"));
    GameObject& object = quad.Instantiate(world, nullptr);
    auto* filter = object.GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->SharedMesh, nullptr);
    EXPECT_EQ(filter->SharedMesh->Vertices().size(), 3u);
    EXPECT_EQ(filter->SharedMesh->Vertices()[2], (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Template::Capture(object)["Components"][0]["Vertices"].size(), 3u);
}

}  // namespace
}  // namespace platform::engine
