// The item names the pictures and templates are drawn for: read from the game's items.dat
// when it exists, else a built-in catalogue laid out like it.
#include "Generator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tv::assets {

namespace {

// Builds the 131-entry item table, indexes 0 to 130, that the picture and template jobs draw from,
// and collects file names quoted inside game files. loadCatalogue runs a text file through
// tokenize and toInt and expects 130 records of eleven values after the fixed entry 0, "None". It
// falls back to defaults when the path is empty or the file cannot be opened. defaults fills the
// same layout from kDefaults, kGoods and kSpells, with stats computed from each entry's position.
// namedFiles scans a folder tree for quoted strings that look like plain file names with a given
// extension.
struct Token {
    std::string text;
    bool quoted = false;
    int line = 0;
};

// Splits the sequential text format into values: a quoted String runs to its closing quote,
// any other value ends at a comma or the end of the line.
std::vector<Token> tokenize(const std::string& data, const std::string& file) {
    std::vector<Token> out;
    size_t i = 0;
    int line = 1;
    while (i < data.size()) {
        char c = data[i];
        // Line numbers are counted here only for error messages and Token::line.
        if (c == '\n') { ++line; ++i; continue; }
        // Separators and blanks are skipped one at a time, so leading blanks are dropped and an
        // empty field between two commas yields no token at all.
        if (c == '\r' || c == ' ' || c == '\t' || c == ',') { ++i; continue; }
        Token t;
        t.line = line;
        if (c == '"') {
            // There is no escape syntax: the next quote always ends the String, so a String cannot
            // contain a quote.
            size_t end = data.find('"', i + 1);
            if (end == std::string::npos)
                throw std::runtime_error(file + ":" + std::to_string(line) + ": a String has no closing quote");
            t.text = data.substr(i + 1, end - i - 1);
            t.quoted = true;
            // Newlines inside the String still advance the counter, so later tokens report the
            // right line, while this token keeps the line where it opened.
            for (size_t k = i; k < end; ++k) if (data[k] == '\n') ++line;
            i = end + 1;
        } else {
            size_t end = i;
            while (end < data.size() && data[end] != ',' && data[end] != '\n' && data[end] != '\r') ++end;
            t.text = data.substr(i, end - i);
            while (!t.text.empty() && (t.text.back() == ' ' || t.text.back() == '\t')) t.text.pop_back();
            i = end;
        }
        out.push_back(t);
    }
    return out;
}

// Parses through strtod so that "12", "12.0" and "1.2e1" are all accepted, then rounds to the
// nearest int.
int toInt(const Token& t, const std::string& file, const char* what) {
    if (t.quoted) throw std::runtime_error(file + ":" + std::to_string(t.line) + ": expected a number for " + what + ", found a String");
    char* end = nullptr;
    double v = std::strtod(t.text.c_str(), &end);
    // end must reach the terminator, so trailing text such as "12x" is rejected rather than read
    // as 12.
    if (t.text.empty() || *end != '\0')
        throw std::runtime_error(file + ":" + std::to_string(t.line) + ": expected a number for " + what + ", found '" + t.text + "'");
    // nearbyint follows the current rounding mode; under the default mode "2.5" gives 2 and "3.5"
    // gives 4.
    return int(std::nearbyint(v));
}

// One catalogue record in file order after the name; kDefaults rows are copied field by field into
// entries 19 to 36.
struct Def {
    const char* name;
    int potency, reach, magical, defence, price;
    const char* sound;
    int reqStat, reqValue, delay;
};

// Index 19 onward; a stand-in until the quest's own catalogue exists.
const Def kDefaults[] = {
    {"Minor Healing Potion", 25, 0, 0, 0, 15, "potion.wav", 0, 0, 0},
    {"Healing Potion", 50, 0, 0, 0, 35, "potion.wav", 0, 0, 0},
    {"Greater Healing Potion", 100, 0, 0, 0, 80, "potion.wav", 0, 0, 0},
    {"Elixir of Life", 250, 0, 0, 0, 200, "potion.wav", 0, 0, 0},
    {"Minor Mana Potion", 20, 0, 0, 0, 15, "potion.wav", 0, 0, 0},
    {"Mana Potion", 40, 0, 0, 0, 35, "potion.wav", 0, 0, 0},
    {"Greater Mana Potion", 80, 0, 0, 0, 80, "potion.wav", 0, 0, 0},
    {"Elixir of Mana", 200, 0, 0, 0, 200, "potion.wav", 0, 0, 0},
    {"Lucky Charm", 0, 0, 0, 0, 5, "pickup.wav", 0, 0, 0},
    {"Tome of Firebolt", 122, 0, 0, 0, 60, "page.wav", 10, 0, 0},
    {"Tome of Life Drain", 123, 0, 0, 0, 120, "page.wav", 10, 2, 0},
    {"Tome of Healing", 124, 0, 0, 0, 90, "page.wav", 10, 1, 0},
    {"Tome of Frost", 125, 0, 0, 0, 150, "page.wav", 10, 3, 0},
    {"Tome of Lightning", 126, 0, 0, 0, 220, "page.wav", 10, 5, 0},
    {"Tome of Blood Pact", 127, 0, 0, 0, 260, "page.wav", 10, 6, 0},
    {"Tome of Stone Fist", 128, 0, 0, 0, 300, "page.wav", 10, 8, 0},
    {"Tome of Holy Light", 129, 0, 0, 0, 400, "page.wav", 10, 10, 0},
    {"Tome of the Meteor", 130, 0, 0, 0, 600, "page.wav", 10, 14, 0},
};

// 84 names placed in order at indexes 37 to 120. defaults derives stats from the position in this
// list: the first 24 are weapons and the next 36 armour, so the group sizes must stay as
// commented.
const char* kGoods[] = {
    // weapons 37..60
    "Rusty Dagger", "Dagger", "Short Sword", "Long Sword", "Broadsword", "Bastard Sword", "Hand Axe", "Battle Axe",
    "Mace", "War Hammer", "Spear", "Halberd", "Short Bow", "Hunting Bow", "Long Bow", "Elven Bow",
    "Oak Staff", "Runed Staff", "Staff of Embers", "Staff of Storms", "Thornblade", "Moonblade", "Doom Axe", "Crossbow",
    // armour 61..96
    "Leather Cap", "Iron Helm", "Horned Helm", "Great Helm", "Hood of Shadows", "Circlet of Wisdom",
    "Padded Vest", "Leather Armour", "Studded Leather", "Chain Mail", "Scale Mail", "Plate Armour", "Robe of the Magi", "Dragonscale Mail",
    "Wooden Shield", "Buckler", "Kite Shield", "Tower Shield", "Runed Shield", "Spiked Gloves",
    "Leather Gloves", "Gauntlets", "Leather Boots", "Iron Greaves", "Boots of Speed", "Plate Greaves",
    "Silver Ring", "Ring of Warding", "Amulet of Thorns", "Bone Charm", "Cloak", "Elven Cloak", "Belt of Might", "Bracers",
    "Troll Hide", "Wolf Pelt",
    // goods and keys 97..120
    "Iron Key", "Silver Key", "Skull Key", "Old Map", "Sealed Letter", "Ruby", "Sapphire", "Emerald",
    "Torch", "Rope", "Healing Herb", "Nightshade", "Goblin Ear", "Wolf Fang", "Troll Tooth", "Bone Dust",
    "Holy Water", "Lantern", "Lockpick", "Bread", "Ale", "Crown of Thornvale", "Ancient Rune", "Dragon Egg",
};

// Nine names for indexes 122 to 130, matching the spell numbers the tomes in kDefaults carry as
// potency.
const char* kSpells[] = {"Firebolt", "Life Drain", "Healing", "Frost Shard", "Lightning", "Blood Pact", "Stone Fist", "Holy Light", "Meteor"};

std::vector<CatalogueItem> defaults() {
    std::vector<CatalogueItem> items(131);
    // Each entry's index equals its position, which iconFor and isRealItem rely on.
    for (int i = 0; i <= 130; ++i) items[i].index = i;
    items[0].name = "None";
    const char* stats[] = {"HP", "Max HP", "MP", "Max MP", "Jades", "Max Jades", "Level", "XP", "Next XP", "Spell Level", "Power"};
    // Entries 1 to 11 get stat names (for example, 10 is "Spell Level", which tomes name as
    // reqStat); 12 to 18 stay unnamed.
    for (int i = 1; i <= 11; ++i) items[i].name = stats[i - 1];
    // The 18 kDefaults rows fill indexes 19 to 36.
    for (int i = 0; i < 18; ++i) {
        CatalogueItem& it = items[19 + i];
        const Def& d = kDefaults[i];
        it.name = d.name; it.potency = d.potency; it.reach = d.reach; it.magical = d.magical; it.defence = d.defence;
        it.price = d.price; it.sound = d.sound; it.reqStat = d.reqStat; it.reqValue = d.reqValue; it.delay = d.delay;
    }
    for (int i = 0; i < 84; ++i) {
        CatalogueItem& it = items[37 + i];
        it.name = kGoods[i];
        // Price rises by 9 per position: Rusty Dagger (i 0, index 37) costs 20 and i 83 (index
        // 120) costs 767.
        it.price = 20 + i * 9;
        // Weapons: potency 4 + i, so Rusty Dagger gets 4 and Crossbow (i 23) gets 27. A nonzero
        // delay is what later marks an item as a weapon.
        if (i < 24) { it.potency = 4 + i; it.reach = 8; it.delay = 14; it.sound = "swing.wav"; }
        else if (i < 60) { it.defence = 1 + (i - 24) / 3; it.sound = "equip.wav"; }
    }
    items[121].name = "Fists"; items[121].potency = 2; items[121].reach = 6; items[121].delay = 10; items[121].sound = "punch.wav";
    // Spell power rises by 6: Firebolt (122) gets 10 and Meteor (130) gets 58.
    for (int i = 0; i < 9; ++i) { items[122 + i].name = kSpells[i]; items[122 + i].potency = 10 + 6 * i; items[122 + i].sound = "spell.wav"; }
    return items;
}

} // namespace

