/*
 * Gives each player its own AudioBackend view of one shared backend. Effect calls pass straight
 * through, while music calls go through holder_, which records the player that last started music.
 */
#include "engine/SharedMusicStream.h"

namespace tv {

class SharedMusicStream::Player : public AudioBackend {
public:
    explicit Player(SharedMusicStream& stream) : stream_(stream) {}

    bool loadEffect(int channel, const std::string& path) override { return backend().loadEffect(channel, path); }
    void setEffectVolume(int channel, int hundredthsDb) override { backend().setEffectVolume(channel, hundredthsDb); }
    void playEffect(int channel) override { backend().playEffect(channel); }
    bool isEffectPlaying(int channel) override { return backend().isEffectPlaying(channel); }
    void waitBriefly() override { backend().waitBriefly(); }

    bool playMusic(const std::string& path, bool loop, int hundredthsDb) override {
        // The holder is taken before the backend call, so the player takes the stream even if
        // playing then fails.
        stream_.holder_ = this;
        return backend().playMusic(path, loop, hundredthsDb);
    }
    void stopMusic() override {
        // A player that no longer holds the stream does nothing here, so stopping it cannot cut
        // off another player's music.
        if (!holds()) return;
        stream_.holder_ = nullptr;
        backend().stopMusic();
    }
    // Answers false for any player that does not hold the stream, whatever the backend is playing.
    bool isMusicPlaying() override { return holds() && backend().isMusicPlaying(); }

private:
    bool holds() const { return stream_.holder_ == this; }
    AudioBackend& backend() { return stream_.backend_; }
    SharedMusicStream& stream_;
};

SharedMusicStream::SharedMusicStream(AudioBackend& backend) : backend_(backend) {}
SharedMusicStream::~SharedMusicStream() = default;

AudioBackend& SharedMusicStream::addPlayer() {
    players_.push_back(std::make_unique<Player>(*this));
    return *players_.back();
}

}  // namespace tv
