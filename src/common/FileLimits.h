#pragma once
#include <cstddef>

// The largest text file each reader takes. Files written by hand or by the game are far
// smaller; anything larger is refused before a byte of it is read.
namespace tv::limits {

inline constexpr std::size_t kConfigFileBytes = 64u << 10;     // options.cfg, rez.cfg, controls.cfg, tvc.dat
inline constexpr std::size_t kSmallDataFileBytes = 1u << 20;   // quest header, dialog, scroll, shop, template, classes
inline constexpr std::size_t kCatalogueFileBytes = 4u << 20;   // items.dat
inline constexpr std::size_t kCutScriptFileBytes = 4u << 20;
inline constexpr std::size_t kLevelFileBytes = 16u << 20;
inline constexpr std::size_t kSceneFileBytes = 16u << 20;
inline constexpr std::size_t kSaveFileBytes = 16u << 20;       // saved games and character files
inline constexpr std::size_t kLobbyFileBytes = 1u << 20;       // mgs.cfg, glds.cfg, downloaded lists

// What one scene, level, cut script or save may make. A face, an actor or a light costs
// the engine kilobytes; these sit far above what a hand-made level uses.
inline constexpr int kSceneFaces = 20000;
inline constexpr int kSceneActors = 4096;   // "A" and "TE" records
inline constexpr int kSceneLights = 256;
inline constexpr int kSceneSprites = 4096;
inline constexpr int kSceneTextures = 1024;
inline constexpr int kLevelEnemies = 1024;  // also what a saved game may restore
inline constexpr int kLevelTriggers = 4096; // action and location triggers, each
inline constexpr int kLevelStates = 4096;
inline constexpr int kScriptActors = 256;   // actors, lights and sprites a cut script adds
inline constexpr int kScriptLights = 64;
inline constexpr int kScriptSprites = 1024;
inline constexpr int kSceneMadeByScripts = 4096;  // by all the scripts a scene plays

// The longest texts the screens show, in bytes.
inline constexpr std::size_t kTitleBytes = 256;          // a quest's title, an item's name
inline constexpr std::size_t kParagraphBytes = 4096;     // a quest's description, a caption, a dialog line
inline constexpr std::size_t kStoryTextBytes = 64u << 10;  // a scroll's text

}  // namespace tv::limits
