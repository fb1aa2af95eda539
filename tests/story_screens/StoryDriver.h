#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "dialog/screens/Frd.h"
#include "dialog/screens/Scr.h"

namespace tv::testing {

// A video the test ends when it likes; a missing file reports an error as a real player does.
class EndableVideo : public MediaPlayer {
public:
    void setVolume(int) override {}
    int volume() const override { return 0; }
    void open(const std::string& path) override {
        file_ = path;
        playing = finished = false;
    }
    const std::string& file() const override { return file_; }
    void play() override { playing = !file_.empty(); }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    bool ended() override { return finished; }
    const std::string& error() const override { return error_; }
    void update(std::uint32_t) override {}
    const VideoFrame* frame() const override { return nullptr; }

    bool playing = false;
    bool finished = false;
    std::string error_;

private:
    std::string file_;
};

class EndableVideos : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> create() override {
        auto p = std::make_unique<EndableVideo>();
        last = p.get();
        return p;
    }
    EndableVideo* last = nullptr;
};

// The game driver with the story screens registered, on a copy of a quest folder (by
// default the game fixture: two small levels, the first leading to the second) into which
// tests write their story files.
class StoryDriver : public GameDriver {
public:
    explicit StoryDriver(const std::filesystem::path& quest = GAME_FIXTURE);

    // Writes a file of the quest folder, one value a line.
    void write(const std::string& relative, const std::vector<std::string>& values);

    // Title, main quest, new game: character creation with its preview ready.
    void openCreation();
    // ... then a name and confirm: the first level, loaded and running.
    void startNewGame(const std::string& name = "Alda");
    void runNode(const std::string& node);

    Single value(int record) const { return character.items[static_cast<std::size_t>(record)].value; }
    Frd* dialog() const { return screens.find<Frd>(screen_ids::frd); }
    Scr* scroll() const { return screens.find<Scr>(screen_ids::scr); }
    void answerFileDialog(const std::filesystem::path& path);

    EndableVideos videos;
};

// Quoted for a file: "text".
std::string Q(const std::string& text);

}  // namespace tv::testing
