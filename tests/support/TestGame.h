#pragma once
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/MusicPlayers.h"
#include "engine/SoundService.h"
#include "platform/StdRandom.h"
#include "start/screens/Pop.h"
#include "start/screens/StartScreens.h"
#include "support/FakeAudioBackend.h"
#include "support/FakeServices.h"
#include "support/ManualClock.h"
#include "ui/Navigator.h"
#include "ui/Pollers.h"
#include "ui/ScreenStack.h"

namespace tv {

// A whole game context for screen tests: every service is a test double, the front
// end's screens are registered, and the game folder is "/game/". Register the screens
// under test with `navigator` and open them by id.
struct TestGame {
    TestGame() {
        game.settings.dataFolder = "/game/";
        game.settings.folders.gameFolder = "/game/";
        game.settings.folders.soundFolder = "/game/snd/";
        sound.SetSoundFolder(game.settings.folders.soundFolder);
        Services& s = game.services;
        s.clock = &clock;
        s.random = &random;
        s.sound = &sound;
        s.music = &music;
        s.media = &media;
        s.dialogs = &dialogs;
        s.system = &system;
        s.navigator = &navigator;
        s.messages = &messages;
        s.timers = &screens.timers();
        s.pollers = &pollers;
        s.heldKeys = &screens.heldInput();
        RegisterStartScreens(game);
    }
    // The effects started so far, as file names.
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        for (int ch : audio.started) out.push_back(audio.loaded[ch].substr(audio.loaded[ch].rfind('/') + 1));
        return out;
    }

    Game game;
    Settings& settings = game.settings;
    CharacterState& character = game.character;
    ManualClock clock;
    StdRandom random{1};
    FakeAudioBackend audio;
    std::vector<std::string> reports;
    SoundService sound{audio, [this](const std::string& m) { reports.push_back(m); }};
    FakeMediaFactory media;
    MusicPlayers music{media};
    FakeFileDialogs dialogs;
    FakeSystem system;
    ui::Pollers pollers;
    ui::ScreenStack screens;  // after the services: its screens use them while they go
    PopupMessages messages{game};
    ui::Navigator navigator{screens, messages};
};

}  // namespace tv
