/*
 * Turns a scene's records into engine objects. BuildScene visits each record variant in order with
 * one SceneRecordBuilder, whose overload for that record kind makes a texture, actor, mesh, light,
 * sprite, face, map or sky, joining file names to the model folder through file().
 * ApplyRenderSettings sets the engine's rendering from the options, and SkinFileFor derives a
 * bitmap name from a model name.
 */
#include "level/SceneBuilder.h"

#include <algorithm>
#include <variant>

#include "common/Paths.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

// Holds the engine and the folder by reference, so it must not outlive the folder string handed to
// BuildScene.
class SceneRecordBuilder {
public:
    SceneRecordBuilder(Engine3D& engine, const std::string& modelFolder) : engine_(engine), folder_(modelFolder) {}

    void operator()(const SceneTexture& t) {
        int texture = engine_.LoadTexture(file(t.file));
        if (t.keyed) engine_.TextureSetColourKey(texture, t.colour);
    }

    // Ghost, visibility, render flags and rotation (with z rotation 0) are set for every actor
    // kind; animation and texture come only after the kind check.
    void operator()(const SceneActor& a) {
        int actor = engine_.AddActor(a.kind, file(a.model), a.x, a.y, a.z);
        engine_.ActorSetGhost(actor, a.ghost);
        engine_.ActorSetVisible(actor, a.visible);
        engine_.ActorSetRenderFlags(actor, false, false);
        engine_.ActorSetRotation(actor, a.rx, a.ry, 0);
        if (a.kind != 2) return;  // still meshes are never skinned or animated
        engine_.ActorPrepareAnimation(actor);
        engine_.ActorSetMode(actor, 1);
        // Plays firstFrame through frameEnd - 1, so frameEnd is one past the last frame: 0 and 40
        // play frames 0 to 39.
        if (a.animated) engine_.ActorPlayAnimation(actor, a.firstFrame, a.frameEnd - 1, true);
        engine_.ActorSetTexture(actor, a.texture);
    }

    void operator()(const SceneMesh& m) {
        // Meshes are added as kind 3 with the extra w argument, then given the same position a
        // second time.
        int actor = engine_.AddActor(3, file(m.model), m.x, m.y, m.z, m.w);
        engine_.ActorSetPosition(actor, m.x, m.y, m.z);
        engine_.ActorSetTexture(actor, m.texture);
        engine_.ActorSetTextureTiling(actor, m.tileA, m.tileB);
    }

    void operator()(const SceneLight& l) {
        const auto& a = l.a;  // a1..a7 are a[0]..a[6]
        // The engine takes the record's values reordered: a[4], a[5], a[6] first, then a[0], a[1],
        // and a[3] before a[2].
        engine_.AddLight(1, a[4], a[5], a[6], a[0], a[1], a[3], a[2], true);
    }

    // The record's s2 is passed before s1.
    void operator()(const SceneSprite& s) { engine_.AddSprite(s.texture, s.x, s.y, s.z, s.s2, s.s1, s.flag); }

    void operator()(const SceneFace& f) {
        FaceUV uv{};
        // Corner 1 fills uv[0] and uv[1], corner 2 uv[2] and uv[3], corner 3 uv[4] and uv[5];
        // tileB is passed before tileA.
        for (int corner = 1; corner <= 3; ++corner)
            engine_.FaceTexCoord(corner, f.tileB, f.tileA, uv[2 * (corner - 1)], uv[2 * (corner - 1) + 1]);
        FaceCorners corners{};
        // FaceCorners must have at least as many slots as the record has corners.
        std::copy(f.corners.begin(), f.corners.end(), corners.begin());
        int face = engine_.AddFace(corners, 0, 0, uv, f.texture);
        engine_.FaceSetFlag1(face, f.flag1);
        engine_.FaceSetFlag2(face, f.flag2);
        engine_.FaceSetFlag3(face, f.flag3);
    }

    void operator()(const SceneMap& m) {
        // The folder gets a trailing slash and is passed both alone and joined with the map's file
        // name.
        std::string mapFolder = file(m.folder) + "/";
        engine_.LoadMap(mapFolder, JoinPath(mapFolder, m.file), true, true);
    }

    void operator()(const SceneSky& s) {
        // With no picture named, the picture call is skipped; range and colour are still set.
        if (!s.picture.empty()) engine_.SetBackgroundPicture(file(s.picture));
        engine_.SetViewRange(s.distance, 90);
        engine_.SetBackgroundColour(s.c1, s.c2, s.c3, 0);
    }

private:
    // Every file a record names is relative to the model folder.
    std::string file(const std::string& name) const { return JoinPath(folder_, name); }

    Engine3D& engine_;
    const std::string& folder_;
};

}  // namespace

void BuildScene(Engine3D& engine, const SceneData& scene, const std::string& modelFolder) {
    SceneRecordBuilder build(engine, modelFolder);
    for (const SceneRecord& record : scene.records) std::visit(build, record);
}

void ApplyRenderSettings(Engine3D& engine, const Options& o) {
    engine.SetShading(1);
    engine.SetMultitexturing(o[OPT_MULTITEXTURING]);
    engine.SetFilterB(3);
    engine.SetFilterA(3);
    engine.ApplyBackculling1(o[OPT_BACKCULLING]);
    engine.ApplyBackculling2(o[OPT_BACKCULLING]);
    engine.ApplyHiddenOption1(o[OPT_RENDER_HIDDEN]);
    engine.ApplyHiddenOption2(o[OPT_RENDER_HIDDEN]);
}

std::string SkinFileFor(const std::string& model) {
    // Four characters are dropped whatever they are: "ogre.md2" gives "ogre.bmp", and a name
    // shorter than four, such as "abc", gives ".bmp".
    const std::size_t keep = model.size() >= 4 ? model.size() - 4 : 0;
    return model.substr(0, keep) + ".bmp";
}

}  // namespace tv
