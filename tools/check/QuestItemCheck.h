#pragma once
#include <string>

namespace tv::check {

class QuestCheckContext;

// Reads the item catalogue at `path` with the game's reader and checks each item's sound:
// a plain file name of the sound folder (saved games keep only such names), and there.
void CheckItemCatalogue(QuestCheckContext& context, const std::string& path);

// Reads every item template of the template folder ("0.tpl" to "200.tpl") with the game's
// reader, and the header of the item picture each one names.
void CheckItemTemplates(QuestCheckContext& context);

}  // namespace tv::check