std::vector<CatalogueItem> loadCatalogue(const std::string& itemsDat) {
    // No path or an unreadable file silently yields the built-in table; a file that opens but is
    // malformed throws instead.
    if (itemsDat.empty()) return defaults();
    std::ifstream in(itemsDat, std::ios::binary);
    if (!in) return defaults();
    std::stringstream ss;
    ss << in.rdbuf();
    // tokenize throws on an unclosed String before any record is read.
    std::vector<Token> tokens = tokenize(ss.str(), itemsDat);
    std::vector<CatalogueItem> items(131);
    for (int i = 0; i <= 130; ++i) items[i].index = i;
    items[0].name = "None";
    size_t at = 0;
    // The returned references stay valid because tokens is never modified after this point.
    auto take = [&](int record) -> const Token& {
        if (at >= tokens.size())
            throw std::runtime_error(itemsDat + ": the file ends in record " + std::to_string(record) + " of 130");
        return tokens[at++];
    };
    for (int r = 1; r <= 130; ++r) {
        CatalogueItem& it = items[r];
        // The first value of every record is consumed and discarded.
        take(r); // value
        const Token& name = take(r);
        // Requiring a quoted name catches a record whose fields have shifted by one.
        if (!name.quoted) throw std::runtime_error(itemsDat + ":" + std::to_string(name.line) + ": expected the name String of record " + std::to_string(r));
        it.name = name.text;
        it.potency = toInt(take(r), itemsDat, "potency");
        it.reach = toInt(take(r), itemsDat, "reach");
        it.magical = toInt(take(r), itemsDat, "magical");
        it.defence = toInt(take(r), itemsDat, "defence");
        it.price = toInt(take(r), itemsDat, "price");
        const Token& sound = take(r);
        // The sound value is taken as text whether it is quoted or not.
        it.sound = sound.text;
        it.reqStat = toInt(take(r), itemsDat, "reqStat");
        it.reqValue = toInt(take(r), itemsDat, "reqValue");
        it.delay = toInt(take(r), itemsDat, "delay");
    }
    // Any tokens after record 130 are ignored.
    return items;
}

