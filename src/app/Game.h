#pragma once
#include "character/CharacterState.h"
#include "cutscene/CutsceneState.h"
#include "level/LevelState.h"
#include "multiplayer/SessionState.h"
#include "quest/QuestState.h"
#include "start/FrontEndState.h"
#include "start/Settings.h"
#include "ui/Messages.h"

// The lobby's globals come with the lobby screens; until then the lobby has none.
#if __has_include("lobby/LobbyState.h")
#include "lobby/LobbyState.h"
#else
namespace tv::lobby {
struct LobbyState {};
}  // namespace tv::lobby
#endif

namespace tv {

class Clock;
class CoopSession;
class HeldKeys;
class Random;
class SoundService;
class MusicPlayers;
class MediaPlayerFactory;
class SystemServices;
namespace ui {
class EngineViews;
class FileDialogs;
class Navigator;
class Pollers;
class TimerService;
}  // namespace ui

// Everything the game reaches the platform and the screen toolkit through; owned by the
// app, which fills every one before the first screen loads.
struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;
    SoundService* sound = nullptr;        // effects and the game's music
    MusicPlayers* music = nullptr;        // the title music and the video screen's music
    MediaPlayerFactory* media = nullptr;  // videos
    ui::FileDialogs* dialogs = nullptr;
    SystemServices* system = nullptr;
    ui::Navigator* navigator = nullptr;
    ui::Messages* messages = nullptr;     // the message popup, `dispt`
    ui::TimerService* timers = nullptr;
    ui::Pollers* pollers = nullptr;       // sockets, downloads, the peer session
    ui::EngineViews* views = nullptr;     // 3D views for screens that host one
    CoopSession* session = nullptr;       // the co-op game's peer session
    const HeldKeys* heldKeys = nullptr;   // the toolkit's held keys
};

// The one game context: the state of every subsystem, one plain struct each, and the
// services. Screens and logic receive it by reference; screens keep only their own
// per-screen state.
struct Game {
    Services services;
    Settings settings;            // configuration and data folders
    FrontEndState frontEnd;
    CharacterState character;     // the item table and the character globals
    QuestRunnerState quest;
    LevelRuntimeState level;
    CutsceneState cutscene;
    lobby::LobbyState lobby;
    SessionState session;

    // Short ways to the services.
    Clock& clock() const { return *services.clock; }
    Random& random() const { return *services.random; }
    SoundService& sound() const { return *services.sound; }
    MusicPlayers& music() const { return *services.music; }
    MediaPlayerFactory& media() const { return *services.media; }
    ui::FileDialogs& dialogs() const { return *services.dialogs; }
    SystemServices& system() const { return *services.system; }
    ui::Navigator& navigator() const { return *services.navigator; }
    ui::TimerService& timers() const { return *services.timers; }
    ui::Pollers& pollers() const { return *services.pollers; }
    ui::EngineViews& views() const { return *services.views; }
    const HeldKeys& heldKeys() const { return *services.heldKeys; }
    void dispt(const std::string& message) const { services.messages->dispt(message); }
};

}  // namespace tv
