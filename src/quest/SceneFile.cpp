/*
 * Reads a scene file as a stream of tagged records. Each tag goes to a reader that takes that
 * record's fixed list of values, and the result is appended to SceneData in file order, so
 * positions match the engine's handle numbering. A RecordBudget per kind counts records as their
 * tags arrive and stops the read when a kind goes over its limit. Each reader takes every value in
 * a fixed order, unused ones included, so the next line read is the next tag.
 */
#include "quest/SceneFile.h"

#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

SceneTexture ReadTexture(SeqReader& in) {
    SceneTexture t;
    t.file = ReadFileName(in, "the texture file");
    t.keyed = in.readBool("whether the texture has a colour key");
    // This is read whether or not keyed is set, so every "T" record holds all three values.
    t.colour = in.readLong("the colour key");
    return t;
}

SceneActor ReadActor(SeqReader& in) {
    SceneActor a;
    a.model = ReadFileName(in, "the actor's model");
    a.visible = in.readBool("whether the actor is visible");
    a.kind = in.readInteger("the actor's kind");
    a.ghost = in.readBool("whether the actor is a ghost");
    a.x = in.readSingle("the actor's x");
    a.y = in.readSingle("the actor's y");
    a.z = in.readSingle("the actor's z");
    // This value is read and dropped: the file keeps a value between z and the rotation, and
    // reading it keeps the later values in step.
    in.readString("an unused actor value");
    a.rx = in.readSingle("the actor's rotation x");
    a.ry = in.readSingle("the actor's rotation y");
    a.texture = in.readInteger("the actor's texture");
    a.animated = in.readBool("whether the actor is animated");
    a.firstFrame = in.readInteger("the actor's first frame");
    a.frameEnd = in.readInteger("the actor's frame end");
    return a;
}

SceneMesh ReadMesh(SeqReader& in) {
    SceneMesh m;
    m.model = ReadFileName(in, "the mesh's model");
    m.texture = in.readInteger("the mesh's texture");
    m.tileA = in.readInteger("the mesh's first tiling");
    m.tileB = in.readInteger("the mesh's second tiling");
    m.x = in.readSingle("the mesh's x");
    m.y = in.readSingle("the mesh's y");
    m.z = in.readSingle("the mesh's z");
    m.w = in.readSingle("the mesh's scale");
    return m;
}

SceneLight ReadLight(SeqReader& in) {
    SceneLight l;
    // Seven values are read in order; their names count from 1, so the third is "light value 3".
    for (std::size_t i = 0; i < l.a.size(); ++i) l.a[i] = in.readSingle("light value " + std::to_string(i + 1));
    return l;
}

SceneSprite ReadSprite(SeqReader& in) {
    SceneSprite s;
    s.texture = in.readInteger("the sprite's texture");
    s.flag = in.readBool("the sprite's flag");
    s.s1 = in.readSingle("the sprite's first size");
    s.s2 = in.readSingle("the sprite's second size");
    s.x = in.readSingle("the sprite's x");
    s.y = in.readSingle("the sprite's y");
    s.z = in.readSingle("the sprite's z");
    return s;
}

SceneFace ReadFace(SeqReader& in) {
    SceneFace f;
    f.flag1 = in.readBool("the face's flag 1");
    f.flag2 = in.readBool("the face's flag 2");
    f.flag3 = in.readBool("the face's flag 3");
    f.tileA = in.readSingle("the face's first tiling");
    f.tileB = in.readSingle("the face's second tiling");
    f.texture = in.readInteger("the face's texture");
    for (std::size_t i = 0; i < f.corners.size(); ++i)
        f.corners[i] = in.readSingle("face coordinate " + std::to_string(i + 1));
    return f;
}

SceneMap ReadMap(SeqReader& in) {
    SceneMap m;
    m.folder = ReadFileName(in, "the map's folder");
    m.file = ReadFileName(in, "the map's file");
    // These two flags are unused but still read, so the next line read is the following tag.
    in.readBool("an unused map flag");
    in.readBool("an unused map flag");
    return m;
}

SceneSky ReadSky(SeqReader& in) {
    SceneSky s;
    s.picture = ReadFileName(in, "the background picture");
    in.readBool("an unused background flag");
    s.c1 = in.readSingle("the background's first colour part");
    s.c2 = in.readSingle("the background's second colour part");
    s.c3 = in.readSingle("the background's third colour part");
    s.distance = in.readSingle("the view range");
    return s;
}

// Counts the records of one kind and refuses, at the record's tag, one past the limit.
class RecordBudget {
public:
    RecordBudget(int limit, const char* what) : limit_(limit), what_(what) {}
    void take(SeqReader& in) {
        // The count goes up before the comparison. With a limit of 3, the first three tags pass
        // and the fourth fails; a limit of 0 refuses the first.
        if (++count_ > limit_) in.fail("a scene may hold at most " + std::to_string(limit_) + " " + what_);
    }

private:
    int limit_;
    const char* what_;
    int count_ = 0;
};

}  // namespace

SceneData ReadSceneFile(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSceneFileBytes);
    return ReadScene(in);
}

SceneData ReadScene(SeqReader& in) {
    SceneData scene;
    RecordBudget textures(limits::kSceneTextures, "textures");
    RecordBudget actors(limits::kSceneActors, "actors and meshes");
    RecordBudget lights(limits::kSceneLights, "lights");
    RecordBudget sprites(limits::kSceneSprites, "sprites");
    RecordBudget faces(limits::kSceneFaces, "faces");
    RecordBudget maps(limits::kSceneTextures, "maps");
    // The budget is taken before the record is read, so an over-limit record fails at its tag line
    // rather than after reading its values.
    auto add = [&](RecordBudget& budget, auto read) {
        budget.take(in);
        scene.records.emplace_back(read(in));
    };
    // The end is tested only between records, so a file that ends inside a record throws from that
    // record's reader. A line that matches no tag is passed over one line at a time.
    while (!in.atEnd()) {
        std::string tag = in.readString("a record tag");
        if (tag == "T") add(textures, ReadTexture);
        else if (tag == "A") add(actors, ReadActor);
        else if (tag == "TE") add(actors, ReadMesh);
        else if (tag == "L") add(lights, ReadLight);
        else if (tag == "B") add(sprites, ReadSprite);
        else if (tag == "F") add(faces, ReadFace);
        else if (tag == "bsp") add(maps, ReadMap);
        else if (tag == "S") scene.records.emplace_back(ReadSky(in));
        // Anything else is a line between records (a comment, a blank value): skipped.
    }
    return scene;
}

}  // namespace tv
