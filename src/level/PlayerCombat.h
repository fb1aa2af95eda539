#pragma once
#include <cstddef>

namespace tv {

struct LevelContext;

// Spell records with an effect of their own.
constexpr int SPELL_DRAIN = 123;   // heals the caster by half of each hit
constexpr int SPELL_HEAL = 124;    // heals instead of hurting
constexpr int SPELL_RECOIL = 127;  // costs the caster a third of each hit

// The player's blow with the equipped weapon (the attack key at full charge).
void PlayerBlow(LevelContext& ctx);

// Each present, hostile enemy within its size plus `reach` and in view takes its own roll
// of `damage`. Stops at once when a dying enemy's node changed the level.
void hitenemy(LevelContext& ctx, int damage, int reach);

// Enemy `index` dies: its jades, drops and experience go to the player, a boss stops the
// music, and its death node runs.
void denemy(LevelContext& ctx, std::size_t index);

// The cast key or button: casts the selected spell unless actions are disabled.
void spl(LevelContext& ctx);

// Casts spell record `spell` with base `damage` (the spell shares the weapon's recharge).
void senemy(LevelContext& ctx, int damage, int spell);

}  // namespace tv
