/*
 * Carries out the player's attacks. Weapon blows go through PlayerBlow and hitenemy, spells
 * through spl and senemy, and an enemy's death through denemy, which any hit may call. Every enemy
 * in reach is hit in list order, each with its own random roll. A death can start a quest node
 * that replaces the enemy list, so both loops check quest.nodeChanged after a death and stop at
 * once. HP, MP, jades, XP and dropped items are values in the character's item table, read and
 * written through ctx.value.
 */
#include "level/PlayerCombat.h"

#include "character/Equipment.h"
#include "common/NumberFormat.h"
#include "engine/SoundService.h"
#include "level/EnemyAnimation.h"
#include "level/LevelContext.h"
#include "level/SpellList.h"
#include "level/WholeNumbers.h"
#include "platform/Engine3D.h"
#include "platform/Random.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

std::string Num(int n) { return NumberText(static_cast<Single>(n)); }

// A spell's flash and sparks take their colour from three whole-number fields of its
// record, 0 to 255 a part; the engine takes 0 to 1 a part.
struct SpellColour {
    explicit SpellColour(const ItemRecord& spell)
        : red(Part(spell.magical)), green(Part(spell.defence)), blue(Part(spell.price)) {}
    // For example, 255 gives 1.0 and 51 gives 0.2; a value outside 0 to 255 is passed on
    // unclamped.
    static float Part(Integer value) { return static_cast<float>(value) / 255.0f; }
    float red, green, blue;
};

// Whether a spell or blow of `reach` finds enemy `e`: present, hostile, close enough and in view.
bool InReach(LevelContext& ctx, EnemyRecord& e, int reach) {
    if (!e.present || !e.hostile) return false;
    // The actor's position is read back into the record, so posX to posZ hold where the enemy
    // stands now.
    ctx.engine.ActorGetPosition(e.actor, e.posX, e.posY, e.posZ);
    const Single d = ctx.distanceToPlayer(e.posX, e.posY, e.posZ);
    // The reach adds to the enemy's size: size 10 and reach 5 hit within 15 units, and only an
    // actor in view counts.
    return d <= static_cast<Single>(e.size + reach) && ctx.engine.ActorIsInView(e.actor);
}

// HP grows by `amount` up to the maximum; returns false when the maximum capped it.
bool Heal(LevelContext& ctx, int amount) {
    Single& hp = ctx.value(REC_HP);
    const Single maxHp = ctx.value(REC_MAX_HP);
    // With hp 90 and a maximum of 100, a heal of 10 gives 100 and returns true (100 < 101); a heal
    // of 11 caps at 100 and returns false.
    if (static_cast<Single>(amount) + hp < maxHp + 1) {
        hp += static_cast<Single>(amount);
        return true;
    }
    hp = maxHp;
    return false;
}

void GainJades(LevelContext& ctx, int jades) {
    Single& carried = ctx.value(REC_JADES);
    const Single capacity = ctx.value(REC_MAX_JADES);
    // Jades past the capacity are lost: 8 carried, capacity 10 and 5 gained leave 10.
    if (static_cast<Single>(jades) + carried > capacity)
        carried = capacity;
    else
        carried += static_cast<Single>(jades);
}

void CastHealing(LevelContext& ctx, int damage, const ItemRecord& spell) {
    // The HP gained is a roll against the spell's damage figure, not the figure itself.
    const int roll = ctx.random.roll(damage);
    if (Heal(ctx, roll))
        ctx.addMessage(spell.name + " healed" + Num(roll) + " HP.");
    else
        ctx.addMessage(spell.name + " maxed out your HP!");
}

// What records 123 and 127 do to the caster after each hit.
void AfterHit(LevelContext& ctx, int roll, int record, const ItemRecord& spell) {
    if (record == SPELL_DRAIN) {
        // Drain heals half the roll through WholePart: a roll of 8 heals 4.
        const int h = WholePart(roll * 0.5);
        if (Heal(ctx, h))
            ctx.addMessage(spell.name + " restored" + Num(h) + " HP!");
        else
            ctx.addMessage(spell.name + " maxed out your HP!");
    } else if (record == SPELL_RECOIL) {
        // Recoil costs the caster a third of the roll (a roll of 9 takes 3 HP); a death this
        // causes comes at the next tick's HP test in mloop.
        const int recoil = WholePart(roll / 3.0);
        ctx.value(REC_HP) -= static_cast<Single>(recoil);
        ctx.addMessage(spell.name + " did" + Num(recoil) + " recoil damage!");
    }
}

