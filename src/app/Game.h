#pragma once
#include "character/CharacterState.h"
#include "start/Settings.h"

namespace tv {

class Clock;
class Random;
class SoundService;

// The services the game logic reaches the platform through; owned by main().
struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;
    SoundService* sound = nullptr;
};

// The one game context: the state of every subsystem, grouped by subsystem.
// Screens and logic receive it by reference; screens keep only their own per-screen state.
struct Game {
    Services services;
    Settings settings;           // configuration and data folders
    CharacterState character;    // the item table and the character globals
};

}  // namespace tv
