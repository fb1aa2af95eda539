#pragma once
#include "persistence/SavedGame.h"

// The order of the values of a saved game, written once for the writer and the reader.
// `Io` is either side: it gets each field by reference (const for the writer) with the
// words that name it in error messages.

namespace tv::save_fields {

template <class Io, class Save>
void Header(Io& io, Save& save) {
    auto& c = save.character;
    io.text(c.questFile, "the quest name");
    io.text(c.characterName, "the character name");
    io.fileName(c.classModel, "the class model");
    io.level(c.resumeNode, "the resume node");
    io.single(save.x, "the player's x");
    io.single(save.y, "the player's y");
    io.single(save.z, "the player's z");
    io.single(save.heading, "the player's heading");
    io.integer(c.defenceRating, "the defence rating");
    io.integer(c.enhancedArmourCount, "the enhanced armour count");
    io.integer(c.selectedSpell, "the selected spell");
    io.fileName(c.currentMusic, "the music");
    io.integer(c.weaponCharge, "the weapon charge");
    io.integer(c.weaponDelay, "the weapon delay");
    io.integer(c.weaponDamage, "the weapon damage");
    io.integer(c.weaponReach, "the weapon reach");
}

// The 49 values after an "ENEMY" marker; the level file holds the same fields in another order.
template <class Io, class Enemy>
void EnemyBlock(Io& io, Enemy& e) {
    io.boolean(e.present, "present");
    io.boolean(e.hostile, "hostile");
    io.fileName(e.hitSound, "the hit sound");
    io.single(e.spellBlue, "the spell's blue");
    io.reserved();
    io.reserved();
    io.reserved();
    io.integer(e.deathTimer, "the death timer");
    io.alwaysFalse(e.dying, "dying");  // a loaded enemy never resumes its fall
    io.fileName(e.deathNode, "the death node");
    io.fileName(e.deathSound, "the death sound");
    io.text(e.deathText, "the death text");
    io.integer(e.actor, "the actor");
    io.integer(e.xpReward, "the experience reward");
    io.boolean(e.renderFlag, "the render flag");
    io.single(e.spellGreen, "the spell's green");
    io.integer(e.hp, "the hit points");
    io.fileName(e.painSound, "the pain sound");
    io.boolean(e.facesPlayer, "faces the player");
    io.integer(e.jadesMax, "the most jades");
    io.integer(e.jadesMin, "the fewest jades");
    io.fileName(e.model, "the model");
    io.boolean(e.moving, "moving");
    io.boolean(e.boss, "boss");
    io.integer(e.size, "the size");
    io.text(e.name, "the name");
    io.integer(e.meleeRoll, "the melee roll");
    io.single(e.startX, "x");
    io.single(e.startY, "y");
    io.single(e.startZ, "z");
    io.single(e.meleeRange, "the melee range");
    io.single(e.attackInterval, "the attack interval");
    io.integer(e.attackTimer, "the attack timer");
    io.single(e.spellRed, "the spell's red");
    io.single(e.heading, "the heading");
    io.boolean(e.aggro, "aggro");
    io.single(e.noticeRange, "the notice range");
    io.fileName(e.alertSound, "the alert sound");
    io.single(e.speed, "the speed");
    io.integer(e.spellRoll, "the spell roll");
    io.text(e.spellName, "the spell name");
    io.single(e.spellChance, "the spell chance");
    io.fileName(e.spellSound, "the spell sound");
    for (std::size_t k = 0; k < e.dropItem.size(); ++k) {
        io.recordIndex(e.dropItem[k], "a drop's item");
        io.integer(e.dropCount[k], "a drop's count");
    }
}

// Eleven values per record; the order differs from items.dat.
template <class Io, class Record>
void ItemBlock(Io& io, Record& r) {
    io.integer(r.price, "price");
    io.integer(r.defence, "defence");
    io.integer(r.magical, "magical");
    io.text(r.name, "name");
    io.integer(r.reqValue, "reqValue");
    io.integer(r.potency, "potency");
    io.integer(r.reach, "reach");
    io.fileName(r.sound, "sound");
    io.single(r.value, "value");
    io.integer(r.reqStat, "reqStat");
    io.integer(r.delay, "delay");
}

}  // namespace tv::save_fields