void CastAtEnemies(LevelContext& ctx, int damage, int record) {
    const ItemRecord& spell = ctx.items()[static_cast<std::size_t>(record)];
    const LevelRuntimeState& p = ctx.level;
    const SpellColour colour(spell);
    // A single burst of sparks at the player marks the cast, whether or not any enemy is in reach.
    ctx.engine.AddSparks(p.playerX, p.playerY, p.playerZ, 300, 1, colour.red, colour.green, colour.blue, 15);
    auto& enemies = ctx.quest.level.enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EnemyRecord& e = enemies[i];
        if (!InReach(ctx, e, spell.reach)) continue;
        const int roll = ctx.random.roll(damage);
        e.hp = AddToInteger(e.hp, -roll);
        ctx.addMessage("You cast " + spell.name + " for" + Num(roll) + " damage to " + e.name + "!");
        if (e.hp >= 1)
            ctx.playSound(e.painSound);
        else
            denemy(ctx, i);
        // A death whose node changed the quest ends the loop before AfterHit, so that kill brings
        // no drain or recoil.
        if (ctx.quest.nodeChanged) return;
        AfterHit(ctx, roll, record, spell);
    }
}

// A dropped item the player can see (a usable one or equipment, up to the last record armour
// slot 4 takes, as the give screen trades) is told as the jades are; quest records stay
// silent for the level's own texts to tell.
void TellDrop(LevelContext& ctx, const EnemyRecord& e, int item, int count) {
    if (item < FIRST_HEALTH_POTION || item > SlotRangeLast(ctx.character, 4) || count < 1) return;
    const std::string& name = ctx.items()[static_cast<std::size_t>(item)].name;
    if (name.empty()) return;
    ctx.addMessage(count == 1 ? "You picked up the " + name + " that " + e.name + " dropped."
                              : "You picked up " + name + " -" + Num(count) + " that " + e.name + " dropped.");
}

}  // namespace

void PlayerBlow(LevelContext& ctx) {
    // The weapon slot's value names the weapon's record, turned into a table index by
    // RecordIndexFromValue.
    const ItemRecord& weapon = ctx.items()[static_cast<std::size_t>(RecordIndexFromValue(ctx.value(SLOT_WEAPON)))];
    ctx.playSound(weapon.sound);
    int damage = 0;
    // A magical weapon flashes, sparks and hits for its bare damage; any other weapon adds the
    // character's power, rounded by RoundToInteger.
    if (weapon.magical != 0) {
        const LevelRuntimeState& p = ctx.level;
        ctx.engine.Flash(650, 1, 0.9f, 0.26f);
        ctx.engine.AddSparks(p.playerX, p.playerY, p.playerZ, 100, -70, 1, 0.8f, 0.3f, 5);
        damage = ctx.character.weaponDamage;
    } else {
        damage = RoundToInteger(static_cast<double>(ctx.character.weaponDamage) + ctx.value(REC_POWER));
    }
    // The reach comes from the character state, not from the weapon record read above.
    hitenemy(ctx, damage, ctx.character.weaponReach);
}

void hitenemy(LevelContext& ctx, int damage, int reach) {
    auto& enemies = ctx.quest.level.enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EnemyRecord& e = enemies[i];
        if (!InReach(ctx, e, reach)) continue;
        // The pain animation plays on every enemy hit, even the one the blow kills, before denemy
        // starts the death animation.
        ctx.engine.ActorPlayAnimation(e.actor, ENEMY_PAIN.first, ENEMY_PAIN.last, ENEMY_PAIN.loop);
        const int roll = ctx.random.roll(damage);
        e.hp = AddToInteger(e.hp, -roll);
        ctx.addMessage("You dealt" + Num(roll) + " damage to " + e.name + "!");
        // A hit makes the enemy aggressive, whether it survives or not.
        e.aggro = true;
        if (e.hp > 0) {
            ctx.playSound(e.painSound);
        } else {
            denemy(ctx, i);
            if (ctx.quest.nodeChanged) return;
        }
    }
}

