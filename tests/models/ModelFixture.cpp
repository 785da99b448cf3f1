/*
 * Builds model content in memory for tests: boxes appended to a mesh, weighed wholly on one bone,
 * and a two-bone figure with one animation set.
 */
#include "ModelFixture.h"

void appendBox(content::XMesh& mesh, content::XVector centre, float half, int bone) {
    // New vertices are numbered after the ones already there, so faces and skin entries add
    // `first` and several boxes can share one mesh.
    const int first = static_cast<int>(mesh.positions.size());
    for (int corner = 0; corner < 8; ++corner) {
        mesh.positions.push_back({centre[0] + ((corner & 4) ? half : -half), centre[1] + ((corner & 2) ? half : -half),
                                  centre[2] + ((corner & 1) ? half : -half)});
        mesh.uvs.push_back({(corner & 4) ? 1.0f : 0.0f, (corner & 2) ? 1.0f : 0.0f});
        // Weights are added only when the mesh already has a skin entry for `bone`; otherwise the
        // box stays unweighted.
        if (static_cast<int>(mesh.skin.size()) > bone) {
            mesh.skin[static_cast<std::size_t>(bone)].vertices.push_back(first + corner);
            mesh.skin[static_cast<std::size_t>(bone)].weights.push_back(1.0f);
        }
    }
    // Corner index bits: 4 = +x, 2 = +y, 1 = +z. Each quad is listed clockwise seen from outside.
    static constexpr int quads[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}, {2, 3, 7, 6}, {0, 4, 5, 1}};
    for (const auto& q : quads) {
        mesh.faces.push_back({first + q[0], first + q[1], first + q[2]});
        // Each quad splits into two triangles sharing its first and third corners, both keeping
        // the quad's winding.
        mesh.faces.push_back({first + q[0], first + q[2], first + q[3]});
    }
}

content::XFile twoBoneFigure() {
    content::XMesh mesh;
    mesh.name = "Body";
    // Each skin offset is the opposite of its bone frame's translation set below, -10 against +10
    // and back.
    mesh.skin = {{"Left", {}, {}, content::xTranslation(10.0f, 0.0f, 0.0f)},
                 {"Right", {}, {}, content::xTranslation(-10.0f, 0.0f, 0.0f)}};
    appendBox(mesh, {-10.0f, 0.0f, 0.0f}, 1.0f, 0);
    appendBox(mesh, {10.0f, 0.0f, 0.0f}, 1.0f, 1);

    content::XFrame root{"Root", content::xIdentity(), mesh, {}};
    root.children.push_back({"Left", content::xTranslation(-10.0f, 0.0f, 0.0f), std::nullopt, {}});
    root.children.push_back({"Right", content::xTranslation(10.0f, 0.0f, 0.0f), std::nullopt, {}});

    // The one track moves "Right" between two position keys: x = 10 at tick 0 and x = 20 at tick
    // 4800.
    content::XAnimation moveRight{"Right", {}, {}, {{0, {10.0f, 0.0f, 0.0f}}, {4800, {20.0f, 0.0f, 0.0f}}}};
    return {std::nullopt, {root}, {{"sway", {moveRight}}}};
}
