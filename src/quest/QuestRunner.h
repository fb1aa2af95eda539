#pragma once
#include <string>

#include "character/CharacterState.h"
#include "quest/NodeRunner.h"
#include "quest/QuestScreens.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

class Clock;
class SoundService;

// `RunQuestNode`, the single entry of the quest runner: the last three letters of the
// node's name, as written, say what it is ("lvl", "dlg", "shp", "scr", "cut"). A level is
// read completely (level and scene file) before anything changes, so a level that cannot
// be read throws DataError and leaves the game as it was. A name of no known kind changes
// nothing.
class QuestRunner : public NodeRunner {
public:
    struct Parts {
        QuestRunnerState& quest;
        CharacterState& character;
        const Settings& settings;  // folders and options, read when a node runs
        SoundService& sound;
        Clock& clock;
        QuestScreens& screens;
    };

    explicit QuestRunner(Parts parts) : p_(parts) {}

    void RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) override;

    // The level music choice; `resuming` restarts the saved game's music.
    void lmus(bool resuming);

    // Runs the level the player last played again from where it was entered, its enemies
    // as they were: the way back from a node that could not be read, when no other node
    // follows it. False, and nothing done, when no level was played.
    bool ReturnToLevel();

private:
    void startTicks();
    void runLevel(const std::string& node, Single x, Single y, Single z, Single heading);
    void runScroll(const NodeFile& scroll);
    bool startIsInsideCutsceneTrigger() const;
    void playMusic(const std::string& file);
    bool gameMusicOn() const { return p_.settings.options[OPT_GAME_MUSIC]; }
    // The file name of the game music playing now.
    std::string& currentMusic() { return p_.character.currentMusic; }

    Parts p_;
};

}  // namespace tv
