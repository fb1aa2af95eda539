/*
 * Checks a quest's dialog, scroll and shop nodes by reading each with the game's own reader, then
 * handing every file or node the record names to the context's need... calls. When a read throws a
 * DataError, the error is reported, and the node's other checks are skipped. The records come back
 * without line numbers, so a second pass with ValueLines maps each value's ordinal to its line,
 * and messages can point there. Dialog checks compare enemy changes with the level in play, and a
 * scroll clears that level for whatever follows it.
 */
#include "QuestStoryCheck.h"

#include <charconv>

#include "QuestCheckContext.h"
#include "QuestValueLines.h"
#include "common/DataError.h"
#include "dialog/DialogFile.h"
#include "dialog/ScrollFile.h"
#include "inventory/Shop.h"

namespace tv::check {

namespace {

// Values of a dialog file as its table numbers them.
enum DialogField { PORTRAIT = 1, SOUND = 6, MUSIC = 7, FIRST_NEXT = 8, CHANGES_HEADER = 29 };
// An enemy change: its lead word, then enemy, present, hostile, facesPlayer, model, ...
enum ChangeField { CHANGE_ENEMY = 1, CHANGE_MODEL = 5, CHANGE_VALUES = 11 };
// Values of a shop file.
enum ShopField { SHOP_PORTRAIT = 1 };
// Values of a scroll file.
enum ScrollField { VIDEO = 1, SCROLL_MUSIC = 2, NEXT = 10 };

// Returns false after reporting a DataError and telling the context the node's successors are
// unknown, so callers stop checking that node; any other exception passes through.
template <class Read>
bool ReadReporting(QuestCheckContext& context, Read read) {
    try {
        read();
        return true;
    } catch (const DataError& error) {
        context.report(error);
        context.successorsUnknown();
        return false;
    }
}

// Each skipped entry is reported at the line the reader recorded for it.
void ReportSkipped(QuestCheckContext& context, const std::string& path, const SkippedEntries& skipped) {
    for (const SkippedEntry& s : skipped) context.report({path, s.line}, s.problem);
}

// The enemy changes as the file writes them, each with its place: the reader keeps only the
// usable ones, without their lines.
void CheckEnemyChanges(QuestCheckContext& context, const std::string& path, const ValueLines& lines) {
    const std::vector<std::string>& texts = lines.texts();
    // Null when no level is in play, for example after a scroll; then enemy numbers go unchecked
    // and only models are looked for.
    const LevelScope* level = context.levelInPlay().get();
    // `lead` is a 0-based index: the first change's lead word is texts[29], its enemy texts[30]
    // and its model texts[34]. Each change takes 12 values (its lead word plus 11), so the next
    // lead is texts[41]. The walk stops at DIALOG_CHANGES_END or at the end of the values.
    for (std::size_t lead = CHANGES_HEADER; lead < texts.size() && texts[lead] != DIALOG_CHANGES_END;
         lead += 1 + CHANGE_VALUES) {
        // ValueLines counts from 1, so `lead + 1` turns the index into an ordinal; line(ordinal +
        // CHANGE_ENEMY) is then the line of texts[lead + CHANGE_ENEMY].
        const int ordinal = static_cast<int>(lead) + 1;
        // A change cut short before its model ends the walk, which keeps texts[lead +
        // CHANGE_MODEL] in range.
        if (lead + CHANGE_MODEL >= texts.size()) return;
        const std::string& number = texts[lead + CHANGE_ENEMY];
        int enemy = 0;
        // A text that is not a number leaves `enemy` at 0, so the count check below does not fire
        // for it.
        std::from_chars(number.data(), number.data() + number.size(), enemy);
        // An enemy number below 1 is among the reader's skipped entries.
        if (level && enemy > level->enemies)
            context.report({path, lines.line(ordinal + CHANGE_ENEMY)},
                           "the enemy change names enemy " + number + ", but " + level->node + " has " +
                               std::to_string(level->enemies) + " enemies; the change is skipped");
        const std::string& model = texts[lead + CHANGE_MODEL];
        // Only a model text of at least 4 characters is looked for.
        if (model.size() >= 4) context.needModel({path, lines.line(ordinal + CHANGE_MODEL)}, "the enemy change's model", model, true);
    }
}

}  // namespace

void CheckDialogNode(QuestCheckContext& context, const NodeVisit& visit) {
    DialogFile dialog;
    // When the read fails, nothing else of the dialog is checked.
    if (!ReadReporting(context, [&] { dialog = ReadDialogFile(visit.path); })) return;
    const ValueLines lines = ValueLines::Of(visit.path);
    auto at = [&](int ordinal) { return Place{visit.path, lines.line(ordinal)}; };
    ReportSkipped(context, visit.path, dialog.skipped);
    context.needPicture(at(PORTRAIT), "the portrait", context.folders().portraitFolder, dialog.portrait);
    context.needSound(at(SOUND), "the sound", dialog.sound);
    // DIALOG_MUSIC_OFF means the dialog plays no music, so no file is looked for.
    if (dialog.music != DIALOG_MUSIC_OFF) context.needSound(at(MUSIC), "the music", dialog.music);
    CheckEnemyChanges(context, visit.path, lines);
    // Choice k's next node is the value at ordinal FIRST_NEXT + k: the third choice (k = 2) stands
    // at value 10.
    for (std::size_t k = 0; k < dialog.choices.size(); ++k)
        context.needNode(at(FIRST_NEXT + static_cast<int>(k)), "the choice's next node", dialog.choices[k].next.node);
}

void CheckScrollNode(QuestCheckContext& context, const NodeVisit& visit) {
    ScrollFile scroll;
    if (!ReadReporting(context, [&] { scroll = ReadScrollFile(visit.path); })) return;
    const ValueLines lines = ValueLines::Of(visit.path);
    auto at = [&](int ordinal) { return Place{visit.path, lines.line(ordinal)}; };
    ReportSkipped(context, visit.path, scroll.skipped);
    context.needFile(at(VIDEO), "the video", context.folders().videoFolder, scroll.video);
    context.needSound(at(SCROLL_MUSIC), "the music", scroll.music);
    // The level is released before a scroll opens: what follows starts afresh.
    context.setLevelInPlay(nullptr);
    // A scroll that ends the quest names no next node.
    if (!scroll.questEnd) context.needNode(at(NEXT), "the next node", scroll.next.node);
}

void CheckShopNode(QuestCheckContext& context, const NodeVisit& visit) {
    ShopFile shop;
    // On a failed read, a shop only reports the error; unlike dialogs and scrolls, it does not
    // call successorsUnknown, and skipped entries are not reported.
    try {
        shop = ReadShopFile(visit.path);
    } catch (const DataError& error) {
        context.report(error);
        return;
    }
    const ValueLines lines = ValueLines::Of(visit.path);
    context.needPicture({visit.path, lines.line(SHOP_PORTRAIT)}, "the portrait", context.folders().portraitFolder,
                     shop.portrait);
}

}  // namespace tv::check
