/*
 * Holds scene records and writes them as a tagged sequence. texture hands out handles, adding a
 * texture record only when no match exists. WriteScene writes all textures first, then props,
 * lights, sprites and faces, each prefixed by its tag letter, and ends with the sky.
 */
#include "SceneFile.h"

#include "common/SeqWriter.h"

namespace tv::levels {

// Handles are 1-based list positions found by linear search: the first texture gives 1, and asking
// again for the same file gives 1 again. The colour is compared only for keyed textures, so an
// unkeyed file matches whatever colour it was stored with.
int SceneFile::texture(const std::string& file, bool keyed, std::int32_t colour) {
    for (size_t i = 0; i < textures.size(); ++i) {
        const TextureRecord& t = textures[i];
        if (t.file == file && t.keyed == keyed && (!keyed || t.colour == colour)) return static_cast<int>(i + 1);
    }
    textures.push_back({file, keyed, colour});
    return static_cast<int>(textures.size());
}

namespace {

void WriteProp(const PropRecord& p, SeqWriter& out) {
    if (p.scaled) {
        // A scaled prop writes a shorter "TE" record with no visibility, kind, ghost, rotation or
        // animation fields; those members are not written for it.
        out.writeString("TE");
        out.writeString(p.model);
        out.writeInteger(static_cast<Integer>(p.texture));
        out.writeInteger(1);  // texture tiling across
        out.writeInteger(1);  // and down
        out.writeSingle(p.x);
        out.writeSingle(p.y);
        out.writeSingle(p.z);
        out.writeSingle(p.scale);
        return;
    }
    out.writeString("A");
    out.writeString(p.model);
    out.writeBool(p.visible);
    out.writeInteger(static_cast<Integer>(p.kind));
    out.writeBool(p.ghost);
    out.writeSingle(p.x);
    out.writeSingle(p.y);
    out.writeSingle(p.z);
    // An empty String sits between the position and the two rotation values.
    out.writeString("");
    out.writeSingle(p.rx);
    out.writeSingle(p.ry);
    out.writeInteger(static_cast<Integer>(p.texture));
    out.writeBool(p.animated);
    out.writeInteger(static_cast<Integer>(p.firstFrame));
    out.writeInteger(static_cast<Integer>(p.frameEnd));
}

}  // namespace

void WriteScene(const SceneFile& scene, SeqWriter& out) {
    for (const TextureRecord& t : scene.textures) {
        out.writeString("T");
        out.writeString(t.file);
        out.writeBool(t.keyed);
        out.writeLong(t.colour);
    }
    for (const PropRecord& p : scene.props) WriteProp(p, out);
    for (const LightRecord& l : scene.lights) {
        // The set-up calls AddLight(1, a5, a6, a7, a1, a2, a4, a3): range, red, blue, green.
        out.writeString("L");
        for (float v : {l.range, l.red, l.blue, l.green, l.x, l.y, l.z}) out.writeSingle(v);
    }
    for (const SpriteRecord& s : scene.sprites) {
        out.writeString("B");
        out.writeInteger(static_cast<Integer>(s.texture));
        out.writeBool(s.glow);
        // Height is written before width.
        for (float v : {s.height, s.width, s.x, s.y, s.z}) out.writeSingle(v);
    }
    for (const FaceRecord& f : scene.faces) {
        out.writeString("F");
        out.writeBool(f.twoSided);
        out.writeBool(f.passable);
        out.writeBool(f.fullBright);
        // tileDown is written before tileAcross.
        out.writeSingle(f.tileDown);
        out.writeSingle(f.tileAcross);
        out.writeInteger(static_cast<Integer>(f.texture));
        for (float v : f.corners) out.writeSingle(v);
    }
    out.writeString("S");
    out.writeString(scene.sky.picture);
    // A false Bool sits between the sky picture and its colour.
    out.writeBool(false);
    out.writeSingle(scene.sky.red);
    out.writeSingle(scene.sky.green);
    out.writeSingle(scene.sky.blue);
    out.writeSingle(scene.sky.distance);
}

}  // namespace tv::levels