// Returns unique lowercase names ending in extension, found between quotes in any file under
// folder; the comparison is made on lowercased text, so extension must be given in lowercase, e.g.
// ".wav".
std::vector<std::string> namedFiles(const std::string& folder, const std::string& extension) {
    std::set<std::string> names;
    std::error_code ec;
    // The error_code overload makes a missing or unreadable folder yield an empty list.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file() && e.file_size() < 4 * 1024 * 1024) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), {});
        size_t at = 0;
        // Quotes are paired in order of appearance: each closing quote ends one candidate, and the
        // next quote opens another.
        while ((at = data.find('"', at)) != std::string::npos) {
            size_t end = data.find('"', at + 1);
            // An unmatched final quote ends the scan of this file.
            if (end == std::string::npos) break;
            std::string s = data.substr(at + 1, end - at - 1);
            at = end + 1;
            for (char& c : s) c = char(std::tolower(uint8_t(c)));
            // "Potion.WAV" becomes "potion.wav" and is kept for ".wav", while ".wav" alone is
            // rejected because it must be longer than the extension.
            if (s.size() <= extension.size() || s.compare(s.size() - extension.size(), extension.size(), extension) != 0) continue;
            // Anything with a path separator or drive colon, or longer than 64 characters, is
            // dropped, so "sfx/hit.wav" does not count.
            if (s.find_first_of("/\\:") != std::string::npos || s.size() > 64) continue;
            bool plain = std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(uint8_t(c)) || c == '.' || c == '_' || c == '-' || c == ' '; });
            if (plain) names.insert(s);
        }
    }
    // The set yields the names sorted and free of duplicates, whatever the file order.
    return {names.begin(), names.end()};
}

} // namespace tv::assets
