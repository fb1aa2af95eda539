#include "quest/GameReset.h"

#include "common/DataError.h"
#include "common/Paths.h"
#include "start/StartProgram.h"

namespace tv {

std::vector<std::string> ResetGameState(GameResetParts p) {
    std::vector<std::string> problems;
    p.character.defenceRating = 0;
    ClearItemTable(p.character.items);
    try {
        LoadItemCatalogue(p.character.items, JoinPath(p.settings.dataFolder, "items.dat"));
    } catch (const DataError& e) {
        problems.emplace_back(e.what());
    }
    p.character.characterName.clear();
    p.character.weaponCharge = START_WEAPON_CHARGE;
    ResetDataFolders(p.settings, problems);
    p.quest.resumingSave = false;
    p.character.selectedSpell = -1;
    p.level.playerDead = false;
    p.level.deathCount = 0;
    // Whoever left the game has stopped and released the engine; a stale flag would make
    // the next level or a session message reach for a scene that is gone.
    p.quest.levelLoaded = false;
    p.quest.engineStopped = true;
    p.session.joinAnnounced = false;
    return problems;
}

std::vector<std::string> ResetToTitle(GameResetParts p) {
    p.level.actionsDisabled = false;
    // No co-op game any more: the flags and what was known of the partner go.
    p.session = SessionState{};
    return ResetGameState(p);
}

}  // namespace tv
