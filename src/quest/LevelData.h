#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/SeqTypes.h"
#include "quest/SceneData.h"

namespace tv {

// The header of a level file: the scene to show, how the player moves, fog and music.
struct LevelHeader {
    Integer sceneMode = 0;
    Single playerSpeed = 0;
    std::string sceneFile;  // in the 3d folder
    bool fogOn = false;
    Single fogC1 = 0, fogC2 = 0, fogC3 = 0;  // in file order; SetFog takes them as c3, c2, c1
    std::string levelMusic;                  // "" none
    Integer musicVariable = 0, musicTest = 0, musicValue = 0;
    std::string altMusic;  // played instead of levelMusic when not ""
};

// A state: changes one enemy when its condition holds at scene set-up.
struct LevelStateRecord {
    Integer enemy = 0;  // number of the enemy record, from 1
    Integer variable = 0, test = 0, value = 0;
    bool present = false;
    std::string model;
    bool hostile = false;
    Single startX = 0, startY = 0, startZ = 0;
    Integer heading = 0;
    bool facesPlayer = false;
};

// One enemy of the loaded level: the 41 values of its record and its run-time fields.
struct EnemyRecord {
    std::string name;
    bool present = false;
    bool hostile = false;
    std::string hitSound;
    std::string deathNode;
    std::string deathSound;
    std::string deathText;
    std::string painSound;
    bool facesPlayer = false;
    Integer jadesMax = 0;
    Integer jadesMin = 0;
    bool renderFlag = false;
    Integer hp = 0;
    std::string model;
    bool boss = false;
    Integer meleeRoll = 0;
    Single meleeRange = 0;
    Single startX = 0, startY = 0, startZ = 0;
    Single heading = 0;
    Single attackInterval = 0;
    Single noticeRange = 0;
    std::string alertSound;
    Single speed = 0;
    Integer spellRoll = 0;
    std::string spellName;
    Single spellChance = 0;
    std::string spellSound;
    Single spellRed = 0, spellGreen = 0, spellBlue = 0;
    Integer xpReward = 0;
    Integer size = 0;
    std::array<Integer, 3> dropItem{};
    std::array<Integer, 3> dropCount{};

    // Run-time fields.
    Integer attackTimer = 0;
    bool aggro = false;
    bool dying = false;
    Integer deathTimer = 60;
    int actor = 0;   // engine handle, 0 before set-up and for enemies that are not present
    int skin = 0;    // texture handle
    Single lastX = 0, lastY = 0, lastZ = 0;
    bool moving = false;
    bool running = false;  // the run animation plays
    Single posX = 0, posY = 0, posZ = 0;
};

// An action trigger (use key inside its radius) or a location trigger (walking inside it).
struct TriggerRecord {
    std::string targetNode;
    Single x = 0, y = 0, z = 0;
    Single radius = 0;
    Integer test = 0, value = 0, variable = 0;
    Single targetHeading = 0;
    Single targetX = 0, targetY = 0, targetZ = 0;
    std::string sound;
};

// What a level file holds. Lists are numbered from 1 in the files; here index 0 is record 1.
struct LevelData {
    LevelHeader header;
    std::vector<LevelStateRecord> states;
    std::vector<EnemyRecord> enemies;
    std::vector<TriggerRecord> actionTriggers;
    std::vector<TriggerRecord> locationTriggers;
    // The scene file the header names, read with the level so that a broken scene is
    // found before the level in play is torn down.
    SceneData scene;
};

}  // namespace tv
