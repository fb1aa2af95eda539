#include "app/App.h"

#include <cstdio>

#include "character/screens/CharacterScreens.h"
#include "common/Paths.h"
#include "dialog/screens/DialogScreens.h"
#include "engine/MusicPlayers.h"
#include "engine/SharedMusicStream.h"
#include "engine/SoundService.h"
#include "inventory/screens/InventoryScreens.h"
#include "level/screens/LevelScreens.h"
#include "lobby/screens/LobbyPlatform.h"
#include "lobby/screens/LobbyScreens.h"
#include "multiplayer/CoopSession.h"
#include "persistence/screens/PersistenceScreens.h"
#include "platform/Clock.h"
#include "platform/video/MediaPlayer.h"
#include "start/StartProgram.h"
#include "start/screens/Pop.h"
#include "start/screens/StartScreens.h"
#include "start/screens/Strt.h"
#include "start/screens/SystemServices.h"
#include "ui/FileDialog.h"
#include "ui/FrameKeeper.h"
#include "ui/Host.h"
#include "ui/MessageBox.h"
#include "ui/Navigator.h"
#include "ui/Pollers.h"
#include "ui/ScreenStack.h"

namespace tv {

// Everything that lives while the program runs, in the order it is built; the screens
// go first when it ends (stop), while the players and the audio they use are still there.
struct App::Running {
    Running(AppParts p, Game& game)
        : parts(std::move(p)),
          musicStream(parts.audio),
          sound(musicStream.addPlayer(),
                [this](const std::string& message) { ui::ShowMessageBox(stack, "Thornvale", message); }),
          media(parts.makeMedia(musicStream.addPlayer())),
          music(*media),
          toolkitDialogs(stack),
          messages(game),
          navigator(stack, messages) {}

    AppParts parts;
    ui::ScreenStack stack;
    SharedMusicStream musicStream;
    SoundService sound;
    std::unique_ptr<MediaPlayerFactory> media;
    MusicPlayers music;
    ui::ToolkitFileDialogs toolkitDialogs;
    PopupMessages messages;
    ui::Navigator navigator;
    ui::Pollers pollers;
    ui::Pollers::Registration musicPoll;
    std::unique_ptr<CoopSession> coop;
    ui::Pollers::Registration coopPoll;
    ui::FrameKeeper frames;
};

App::App(const std::string& dataFolder) {
    StartReport report = StartProgram(game_.settings, game_.character, dataFolder);
    notices_ = std::move(report.notices);
    fatal_ = std::move(report.fatal);
    // Told on standard error at once, so they are read even when no window opens.
    for (const auto& notice : notices_) std::fprintf(stderr, "thornvale: %s\n", notice.c_str());
    if (fatal_) std::fprintf(stderr, "thornvale: %s\n", fatal_->c_str());
}

App::~App() { stop(); }

ui::ScreenStack& App::screens() { return running_->stack; }
ui::Navigator& App::navigator() { return running_->navigator; }

void App::start(AppParts parts) {
    running_ = std::make_unique<Running>(std::move(parts), game_);
    Running& r = *running_;
    Services& s = game_.services;
    s.clock = &r.parts.clock;
    s.random = &r.parts.random;
    s.sound = &r.sound;
    s.music = &r.music;
    s.media = r.media.get();
    s.dialogs = r.parts.dialogs ? r.parts.dialogs : &r.toolkitDialogs;
    s.system = &r.parts.system;
    s.navigator = &r.navigator;
    s.messages = &r.messages;
    s.timers = &r.stack.timers();
    s.pollers = &r.pollers;
    s.views = &r.parts.views;
    s.heldKeys = &r.stack.heldInput();
    game_.frontEnd.soundStarted = r.parts.audioStarted;
    r.musicPoll = r.pollers.add("music", [&music = r.music](std::uint32_t now) { music.update(now); });
    if (r.parts.peers) {
        r.coop = std::make_unique<CoopSession>(game_, *r.parts.peers);
        s.session = r.coop.get();
        // Every turn, also while a menu pauses the level: acknowledgements and time-outs flow.
        r.coopPoll = r.pollers.add("peer session", [&coop = *r.coop](std::uint32_t) { coop.service(); });
    }
    RegisterStartScreens(game_);
    RegisterCharacterScreens(game_);
    RegisterLevelScreens(game_);
    RegisterPersistenceScreens(game_);
    RegisterDialogScreens(game_);
    RegisterInventoryScreens(game_);
    RegisterLobbyScreens(game_, r.parts.lobby ? *r.parts.lobby : RealLobbyPlatform());

    game_.frontEnd.startNotices = notices_;
    SystemServices& system = r.parts.system;
    if (fatal_) {
        // Without the item catalogue no game can be played: say why, then end.
        ui::ShowMessageBox(r.stack, "Thornvale", *fatal_, [&system] { system.EndProgram(); });
        return;
    }
    system.LockSystemKeys();
    r.navigator.open(screen_ids::frb);
    system.RunProgram(JoinPath(game_.settings.dataFolder, "ad.exe"));
}

bool App::turn() {
    if (!running_) return false;
    Running& r = *running_;
    ui::Host& host = r.parts.host;
    if (r.parts.system.hasEnded() || !host.run()) {
        stop();
        return false;
    }
    ui::ScreenStack& stack = r.stack;
    // Input.
    if (host.takeFocusLost()) stack.releaseHeld();
    if (host.takeRestored()) {
        stack.restoreViews();
        r.frames.forget();
    }
    for (ui::InputEvent e; host.nextInput(e);) stack.handleInput(e);
    // What polls, then the timers, then the screens and their views, all at one time.
    const std::uint32_t now = r.parts.clock.nowMs();
    r.pollers.run(now, [&stack](const std::function<void()>& poll) { stack.guard(poll); });
    stack.runTimers(now);
    stack.tick(now);
    openQuestWhenTheTitleIsReady();
    // Drawing: only what differs from the frame on screen.
    r.frames.drawTurn(host, stack, r.parts.painter, now);
    stack.collectUnloaded();
    return true;
}

void App::openQuestWhenTheTitleIsReady() {
    // Once the title has told what start-up reset and the player closed that popup, so the
    // popup does not hide the quest.
    const FrontEndState& front = game_.frontEnd;
    if (questToOpen_.empty() || front.currentForm != screen_ids::strt || !front.startNotices.empty()) return;
    ui::ScreenStack& stack = running_->stack;
    Strt* title = stack.find<Strt>(screen_ids::strt);
    if (!title || !title->enabled) return;
    const ui::FileChoice choice{questToOpen_, BareFileName(questToOpen_)};
    questToOpen_.clear();
    stack.guard([&] { title->customQuestChosen(choice); });
}

std::uint32_t App::idleWaitMs() {
    if (!running_) return 0;
    Running& r = *running_;
    if (!r.parts.host.keepsFrames()) return 0;
    return r.frames.idleWait(r.parts.clock.nowMs(), r.stack.timers());
}

void App::stop() {
    if (!running_) return;
    Running& r = *running_;
    // Screens and players stop before the audio goes.
    r.stack.clear();
    r.music.stopAll();
    r.parts.system.SetDisplayMode(game_.settings.desktopWidth, game_.settings.desktopHeight);
    r.parts.system.UnlockSystemKeys();
    game_.services = Services{};
    running_.reset();
}

// A start that failed is no success, even though the player closed the message.
int App::exitStatus() const { return fatal_ ? 1 : 0; }

}  // namespace tv
