#pragma once
#include <cstdint>
#include <string>

namespace tv {

// The two-player game's globals: one copy, written by the lobby while a game is set up
// and by the session while it runs, read by every screen that behaves differently in a
// co-op game.
struct SessionState {
    bool multiplayerActive = false;  // a co-op game is being set up or played
    bool hostingGame = false;        // this player created the game
    int playerCount = 0;             // players in the session, as last asked
    bool partnerKnown = false;       // a joiner has the host's player information
    bool partnerPresent = false;     // the session holds the partner: the give button works
    bool joinAnnounced = false;      // message 13 went out in this game

    std::string partnerName;
    std::string partnerModel;  // the partner's class model file
    std::string partnerLevel;  // the scene file of the partner's level
    std::int16_t partnerActor = 0;
    bool partnerAvatarShown = false;  // the avatar exists in the current level

    // A hash of this player's quest files: two quests under one file name differ in it.
    std::string questHash;

    // Messages from the partner that failed the checks and were dropped.
    std::uint32_t droppedMessages = 0;
};

}  // namespace tv
