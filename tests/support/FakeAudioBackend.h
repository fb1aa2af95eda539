#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace tv {

// An audio backend that plays nothing: it remembers what each channel holds and what was
// started, and lets a test decide how long effects keep playing.
class FakeAudioBackend : public AudioBackend {
public:
    std::set<std::string> missingFiles;        // paths whose loading fails
    std::array<std::string, kChannels> loaded{};
    std::array<int, kChannels> volume{};
    std::array<int, kChannels> playsLeft{};     // polls for which an effect still reports playing
    std::vector<int> started;                   // channels started, in order
    int effectLength = 0;                       // polls a newly started effect keeps playing
    int waits = 0;
    std::string music;
    bool musicLoops = false;
    bool musicPlaying = false;

    bool loadEffect(int channel, const std::string& path) override {
        if (missingFiles.count(path)) return false;
        loaded[channel] = path;
        return true;
    }
    void setEffectVolume(int channel, int hundredthsDb) override { volume[channel] = hundredthsDb; }
    void playEffect(int channel) override {
        started.push_back(channel);
        playsLeft[channel] = effectLength;
    }
    bool isEffectPlaying(int channel) override { return playsLeft[channel] > 0; }
    bool playMusic(const std::string& path, bool loop, int) override {
        music = path;
        musicLoops = loop;
        musicPlaying = true;
        return true;
    }
    void stopMusic() override { musicPlaying = false; }
    bool isMusicPlaying() override { return musicPlaying; }
    // Time passes: every playing effect comes one poll closer to its end.
    void waitBriefly() override {
        ++waits;
        for (int& left : playsLeft)
            if (left > 0) --left;
    }
};

}  // namespace tv
