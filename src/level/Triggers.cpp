#include "level/Triggers.h"

#include "level/LevelContext.h"
#include "platform/Engine3D.h"
#include "quest/Condition.h"
#include "quest/QuestNames.h"

namespace tv {

bool IsCutsceneNode(const std::string& node) { return NodeKind(node) == "cut"; }

std::optional<TriggerRecord> TriggerReached(LevelContext& ctx, const std::vector<TriggerRecord>& triggers,
                                            bool cutscenesOnly) {
    for (const TriggerRecord& t : triggers) {
        if (cutscenesOnly && !IsCutsceneNode(t.targetNode)) continue;
        // The runner starts nothing for a target of no known kind (or none): firing such a
        // trigger would pause the engine for good.
        if (!IsQuestNodeName(t.targetNode)) continue;
        if (ctx.distanceToPlayer(t.x, t.y, t.z) < t.radius && vartest(ctx.items(), t.variable, t.test, t.value))
            return t;
    }
    return std::nullopt;
}

void FireTrigger(LevelContext& ctx, const TriggerRecord& trigger) {
    ctx.playSound(trigger.sound);
    ctx.engine.SetPaused(true);
    ctx.nodes.RunQuestNode(trigger.targetNode, trigger.targetX, trigger.targetY, trigger.targetZ,
                           trigger.targetHeading);
}

}  // namespace tv
