/*
 * Parses dialog files with SeqReader in a fixed field order: portrait, texts, sounds, next nodes,
 * variable changes, the enemy change list and then the choices' start positions. Names that cannot
 * be used go into the file's skipped list and are not thrown. A missing file, an early end or a
 * wrong type throws from the reader. ReadEnemyChange and ReadNextNode read the single entries.
 */
#include "dialog/DialogFile.h"

#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

// The shortest model name with a skin: one letter before the four of ".md2".
constexpr std::size_t MIN_MODEL_NAME = 4;

std::string ReadNextNode(SeqReader& in, SkippedEntries& skipped) {
    std::string node = ReadNameOrSkip(in, "a next node", skipped);
    // An empty node already means a return to the level. A node of unknown kind is recorded as
    // skipped and turned into that same empty node.
    if (node.empty() || IsQuestNodeName(node)) return node;
    skipped.push_back({in.line(), "the next node \"" + node +
                                      "\" is of no known kind (lvl, dlg, shp, scr, cut); the choice returns to the level"});
    return {};
}

// Reads one change after its lead word; false when it is to be skipped.
bool ReadEnemyChange(SeqReader& in, DialogEnemyChange& c, SkippedEntries& skipped) {
    // Every field is read even after the change is known to be unusable, so the reader stops at
    // the next lead word.
    bool usable = true;
    c.enemy = in.readInteger("the enemy number");
    // Only numbers below 1 are caught here. A number past the level's enemies is skipped when the
    // change is applied, by ChangedEnemy.
    if (c.enemy < 1) {
        skipped.push_back({in.line(), "enemy number " + std::to_string(c.enemy) + " names no enemy; the change is skipped"});
        usable = false;
    }
    c.present = in.readBool("present");
    c.hostile = in.readBool("hostile");
    c.facesPlayer = in.readBool("faces the player");
    const std::size_t skippedBefore = skipped.size();
    c.model = ReadNameOrSkip(in, "the model", skipped);
    // ReadNameOrSkip reports a rejected name only by adding to skipped, so comparing the count
    // before and after shows it.
    if (skipped.size() != skippedBefore) usable = false;
    if (!c.model.empty() && c.model.size() < MIN_MODEL_NAME) {
        skipped.push_back({in.line(), "the model \"" + c.model +
                                          "\" is shorter than four characters; the change is skipped"});
        usable = false;
    }
    c.place = in.readBool("place");
    c.x = in.readSingle("x");
    c.y = in.readSingle("y");
    c.z = in.readSingle("z");
    c.heading = in.readSingle("the heading");
    c.alert = in.readBool("alert");
    return usable;
}

}  // namespace

DialogFile ReadDialog(SeqReader& in) {
    DialogFile d;
    d.portrait = ReadNameOrSkip(in, "the portrait", d.skipped);
    d.text = in.readString("the text", limits::kStoryTextBytes);
    for (DialogChoice& choice : d.choices) choice.text = in.readString("a choice", limits::kParagraphBytes);
    d.sound = ReadNameOrSkip(in, "the sound", d.skipped);
    d.music = ReadNameOrSkip(in, "the music", d.skipped);
    for (DialogChoice& choice : d.choices) choice.next.node = ReadNextNode(in, d.skipped);
    // Nine indexes, then nine amounts: slot j of choices 1, 2 and 3 stand together.
    for (std::size_t j = 0; j < 3; ++j)
        for (DialogChoice& choice : d.choices) choice.changes.indexes[j] = ReadRecordIndex(in, "a variable", d.skipped);
    for (std::size_t j = 0; j < 3; ++j)
        for (DialogChoice& choice : d.choices) choice.changes.amounts[j] = in.readInteger("an amount");

    in.readString("the enemy change list's header");
    for (;;) {
        // Each pass reads one lead word. Any word other than ENDECHANGE is followed by one full
        // change.
        if (in.readString("a lead word or ENDECHANGE") == DIALOG_CHANGES_END) break;
        DialogEnemyChange change;
        if (ReadEnemyChange(in, change, d.skipped)) d.enemyChanges.push_back(std::move(change));
    }
    for (DialogChoice& choice : d.choices) {
        choice.next.x = in.readSingle("a start x");
        choice.next.y = in.readSingle("a start y");
        choice.next.z = in.readSingle("a start z");
        choice.next.heading = in.readSingle("a start heading");
    }
    return d;
}

DialogFile ReadDialogFile(const std::string& path) {
    SeqReader in = SeqReader::Open(path, limits::kSmallDataFileBytes);
    return ReadDialog(in);
}

}  // namespace tv
