#pragma once
#include <cstdint>

#include "lobby/screens/LobbyPlatform.h"
#include "ui/Screen.h"

namespace tv {

struct Game;
class Form1;

// The game loader `hlload`: once the character is chosen for a co-op game it opens the
// peer session (the host creates it and announces the game on the lobby server; the
// joiner joins the host and introduces itself), leaves the lobby and starts the quest.
// A join waits for the host's answer over later turns, never inside one.
class GameLoader : public ui::Screen {
public:
    GameLoader(Game& game, const LobbyPlatform& platform);

    ui::Timer& Timer1;

    void onLoad() override;
    void onTick(std::uint32_t nowMs) override;

private:
    void Timer1_Timer();
    void host();
    void startJoin();
    void finishJoin();
    void fail();
    void startQuest();
    Form1* lobbyScreen() const;
    // Logs out of the lobby server and closes the lobby's screens.
    void leaveLobby();

    Game& game_;
    const LobbyPlatform& platform_;
    bool joining_ = false;
};

// What the player reads when a game cannot be set up.
inline constexpr const char* kGameIsFull = "Game is full; could not join.";

}  // namespace tv
