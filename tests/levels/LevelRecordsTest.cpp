// What a map's objects and properties become in the level and scene files, and that the
// game's own readers read those files back as they were meant.
#include <gtest/gtest.h>

#include "LevelFileWriter.h"
#include "LevelFixtures.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"
#include "quest/LevelFile.h"
#include "quest/SceneFile.h"

namespace tv::levels {
namespace {

using test::CompileFixture;

// Both maps are compiled together because the room's trigger leads to an entry in the other map;
// ResolveEntries must run before the room is read out of the vector.
CompiledLevel RoomWithEntries() {
    std::vector<CompiledLevel> levels{CompileFixture("room.tmj"), CompileFixture("other.tmj")};
    ResolveEntries(levels);
    // Returns a copy, since the vector is local.
    return levels[0];
}

TEST(LevelRecords, MapPropertiesMakeTheHeader) {
    const LevelHeader h = CompileFixture("room.tmj").level.header;
    EXPECT_EQ(h.sceneMode, 1);
    EXPECT_FLOAT_EQ(h.playerSpeed, 0.75f);
    EXPECT_EQ(h.sceneFile, "room.txt");
    EXPECT_TRUE(h.fogOn);
    // "#ff336699": red .2, green .4, blue .6, kept blue first.
    EXPECT_FLOAT_EQ(h.fogC1, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(h.fogC2, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(h.fogC3, 0x33 / 255.0f);
    EXPECT_EQ(h.levelMusic, "village.mp3");
    EXPECT_EQ(h.musicVariable, 131);
    EXPECT_EQ(h.musicTest, 2);
    EXPECT_EQ(h.musicValue, 1);
}

TEST(LevelRecords, EnemiesTakeTheirTemplateWithTheObjectsOwnValuesOnTop) {
    const CompiledLevel level = CompileFixture("room.tmj");
    ASSERT_EQ(level.level.enemies.size(), 1u);
    const EnemyRecord& e = level.level.enemies[0];
    EXPECT_EQ(e.name, "Goblin");
    EXPECT_EQ(e.model, "goblin.md2");
    EXPECT_EQ(e.hp, 30);  // the object's, not the template's 24
    EXPECT_EQ(e.meleeRoll, 7);
    EXPECT_FLOAT_EQ(e.attackInterval, 18);
    EXPECT_EQ(e.alertSound, "gobalert.wav");
    EXPECT_TRUE(e.present && e.hostile && e.facesPlayer);
    // Editor pixel (80, 80) is tile (2.5, 2.5): scene x 40, z -40, on floor 0 raised by its lift.
    EXPECT_FLOAT_EQ(e.startX, 40);
    EXPECT_FLOAT_EQ(e.startY, 3.5f);
    EXPECT_FLOAT_EQ(e.startZ, -40);
    EXPECT_EQ(e.dropItem[0], 116);
    EXPECT_EQ(e.dropCount[0], 1);
    EXPECT_FLOAT_EQ(e.spellGreen, 1);
    EXPECT_FLOAT_EQ(e.spellRed, 0);
}

TEST(LevelRecords, StatesNameTheirEnemyAndMoveItToWhereTheyStand) {
    const CompiledLevel level = CompileFixture("room.tmj");
    ASSERT_EQ(level.level.states.size(), 1u);
    const LevelStateRecord& s = level.level.states[0];
    // 1 is the first enemy record, not the goblin's Tiled object id, which is 2.
    EXPECT_EQ(s.enemy, 1);
    EXPECT_EQ(s.variable, 116);
    EXPECT_EQ(s.test, 2);
    EXPECT_EQ(s.value, 0);
    EXPECT_FALSE(s.hostile);
    EXPECT_TRUE(s.present);           // the enemy's own
    EXPECT_EQ(s.model, "goblin.md2");  // the enemy's own
    EXPECT_EQ(s.heading, 180);
    // The state's own spot, tile 1.5 × 16 = 24, replaces the enemy's x of 40; z stays -40.
    EXPECT_FLOAT_EQ(s.startX, 24);
    EXPECT_FLOAT_EQ(s.startY, 3.5f);  // the enemy's lift
    EXPECT_FLOAT_EQ(s.startZ, -40);
}

TEST(LevelRecords, TriggersLandInTheirListsWithEntriesOfOtherMapsResolved) {
    const CompiledLevel level = RoomWithEntries();
    ASSERT_EQ(level.level.actionTriggers.size(), 1u);
    ASSERT_EQ(level.level.locationTriggers.size(), 1u);
    const TriggerRecord& lever = level.level.actionTriggers[0];
    EXPECT_EQ(lever.targetNode, "end1.scr");
    EXPECT_FLOAT_EQ(lever.x, 24);
    EXPECT_FLOAT_EQ(lever.y, 10);  // the player's eye height above the floor
    EXPECT_FLOAT_EQ(lever.z, -24);
    EXPECT_FLOAT_EQ(lever.radius, 8);  // half a 16-unit tile
    EXPECT_EQ(lever.variable, 131);
    EXPECT_EQ(lever.test, 1);
    EXPECT_EQ(lever.value, 2);
    EXPECT_EQ(lever.sound, "door.wav");
    const TriggerRecord& way = level.level.locationTriggers[0];
    // The target's place and heading below are filled in by ResolveEntries from the other map's
    // entry.
    EXPECT_EQ(way.targetNode, "other.lvl");
    EXPECT_EQ(way.variable, 0);  // no condition: record 0 always equals 0
    EXPECT_EQ(way.test, 1);
    EXPECT_FLOAT_EQ(way.targetX, 8);
    EXPECT_FLOAT_EQ(way.targetY, 10);
    EXPECT_FLOAT_EQ(way.targetZ, -40);
    EXPECT_FLOAT_EQ(way.targetHeading, 270);
}

TEST(LevelRecords, LightsPropsAndSpritesFillTheScene) {
    const SceneFile scene = CompileFixture("room.tmj").scene;
    ASSERT_EQ(scene.lights.size(), 1u);
    EXPECT_FLOAT_EQ(scene.lights[0].range, 50);
    EXPECT_FLOAT_EQ(scene.lights[0].red, 1);
    // A channel stored in a byte cannot give exactly .5 (n / 255), hence the tolerance.
    EXPECT_NEAR(scene.lights[0].green, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(scene.lights[0].blue, 0);
    EXPECT_FLOAT_EQ(scene.lights[0].y, 12);
    ASSERT_EQ(scene.props.size(), 2u);
    EXPECT_FALSE(scene.props[0].scaled);
    EXPECT_EQ(scene.props[0].kind, 2);
    EXPECT_FLOAT_EQ(scene.props[0].ry, 45);
    // Texture handles start at 1, so handle - 1 indexes scene.textures.
    EXPECT_EQ(scene.textures[static_cast<size_t>(scene.props[0].texture - 1)].file, "barrel.bmp");
    EXPECT_TRUE(scene.props[1].scaled);
    EXPECT_FLOAT_EQ(scene.props[1].scale, 1.5f);
    EXPECT_FLOAT_EQ(scene.props[1].y, 6);  // a lift of 4 grows with the model: its base stays on the floor
    ASSERT_EQ(scene.sprites.size(), 1u);
    const TextureRecord& flame = scene.textures[static_cast<size_t>(scene.sprites[0].texture - 1)];
    EXPECT_EQ(flame.file, "flame.bmp");
    EXPECT_TRUE(flame.keyed);
    // The flame is keyed on colour 0.
    EXPECT_EQ(flame.colour, 0);
    EXPECT_FLOAT_EQ(scene.sprites[0].width, 4);
    EXPECT_FLOAT_EQ(scene.sprites[0].height, 6);
}

// Writes both files, then parses them with the game's own readers and compares the result with the
// compiled data.
TEST(LevelRecords, TheGamesReadersReadTheWrittenFilesBack) {
    const CompiledLevel level = RoomWithEntries();
    SeqWriter levelText, sceneText;
    WriteLevel(level.level, levelText);
    WriteScene(level.scene, sceneText);
    // The writer ends lines with CR LF; only the presence of one such pair is checked.
    ASSERT_NE(levelText.text().find("\r\n"), std::string::npos);

    SeqReader levelIn("room.lvl", levelText.text());
    const LevelData read = ReadLevel(levelIn, EnemyReading::Keep);
    EXPECT_EQ(read.header.sceneFile, "room.txt");
    EXPECT_FLOAT_EQ(read.header.fogC3, level.level.header.fogC3);
    // The map sets no alternative music, so an empty name survives the round trip.
    EXPECT_EQ(read.header.altMusic, "");
    ASSERT_EQ(read.enemies.size(), 1u);
    EXPECT_EQ(read.enemies[0].name, "Goblin");
    EXPECT_EQ(read.enemies[0].dropItem[0], 116);
    EXPECT_FLOAT_EQ(read.enemies[0].startZ, -40);
    ASSERT_EQ(read.states.size(), 1u);
    EXPECT_EQ(read.states[0].heading, 180);
    ASSERT_EQ(read.locationTriggers.size(), 1u);
    EXPECT_FLOAT_EQ(read.locationTriggers[0].targetHeading, 270);
    EXPECT_EQ(read.actionTriggers[0].sound, "door.wav");

    SeqReader sceneIn("room.txt", sceneText.text());
    const SceneData scene = ReadScene(sceneIn);
    // One record for each texture, prop, light, sprite and face, plus the single sky.
    const size_t expected = level.scene.textures.size() + level.scene.props.size() + level.scene.lights.size() +
                            level.scene.sprites.size() + level.scene.faces.size() + 1;
    ASSERT_EQ(scene.records.size(), expected);
    // Textures come first, so every handle exists before anything names it; the sky comes last.
    for (size_t i = 0; i < level.scene.textures.size(); ++i)
        EXPECT_TRUE(std::holds_alternative<SceneTexture>(scene.records[i]));
    const auto* sky = std::get_if<SceneSky>(&scene.records.back());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->picture, "day.bmp");
    EXPECT_FLOAT_EQ(sky->distance, 500);
    size_t faces = 0;
    for (const SceneRecord& r : scene.records)
        if (const auto* f = std::get_if<SceneFace>(&r)) {
            // Faces are matched by a running index, so the read order must equal level.scene.faces
            // order.
            const FaceRecord& mine = level.scene.faces[faces++];
            EXPECT_EQ(f->corners, mine.corners);
            // The file keeps tiling down first and across second, the order BuildScene expects.
            EXPECT_FLOAT_EQ(f->tileA, mine.tileDown);
            EXPECT_FLOAT_EQ(f->tileB, mine.tileAcross);
        }
    EXPECT_EQ(faces, level.scene.faces.size());
}

}  // namespace
}  // namespace tv::levels
