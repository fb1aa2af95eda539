#pragma once
#include <array>
#include <string>
#include <vector>

#include "character/NodeStart.h"
#include "dialog/StoryText.h"

namespace tv {

class SeqReader;

// One change to an enemy of the loaded level, applied when the dialog is shown.
struct DialogEnemyChange {
    Integer enemy = 0;         // enemy number, from 1
    bool present = false;      // bring it into the scene, or take it out
    bool hostile = false;
    bool facesPlayer = false;
    std::string model;         // "" keeps the enemy's model
    bool place = false;        // put its actor at x, y, z with heading
    Single x = 0, y = 0, z = 0, heading = 0;
    bool alert = false;        // aggro at once; its alert sound plays when the dialog is left
};

// One of the three choices: its text ("" none), the quest variables it changes and the node
// it runs ("" back to the level) with the player's start there.
struct DialogChoice {
    std::string text;
    RecordChanges changes;
    NodeStart next;
};

// A dialog file (".dlg") as read, before "@" becomes the character's name.
struct DialogFile {
    std::string portrait;  // picture in the portraits folder, "" none
    std::string text;
    std::array<DialogChoice, 3> choices;
    std::string sound;     // played when shown, "" none
    std::string music;     // DIALOG_MUSIC_OFF stops it, "" leaves it, else a file in the sound folder
    std::vector<DialogEnemyChange> enemyChanges;
    SkippedEntries skipped;  // entries read but not acted on
};

constexpr const char* DIALOG_MUSIC_OFF = "off";
constexpr const char* DIALOG_CHANGES_END = "ENDECHANGE";

// Reads a whole dialog file. A missing file, one that ends early or a value of the wrong
// type throws DataError naming the file and the line. Entries that cannot be acted on are
// skipped and listed in `skipped`: a file name leaving its folder, a next node of no known
// kind (the choice then returns to the level), a variable index outside the table, an
// enemy change naming no enemy or a model name shorter than four characters.
DialogFile ReadDialog(SeqReader& in);
DialogFile ReadDialogFile(const std::string& path);

}  // namespace tv
