/*
 * Test doubles for the media, file dialog and system services: each records the calls it gets in
 * public fields for assertions and returns fixed answers instead of doing the work.
 * `FakeMediaFactory` keeps a list of live players, which each `FakeMediaPlayer` joins when built
 * and leaves when destroyed, so a test can look up what is playing by file name.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/video/MediaPlayer.h"
#include "start/screens/SystemServices.h"
#include "ui/FileDialog.h"

namespace tv {

// A media player that only remembers what it was asked.
class FakeMediaPlayer : public MediaPlayer {
public:
    // Adds itself to the factory's list, and the destructor removes it, so the list holds only
    // living players. Because `all_` is a reference, the list must outlive every player.
    explicit FakeMediaPlayer(std::vector<FakeMediaPlayer*>& all) : all_(all) { all_.push_back(this); }
    ~FakeMediaPlayer() override { std::erase(all_, this); }
    void setVolume(int v) override { volume_ = v; }
    int volume() const override { return volume_; }
    void open(const std::string& path) override {
        path_ = path;
        playing = false;
    }
    const std::string& file() const override { return path_; }
    void play() override {
        playing = true;
        ++plays;
    }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    // Never reports an end, so code that waits for a video to end keeps waiting with this player.
    bool ended() override { return false; }
    const std::string& error() const override { return error_; }
    void update(std::uint32_t) override { ++updates; }
    const VideoFrame* frame() const override { return nullptr; }

    bool playing = false;
    int plays = 0;
    int updates = 0;

private:
    std::vector<FakeMediaPlayer*>& all_;
    std::string path_;
    std::string error_;
    int volume_ = 0;
};

class FakeMediaFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> create() override { return std::make_unique<FakeMediaPlayer>(players); }
    // The player playing that file, or null.
    FakeMediaPlayer* playing(const std::string& path) {
        // Returns the first match in creation order; a player opened on the file but stopped
        // doesn't count.
        for (auto* p : players)
            if (p->file() == path && p->playing) return p;
        return nullptr;
    }
    std::vector<FakeMediaPlayer*> players;
};

// Answers file dialogs with whatever the test put in `answer`.
class FakeFileDialogs : public ui::FileDialogs {
public:
    void show(const ui::FileDialogRequest& request, std::function<void(const ui::FileChoice&)> done) override {
        last = request;
        ++shown;
        // The answer is handed over at once, inside `show`, so the caller's completion has run
        // before `show` returns.
        done(answer);
    }
    ui::FileChoice answer;
    ui::FileDialogRequest last;
    int shown = 0;
};

class FakeSystem : public SystemServices {
public:
    int desktopWidth() override { return 1920; }
    int desktopHeight() override { return 1080; }
    void SetDisplayMode(int w, int h) override { modes.push_back({w, h}); }
    void UnlockSystemKeys() override { ++unlocks; }
    void RunProgram(const std::string& path) override { programs.push_back(path); }
    void EndProgram() override { ++ends; }
    bool hasEnded() const override { return ends > 0; }
    std::vector<std::pair<int, int>> modes;
    std::vector<std::string> programs;
    int unlocks = 0;
    int ends = 0;
};

}  // namespace tv
