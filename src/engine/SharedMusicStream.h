#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace tv {

// The audio library plays one music stream; several players of the program use it (the
// game's music, and the media players of the title and video screens). Each player gets
// its own view of the backend: effects pass straight through, while a player's music
// stop and status speak for that player only. The player that started music last holds
// the stream; stopping any other player leaves it playing.
class SharedMusicStream {
public:
    explicit SharedMusicStream(AudioBackend& backend);
    ~SharedMusicStream();
    SharedMusicStream(const SharedMusicStream&) = delete;
    SharedMusicStream& operator=(const SharedMusicStream&) = delete;

    // A new player on the stream; it lives as long as this object.
    AudioBackend& addPlayer();

private:
    class Player;
    AudioBackend& backend_;
    const Player* holder_ = nullptr;
    std::vector<std::unique_ptr<Player>> players_;
};

}  // namespace tv
