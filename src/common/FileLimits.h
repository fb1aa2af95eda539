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

}  // namespace tv::limits