void denemy(LevelContext& ctx, std::size_t index) {
    EnemyRecord& e = ctx.quest.level.enemies[index];
    // Clearing present and hostile keeps InReach from finding the enemy on any later hit; it stays
    // in the list, flagged dying with a timer of 59.
    e.hostile = false;
    e.present = false;
    e.dying = true;
    e.deathTimer = 59;
    ctx.engine.ActorPlayAnimation(e.actor, ENEMY_DEATH.first, ENEMY_DEATH.last, ENEMY_DEATH.loop);

    // The jades fall between jadesMin and jadesMax, scaled by ctx.random.next(): min 2, max 10 and
    // a draw of 0.5 give WholePart(6.0), which is 6.
    const int jades = WholePart(static_cast<double>(static_cast<Single>(e.jadesMax - e.jadesMin) * ctx.random.next() +
                                                    static_cast<Single>(e.jadesMin)));
    GainJades(ctx, jades);
    ctx.addMessage("You killed " + e.name);
    ctx.addMessage(e.deathText);
    // Zero jades add no message.
    if (jades == 1) ctx.addMessage("You picked up the jade that " + e.name + " dropped.");
    if (jades > 1) ctx.addMessage("You picked up the" + Num(jades) + " jades that " + e.name + " dropped.");

    for (std::size_t k = 0; k < e.dropItem.size(); ++k) {
        // Record 0 is the empty choice and stays 0; indexes outside the table name nothing.
        const int item = e.dropItem[k];
        // Each drop slot pairs dropItem[k] with dropCount[k]; the count is added to that record's
        // value even when TellDrop tells nothing.
        if (item > ITEM_NONE && IsItemIndex(item)) {
            ctx.value(item) += static_cast<Single>(e.dropCount[k]);
            TellDrop(ctx, e, item, e.dropCount[k]);
        }
    }
    ctx.playSound(e.deathSound);
    ctx.value(REC_XP) += static_cast<Single>(e.xpReward);

    // A boss's death stops the music and clears both the character's track and the music path, so
    // KeepMusicGoing in mloop does not start it again.
    if (e.boss) {
        ctx.sound.StopMusic();
        ctx.character.currentMusic.clear();
        ctx.sound.musicPath.clear();
    }
    if (IsQuestNodeName(e.deathNode)) {  // "" (none) or a name the runner cannot start leaves the level running
        const std::string node = e.deathNode;  // the runner may replace the enemy list
        ctx.engine.SetPaused(true);
        ctx.nodes.RunQuestNode(node, 0, 0, 0, 0);
    }
}

void spl(LevelContext& ctx) {
    if (ctx.level.actionsDisabled) return;
    const int record = SelectedSpellRecord(ctx.level, ctx.character);
    // Record 0 means no spell is selected, and nothing is cast.
    if (record == 0) return;
    const ItemRecord& spell = ctx.items()[static_cast<std::size_t>(record)];
    // The damage figure is the spell's potency plus the spell-level value, rounded: potency 10 and
    // spell level 3 give 13.
    senemy(ctx, RoundToInteger(static_cast<double>(spell.potency) + ctx.value(REC_SPELL_LEVEL)), record);
}

void senemy(LevelContext& ctx, int damage, int record) {
    CharacterState& c = ctx.character;
    // A spell needs the same full charge as a weapon blow, and casting uses it up.
    if (c.weaponCharge != c.weaponDelay) return;
    const ItemRecord& spell = ctx.items()[static_cast<std::size_t>(record)];
    const Integer cost = spell.reqValue;
    // With 5 MP, a cost of 5 leaves 0 and passes, while a cost of 6 leaves -1 and fails; a
    // fractional MP such as 4.5 still pays a cost of 5.
    if (!(ctx.value(REC_MP) - cost > -1)) {
        ctx.addMessage(PlainNumberText(cost) + " MP needed to cast " + spell.name);
        return;
    }
    ctx.playSound(spell.sound);
    // The charge and the MP are taken only after the MP check passes, so a refused cast costs
    // nothing and leaves the charge full.
    c.weaponCharge = 0;
    const SpellColour colour(spell);
    // The record's reqStat field gives the flash its first argument, and its colour fields give
    // the hue.
    ctx.engine.Flash(spell.reqStat, colour.red, colour.green, colour.blue);
    ctx.value(REC_MP) -= cost;
    // Healing is the one spell aimed at the caster; every other record goes at the enemies in
    // reach.
    if (record == SPELL_HEAL)
        CastHealing(ctx, damage, spell);
    else
        CastAtEnemies(ctx, damage, record);
}

}  // namespace tv
