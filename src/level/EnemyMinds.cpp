#include "level/EnemyMinds.h"

#include "common/NumberFormat.h"
#include "level/EnemyAnimation.h"
#include "level/LevelContext.h"
#include "level/WholeNumbers.h"
#include "platform/Engine3D.h"
#include "platform/Engine3DConventions.h"
#include "platform/Random.h"

namespace tv {

namespace {

constexpr int DEATH_TIMER_START = 60;  // a body counts down only once its timer is below this
constexpr Single PLAYER_CHEST_BELOW_EYE = 4;  // a blow's line leaves the player's chest, not his eye

void play(Engine3D& engine, int actor, AnimationRange range) {
    engine.ActorPlayAnimation(actor, range.first, range.last, range.loop);
}

// The damage left after the armour roll; a blow that armour stops entirely clangs.
int AfterArmour(LevelContext& ctx, int roll) {
    const int armour = WholePart(static_cast<double>(ctx.character.defenceRating) * ctx.random.next());
    if (roll - armour > 0) return roll - armour;
    ctx.playSound("ar.wav");
    return 0;
}

// A blow from an enemy outside the view (beside or behind the player) also lights the edge
// of the view on its side, so the player knows which way to turn.
void ShowWhereItCameFrom(LevelContext& ctx, const EnemyRecord& e, int milliseconds, float red, float green, float blue) {
    if (ctx.engine.ActorIsInView(e.actor)) return;
    float heading = 0, pitch = 0;
    ctx.engine.CameraGetRotation(heading, pitch);
    const engine3d::Vec3 right = engine3d::HeadingDirection(heading + 90.0f);
    const LevelRuntimeState& p = ctx.level;
    const float side = (e.posX - p.playerX) * right.x + (e.posZ - p.playerZ) * right.z;
    ctx.engine.FlashEdge(milliseconds, side > 0, red, green, blue);
}

void MeleeBlow(LevelContext& ctx, const EnemyRecord& e) {
    play(ctx.engine, e.actor, ENEMY_MELEE);
    const int roll = ctx.random.roll(e.meleeRoll);
    if (roll == e.meleeRoll) {
        ctx.addMessage(e.name + " missed!");
        return;
    }
    const int damage = AfterArmour(ctx, roll);
    ctx.playSound(e.hitSound);
    ctx.addMessage(e.name + " dealt you" + NumberText(static_cast<Single>(damage)) + " damage!");
    ctx.engine.Flash(200, 1, 0, 0);
    ShowWhereItCameFrom(ctx, e, 600, 1, 0, 0);
    ctx.value(REC_HP) -= static_cast<Single>(damage);
}

void SpellAttack(LevelContext& ctx, const EnemyRecord& e) {
    play(ctx.engine, e.actor, ENEMY_SPELL);
    const int damage = AfterArmour(ctx, ctx.random.roll(e.spellRoll));
    ctx.playSound(e.spellSound);
    ctx.addMessage(e.name + " used " + e.spellName + " for" + NumberText(static_cast<Single>(damage)) +
                   " damage!");
    ctx.value(REC_HP) -= static_cast<Single>(damage);
    const LevelRuntimeState& p = ctx.level;
    ctx.engine.AddSparks(p.playerX, p.playerY, p.playerZ, 300, 1, e.spellRed, e.spellGreen, e.spellBlue, 15);
    ctx.engine.Flash(900, e.spellRed, e.spellGreen, e.spellBlue);
    ShowWhereItCameFrom(ctx, e, 900, e.spellRed, e.spellGreen, e.spellBlue);
}

// Within melee range with nothing solid between: an enemy held up behind a tree trunk or a
// wall strikes no blow through it (and stays out of sight) but keeps closing in.
bool WithinReach(LevelContext& ctx, const EnemyRecord& e, Single d) {
    if (d > e.meleeRange) return false;
    const LevelRuntimeState& p = ctx.level;
    return ctx.engine.LineIsClear(p.playerX, p.playerY - PLAYER_CHEST_BELOW_EYE, p.playerZ, e.posX, e.posY, e.posZ);
}

// The hostile part of a mind: notice, then strike on the timer within reach or chase.
void Fight(LevelContext& ctx, std::size_t index) {
    EnemyRecord& e = ctx.quest.level.enemies[index];
    ctx.engine.ActorGetPosition(e.actor, e.posX, e.posY, e.posZ);
    const Single d = ctx.distanceToPlayer(e.posX, e.posY, e.posZ);
    const bool reach = WithinReach(ctx, e, d);
    if (!e.aggro && d <= e.noticeRange) {
        e.aggro = true;
        ctx.addMessage(e.name + " sees you and is ready for battle!");
        ctx.playSound(e.alertSound);
    }
    if (!e.aggro) return;
    if (e.running && reach) {
        play(ctx.engine, e.actor, ENEMY_IDLE);
        e.running = false;
    }
    if (static_cast<Single>(e.attackTimer) == e.attackInterval && reach) {
        EnemyAttack(ctx, index);
        ctx.quest.level.enemies[index].attackTimer = 0;
    } else if (!reach) {
        play(ctx.engine, e.actor, ENEMY_RUN);
        e.moving = true;
        e.running = true;
    } else {
        // An interval that is no whole number is never reached; the timer stops at its top.
        e.attackTimer = AddToInteger(e.attackTimer, 1);
    }
}

void CountDownBody(Engine3D& engine, EnemyRecord& e) {
    if (e.deathTimer >= DEATH_TIMER_START || !e.dying) return;
    --e.deathTimer;
    if (e.deathTimer <= 0) {
        e.dying = false;
        engine.ActorDelete(e.actor);
    }
}

}  // namespace

void EnemyAttack(LevelContext& ctx, std::size_t index) {
    const EnemyRecord& e = ctx.quest.level.enemies[index];
    if (ctx.random.next() < e.spellChance)
        SpellAttack(ctx, e);
    else
        MeleeBlow(ctx, e);
}

void RunEnemyMinds(LevelContext& ctx) {
    auto& enemies = ctx.quest.level.enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EnemyRecord& e = enemies[i];
        if (e.present && !ctx.engine.ActorIsAnimating(e.actor)) play(ctx.engine, e.actor, ENEMY_IDLE);
        e.moving = false;
        if (e.present) {
            if (e.facesPlayer) ctx.engine.ActorLookAt(e.actor, ctx.level.playerX, ctx.level.playerY, ctx.level.playerZ);
            if (e.hostile) Fight(ctx, i);
        }
        CountDownBody(ctx.engine, enemies[i]);
    }
}

}  // namespace tv
