#pragma once
#include <array>
#include <string>
#include <string_view>

#include "character/CharacterClasses.h"
#include "character/CharacterState.h"
#include "character/ClassesFile.h"
#include "character/NodeStart.h"

namespace tv {

constexpr const char* NAME_MISSING_MESSAGE = "You must enter a Character Name";

// The name as the creation screen keeps it: at most 17 characters (a UTF-8 sequence is
// never cut), line breaks and other control characters dropped, and a double quote,
// which a saved String cannot hold, shown as the apostrophe the save would store.
std::string CharacterNameFromText(std::string_view text);

// What a confirmation led to: either the quest starts at `start`, or `message` is shown.
struct CreationOutcome {
    bool accepted = false;
    std::string message;
    NodeStart start;
};

// The rules of the character creation screen. Opening it shows the warrior with its bonus
// added to the item table (which already holds the quest's start values); each next class
// removes the shown class's bonus and adds the next one's, so the quest's values survive
// any number of turns. Confirming writes the shown class's start items.
class CharacterCreation {
public:
    CharacterCreation(CharacterState& character, ClassStartItems startItems, NodeStart questStart);

    CharacterClass shownClass() const { return shown_; }
    const ClassInfo& shownInfo() const { return ClassInfoOf(shown_); }

    // The class button: moves to the next class and returns it.
    CharacterClass nextClass();

    // The five statistic lines: HP, Power, MP, Magic Level, Jades ("HP: 150 \ 150").
    std::array<std::string, 5> statLines() const;

    // The confirm button with the name box's text. An empty name is refused (a name of
    // blanks is not); otherwise the start items are assigned in file order, the
    // equipment numbers recomputed, and the quest's start returned.
    CreationOutcome confirm(std::string_view nameText);

private:
    CharacterState& character_;
    ClassStartItems startItems_;
    NodeStart questStart_;
    CharacterClass shown_ = CharacterClass::Warrior;
};

}  // namespace tv
