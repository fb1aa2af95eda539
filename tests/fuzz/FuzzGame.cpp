/*
 * Runs a game under fuzzing with no screens. It builds its settings in the scratch folder with
 * default options and keys, gives the character the shipped items and fixed starting stats, and
 * starts the quest from main.qst. play advances frames with scripted input and shows at most one
 * queued dialog, shop or scroll per frame, answering each one automatically. A DataError at any
 * step is kept in messages and does not end the run. newGameAsBefore copies the state of one game
 * started once per process, so each input begins from the same built scene.
 */
#include "FuzzGame.h"

#include "FuzzScratch.h"
#include "common/DataError.h"
#include "dialog/DialogLogic.h"
#include "dialog/ScrollLogic.h"
#include "inventory/Shop.h"
#include "persistence/MainQuestMenu.h"
#include "quest/QuestNames.h"
#include "start/ConfigFiles.h"
#include "start/DataFolders.h"

namespace tv::fuzz {

namespace {

// items.dat is read once per process; every game starts from a copy.
const ItemTable& ShippedItems() {
    // Built on first use only. The table is cleared before the catalogue is read, so entries
    // missing from the file start cleared.
    static const ItemTable items = [] {
        ItemTable t{};
        ClearItemTable(t);
        LoadItemCatalogue(t, Scratch() + "items.dat");
        return t;
    }();
    return items;
}

}  // namespace

FuzzGame::FuzzGame() {
    // The data folder has to be set before SetDataFolders, which derives the other folders from
    // it; the sound folder is taken from those.
    settings.dataFolder = Scratch();
    settings.options = DefaultOptions();
    settings.keys = DefaultKeyBindings();
    SetDataFolders(settings);
    sound.SetSoundFolder(settings.folders.soundFolder);
    character.items = ShippedItems();
    character.characterName = "Fuzz";
    character.questFile = "main.qst";
    character.classModel = "war.md2";
    // Starting stats written straight into the item table, each converted to Single: for example
    // 40 hit points out of 40 and 500 jades.
    for (auto [record, value] : {std::pair{REC_HP, 40}, {REC_MAX_HP, 40}, {REC_MP, 20}, {REC_MAX_MP, 20},
                                 {REC_JADES, 500}, {REC_MAX_JADES, 10000}, {REC_LEVEL, 1}, {REC_NEXT_XP, 100},
                                 {REC_SPELL_LEVEL, 1}, {REC_POWER, 5}, {FIRST_SPELL, 1}})
        character.items[static_cast<std::size_t>(record)].value = static_cast<Single>(value);
    character.selectedSpell = 0;
    // The engine's events come to this game from now on.
    engine.setEvents(this);
    quest.lastTick = clock.now;
}

void FuzzGame::newGame() {
    try {
        // A DataError from the quest header or the start node is recorded, and no node is run.
        const NodeStart start = StartNewGame(ReadQuestHeader(Scratch() + "main.qst"), character, quest);
        run(start.node, start.x, start.y, start.z, start.heading);
    } catch (const DataError& e) {
        messages.push_back(e.what());
    }
}

void FuzzGame::newGameAsBefore() {
    // Built once and kept for the process: a new game played two frames, so its scene is ready.
    // Each later call copies its state instead of loading the quest again.
    static FuzzGame* const started = [] {
        auto* game = new FuzzGame;
        game->newGame();
        game->play(2);  // Ready: the scene is built
        return game;
    }();
    clock = started->clock;
    random = started->random;
    engine = started->engine;
    // Set again after the copy so that this game, not the stored one, receives the engine's
    // events.
    engine.setEvents(this);
    settings = started->settings;
    cut = started->cut;
    quest = started->quest;
    level = started->level;
    character = started->character;
}

void FuzzGame::run(const std::string& node, Single x, Single y, Single z, Single heading) {
    try {
        runner.RunQuestNode(node, x, y, z, heading);
    } catch (const DataError& e) {
        messages.push_back(e.what());
    }
}

void FuzzGame::play(int frames) {
    // Each frame sets the input, moves the clock 25 ms and runs one engine turn, then shows one
    // pending screen. A DataError inside the turn is recorded and play goes on; only the end of
    // the quest stops the loop early.
    for (int turn = 0; turn < frames && !questEnded_; ++turn) {
        press(turn);
        clock.now += 25;
        try {
            engine.runTurn(clock.now);
        } catch (const DataError& e) {
            messages.push_back(e.what());
        }
        showPending();
    }
}

// Forward most of the time, turning now and then, striking and casting in bursts.
void FuzzGame::press(int turn) {
    // Over a 40-turn cycle, forward is held for 30 turns and turn for 10, so at turn 35 only turn
    // is held. Use fires on turn 3 of every 16, mouse button 1 goes down on 5 and up on 7 of every
    // 12, and a cast is clicked on turn 20 of every 50.
    const KeyBindings& k = settings.keys;
    held.set(k.key[KEY_FORWARD], turn % 40 < 30);
    held.set(k.key[KEY_TURN], turn % 40 >= 30);
    held.set(k.key[KEY_USE], turn % 16 == 3);
    if (turn % 12 == 5) engine.pressMouse(1);
    if (turn % 12 == 7) engine.releaseMouse(1);
    if (turn % 50 == 20) runtime.castClicked();
}

void FuzzGame::stopLevelView() {
    engine.StopRendering();
    engine.Terminate();
}

void FuzzGame::closeLevelView() {
    // Unlike stopLevelView, this also marks the quest's engine as stopped.
    quest.engineStopped = true;
    engine.StopRendering();
    engine.Terminate();
}

void FuzzGame::startCutscene(const NodeFile& script) {
    try {
        player.LoadCutScript(script.node, script.path);
    } catch (const DataError& e) {
        messages.push_back(e.what());  // the cutscene has ended; the player plays on
    }
    // The engine resumes whether or not the cut script loaded.
    engine.SetPaused(false);
}

void FuzzGame::showPending() {
    if (pending_.empty()) return;
    // Copied before pop_front, which would destroy the front element. Screens are shown oldest
    // first, one per call: dlg goes to a dialog, shp to a shop, and any other kind to a scroll.
    const NodeFile next = pending_.front();
    pending_.pop_front();
    const std::string_view kind = NodeKind(next.node);
    try {
        if (kind == "dlg") showDialog(next);
        else if (kind == "shp") showShop(next);
        else showScroll(next);
    } catch (const DataError& e) {
        messages.push_back(e.what());
    }
}

void FuzzGame::showDialog(const NodeFile& dialog) {
    DialogState state;
    // The dialog gets the engine only while a level is loaded, and null otherwise.
    DialogLogic logic{DialogContext{state, quest, character, settings, quest.levelLoaded ? &engine : nullptr, sound, clock,
                                    runner}};
    try {
        logic.ldlg(dialog.path);
    } catch (const DataError& e) {
        messages.push_back(e.what());
        // A dialog that fails to load still has to return play to the level.
        ReturnToLevel(logic.context());
        return;
    }
    logic.applyEnemyChanges();
    // The last choice that has a text, else OK.
    for (int k = 3; k >= 1; --k)
        if (auto exit = logic.choose(k)) return LeaveDialog(logic.context(), *exit);
    if (auto exit = logic.ok()) LeaveDialog(logic.context(), *exit);
}

void FuzzGame::showShop(const NodeFile& shop) {
    try {
        const ShopFile file = ReadShopFile(shop.path);
        ShopEntries(character.items, file);
        for (int item : file.goods)
            if (item > 18) Buy(character.items, item);
    } catch (const DataError& e) {
        messages.push_back(e.what());
    }
    // Whether the shop loaded or not, the engine is unpaused and play resumes at the current time.
    engine.SetPaused(false);
    runtime.resumeFromScreen(clock.now);
}

void FuzzGame::showScroll(const NodeFile& scroll) {
    ScrollLogic logic{ScrollContext{character, settings, sound}};
    logic.loadf(scroll.path);
    // Any video ends at once, 20 ticks pass, and then Continue is clicked. At the quest's end play
    // stops; otherwise the next node runs at the position and heading the scroll gives.
    if (logic.videoPlaying()) logic.videoEnded();
    for (int tick = 0; tick < 20; ++tick) logic.tick();
    const ScrollExit exit = logic.continueClicked();
    if (exit.questEnd) {
        questEnded_ = true;
        return;
    }
    run(exit.next.node, exit.next.x, exit.next.y, exit.next.z, exit.next.heading);
}

}  // namespace tv::fuzz
