/*
 * Checks a scene file read with the game's reader and returns how many handles of each kind it
 * makes. SceneCheck walks the records in file order, placing each one by the tag ordinals
 * SceneRecordPlaces finds, and checks the files each record names. Texture handles are judged both
 * against the total of "T" records and against how many have been loaded so far, since the set-up
 * builds records in order. A scene that cannot be read counts as making nothing.
 */
#include "QuestSceneCheck.h"

#include <algorithm>
#include <variant>

#include "QuestCheckContext.h"
#include "QuestFilePlaces.h"
#include "QuestValueLines.h"
#include "common/DataError.h"
#include "quest/SceneFile.h"

namespace tv::check {

namespace {

bool IsTexture(const SceneRecord& r) { return std::holds_alternative<SceneTexture>(r); }

SceneCounts CountHandles(const SceneData& scene) {
    SceneCounts n;
    for (const SceneRecord& r : scene.records) {
        // Actor and mesh records share one numbering, so each takes the next actor handle.
        if (std::holds_alternative<SceneActor>(r) || std::holds_alternative<SceneMesh>(r)) ++n.actors;
        else if (std::holds_alternative<SceneLight>(r)) ++n.lights;
        else if (std::holds_alternative<SceneSprite>(r)) ++n.sprites;
        else if (IsTexture(r)) ++n.textures;
    }
    return n;
}

// Checks each record of one scene in file order, as the scene set-up builds it.
class SceneCheck {
public:
    SceneCheck(QuestCheckContext& context, const std::string& path, const SceneData& scene)
        : context_(context), path_(path), lines_(ValueLines::Of(path)), tags_(SceneRecordPlaces(lines_.texts())),
          textureCount_(static_cast<int>(std::count_if(scene.records.begin(), scene.records.end(), IsTexture))) {}

    void check(const SceneData& scene) {
        for (std::size_t i = 0; i < scene.records.size(); ++i) {
            // record_ is the index at() uses while this record is checked.
            record_ = i;
            std::visit([this](const auto& r) { checkRecord(r); }, scene.records[i]);
        }
    }

private:
    // The place of value `field` (from 1) of the record being checked.
    Place at(int field) const {
        const int tag = record_ < tags_.size() ? tags_[record_] : 0;
        return {path_, tag > 0 ? lines_.line(tag + field) : 0};
    }

    void checkRecord(const SceneTexture& t) {
        context_.needPicture(at(1), "the texture", context_.folders().modelFolder, t.file);
        // Counted after its own check, so only later records may use this texture.
        ++texturesLoaded_;
    }
    void checkRecord(const SceneActor& a) {
        context_.needModel(at(1), "the actor's model", a.model, false);
        // Only animated actors (kind 2) are given their texture.
        if (a.kind == 2) needTexture(at(11), "the actor's texture", a.texture);
    }
    void checkRecord(const SceneMesh& m) {
        context_.needModel(at(1), "the mesh's model", m.model, false);
        needTexture(at(2), "the mesh's texture", m.texture);
    }
    void checkRecord(const SceneSprite& s) { needTexture(at(1), "the sprite's texture", s.texture); }
    void checkRecord(const SceneFace& f) { needTexture(at(6), "the face's texture", f.texture); }
    void checkRecord(const SceneMap& m) { context_.needMap(at(2), m.folder, m.file); }
    void checkRecord(const SceneSky& s) {
        context_.needPicture(at(1), "the background picture", context_.folders().modelFolder, s.picture);
    }
    // Lights name nothing to check; they only count in CountHandles.
    void checkRecord(const SceneLight&) {}

    // Handles count from 1 in the order the "T" records load them; 0 is no texture.
    void needTexture(const Place& place, const std::string& what, int handle) {
        const std::string named = what + " " + std::to_string(handle);
        // For a scene of T, then A (kind 2, texture 2), then T: at the actor one of 2 textures is
        // loaded, so handle 2 is reported as used too early. Handle 3 would be beyond the total,
        // and 0 passes as no texture.
        if (handle < 0) {
            context_.report(place, named + " is no texture handle");
        } else if (handle > textureCount_) {
            context_.report(place, named + " is beyond the scene's " + std::to_string(textureCount_) +
                                       " textures (\"T\" records)");
        } else if (handle > texturesLoaded_) {
            context_.report(place, named + " is used before the \"T\" record that loads it");
        }
    }

    QuestCheckContext& context_;
    const std::string& path_;
    ValueLines lines_;
    std::vector<int> tags_;
    int textureCount_;
    int texturesLoaded_ = 0;
    std::size_t record_ = 0;
};

}  // namespace

SceneCounts CheckSceneFile(QuestCheckContext& context, const std::string& path) {
    SceneData scene;
    try {
        scene = ReadSceneFile(path);
    } catch (const DataError& error) {
        context.report(error);
        // An unreadable scene gives zero counts, so cut scripts on this level may name no scene
        // handles.
        return {};
    }
    SceneCheck(context, path, scene).check(scene);
    // The counts are taken from the records the reader returned, in the same kinds needHandle
    // later checks against.
    return CountHandles(scene);
}

}  // namespace tv::check
