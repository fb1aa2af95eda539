#pragma once

namespace tv {

// The two-player peer session's globals.
struct SessionState {
    bool multiplayerActive = false;  // a joined game is running
    bool hosting = false;            // this player created the game
};

}  // namespace tv
