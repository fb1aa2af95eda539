/*
 * Resolves cut-script actor numbers to engine handles through the level's enemy list, and resets
 * the quest clock after slow commands.
 */
#include "cutscene/CutsceneContext.h"

#include "platform/Clock.h"

namespace tv {

void CutsceneContext::restartFrameTime() { quest.lastTick = static_cast<Long>(clock.nowMs()); }

EnemyRecord* CutsceneContext::enemy(int number) {
    std::vector<EnemyRecord>& enemies = quest.level.enemies;
    // Number 1 is index 0, so 0 and any number past the end of the list give null.
    if (number < 1 || static_cast<std::size_t>(number) > enemies.size()) return nullptr;
    return &enemies[static_cast<std::size_t>(number) - 1];
}

std::optional<CutActor> ResolveActor(CutsceneContext& ctx, Integer actor) {
    if (actor >= 0) return CutActor{actor, 0};
    if (actor == PLAYER_ACTOR_REF) return CutActor{ctx.cut.playerActor, 0};
    // Example: actor -3 gives the current actor of enemy 3, with 3 as its enemy number.
    const int number = -static_cast<int>(actor);
    EnemyRecord* e = ctx.enemy(number);
    if (!e) return std::nullopt;
    return CutActor{e->actor, number};
}

}  // namespace tv
