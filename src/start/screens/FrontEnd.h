#pragma once
#include <functional>
#include <string>

namespace tv {

struct Settings;
struct CharacterState;
class SoundService;
class MediaPlayerFactory;
class SystemServices;
namespace ui {
class ScreenStack;
class Screen;
class FileDialogs;
}  // namespace ui

// What the front-end screens (backdrop, title, video, popup, game over) share: the
// game's state, its services, and the globals of the front end.
struct FrontEnd {
    FrontEnd(Settings& settings, CharacterState& character, SoundService& sound, ui::ScreenStack& screens,
             MediaPlayerFactory& media, ui::FileDialogs& dialogs, SystemServices& system)
        : settings(settings), character(character), sound(sound), screens(screens), media(media), dialogs(dialogs),
          system(system) {}

    Settings& settings;
    CharacterState& character;
    SoundService& sound;
    ui::ScreenStack& screens;
    MediaPlayerFactory& media;
    ui::FileDialogs& dialogs;
    SystemServices& system;

    // False when the audio library could not be started at all.
    bool soundStarted = true;

    // The screen that the message popup disables while it shows.
    ui::Screen* currentForm = nullptr;
    // Closing the message popup ends the program (a lost multiplayer connection).
    bool exitAfterMessage = false;

    // Screens that later parts of the game provide; unset ones make their buttons do
    // nothing.
    std::function<void()> openMainQuest;                         // `mnc`
    std::function<void(const std::string& path)> openCustomQuest;  // `cust`, with the quest's full path
    std::function<void()> openOptions;                           // `opt`
    std::function<void()> openLobby;                             // `Form1`
    std::function<void()> releaseLobbyDownloader;               // the lobby's download object
    std::function<void()> gameOverCleanup;  // stop the game screen's engine, end a multiplayer game
    std::function<void()> resetToTitle;     // `ResetToTitle`
    // Whether the character-creation preview is up, and resuming it.
    std::function<bool()> creationViewActive;
    std::function<void()> resumeCreationView;

    // Full path of a picture of the interface folder "mnu".
    std::string menuPicture(const std::string& file) const;
    bool shapedMenus() const;
};

}  // namespace tv
