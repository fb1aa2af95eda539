#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameCommandLine.h"

namespace tv {

class AudioBackend;
class PeerTransport;
struct LobbyPlatform;
class Clock;
class MediaPlayerFactory;
class Random;
class SystemServices;
namespace ui {
class EngineViews;
class FileDialogs;
class Host;
class Navigator;
class Painter;
class ScreenStack;
}  // namespace ui

// The platform parts the app is built from: the real ones in the game, test doubles and
// a headless host in tests.
struct AppParts {
    ui::Host& host;
    ui::Painter& painter;
    Clock& clock;
    Random& random;
    AudioBackend& audio;
    bool audioStarted = true;  // false when the audio library could not start at all
    // Makes the media players (videos, the title and video music) on their share of the
    // music stream.
    std::function<std::unique_ptr<MediaPlayerFactory>(AudioBackend& music)> makeMedia;
    SystemServices& system;
    ui::EngineViews& views;
    ui::FileDialogs* dialogs = nullptr;  // null: the toolkit's own file dialog
    // The co-op game's peer transport (null: no co-op games) and what the lobby screens
    // are built from (null: the real sockets and downloads).
    PeerTransport* peers = nullptr;
    const LobbyPlatform* lobby = nullptr;
};

// The whole program without its window: start-up, the screens, and the frame loop run
// one turn at a time, so a test can drive the real screens with a manual clock.
class App {
public:
    // Reads the configuration files and the item catalogue of the game data folder
    // `dataFolder` (`StartProgram`): the settings decide how the window opens.
    explicit App(const std::string& dataFolder);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Wires the services and shows the backdrop, which opens the title a turn later; or,
    // when the game cannot start, says why and ends once the message is closed.
    void start(AppParts parts);
    // One turn of the frame loop: input, what polls, timers, screens and views, drawing.
    // A frame that looks like the one on screen is not drawn again when the host keeps
    // frames. False once the program has ended or the window has closed.
    bool turn();
    // How long the host may wait for input before the next turn (0: the next frame's time);
    // above 0 once the picture has stood still for a while.
    std::uint32_t idleWaitMs();
    // 0, or 1 when the game could not start.
    int exitStatus() const;

    // Opens the custom quest at `questPath` once the title has the focus, as its Custom
    // Quest button would (the command line's --quest).
    void openQuestAtTitle(const std::string& questPath) { questToOpen_ = questPath; }

    Game& game() { return game_; }
    ui::ScreenStack& screens();
    ui::Navigator& navigator();

private:
    struct Running;
    void stop();
    void openQuestWhenTheTitleIsReady();
    Game game_;
    std::vector<std::string> notices_;
    std::string questToOpen_;
    std::optional<std::string> fatal_;
    std::unique_ptr<Running> running_;
};

// What plays a game in a player's place (a scripted run recording a journal): the host
// it puts around the window, given the App it watches, and the clock the turns read.
struct GameDriver {
    std::function<ui::Host&(ui::Host& window, App& app)> around;
    Clock* clock = nullptr;
    std::optional<std::uint32_t> seed;  // the random generator's, for a run that repeats itself
};

// The game on the game data folder `dataFolder`: the window, the audio and the real
// platform around an App, until it ends. `line` adds the command line's choices; a
// `driver` plays instead of the window's player. Returns the exit status.
int RunThornvale(const std::string& dataFolder, const GameCommandLine& line, GameDriver* driver = nullptr);

}  // namespace tv
