#pragma once
#include "common/SeqTypes.h"

namespace tv {

// The two-player session as the level tick sees it: each tick of a multiplayer game
// sends the player's position and handles the partner's messages. The level runtime
// reaches it only through this seam; without a session the game is single-player.
class LevelSession {
public:
    virtual ~LevelSession() = default;
    virtual bool multiplayerActive() const = 0;
    // Message 2: the player's position and heading.
    virtual void SendPlayerPosition(Single x, Single y, Single z, Single heading) = 0;
    virtual void PumpSessionMessages() = 0;
};

}  // namespace tv
