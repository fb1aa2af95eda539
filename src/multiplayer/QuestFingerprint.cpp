/*
 * Computes a short hex fingerprint of a quest's files so that two partners can tell whether they
 * run the same quest. Hasher feeds each piece into an incremental libsodium generic hash, with a
 * length prefix. QuestFingerprint hashes the quest file, then each non-empty data folder in a
 * fixed order. AddFolder hashes the folder's name and its sorted regular files, and AddFile hashes
 * a file's name and its bytes, or the read problem instead of the bytes.
 */
#include "multiplayer/QuestFingerprint.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "common/FileLimits.h"
#include "common/Paths.h"
#include "common/RegularFile.h"

namespace tv {

namespace {

namespace fs = std::filesystem;

// Bounds what one fingerprint reads, whatever a folder holds.
constexpr std::size_t kMaxFilesPerFolder = 4096;

class Hasher {
public:
    Hasher() { crypto_generichash_init(&state_, nullptr, 0, kBytes); }
    void add(const std::string& bytes) {
        // The decimal length and a colon go before each piece, so "ab" then "c" hashes as
        // "2:ab1:c" and differs from "a" then "bc" ("1:a2:bc").
        const std::string length = std::to_string(bytes.size()) + ":";
        crypto_generichash_update(&state_, reinterpret_cast<const unsigned char*>(length.data()), length.size());
        crypto_generichash_update(&state_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    std::string hex() {
        std::array<unsigned char, kBytes> out{};
        crypto_generichash_final(&state_, out.data(), out.size());
        // Two hex characters per byte plus the terminating null: 33 chars for 16 bytes.
        std::array<char, kBytes * 2 + 1> text{};
        sodium_bin2hex(text.data(), text.size(), out.data(), out.size());
        return text.data();
    }

private:
    static constexpr std::size_t kBytes = 16;
    crypto_generichash_state state_{};
};

// A file's name and bytes; one that cannot be read counts by its name and the reason.
void AddFile(Hasher& hash, const std::string& path, const std::string& name) {
    std::string bytes;
    // A non-empty problem means the read failed, and its text is hashed in place of the bytes.
    const std::string problem = ReadRegularFile(path, limits::kLevelFileBytes, bytes);
    hash.add(name);
    hash.add(problem.empty() ? bytes : problem);
}

void AddFolder(Hasher& hash, const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Any iteration error ends the listing early without failing, and at most 4096 names are kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && names.size() < kMaxFilesPerFolder;
         it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    // Sorting makes the fingerprint independent of the order the directory lists its files.
    std::sort(names.begin(), names.end());
    // Drops the folder string's last character before taking its bare name; a one-character string
    // gives an empty name.
    hash.add(BareFileName(folder.substr(0, folder.size() > 1 ? folder.size() - 1 : 0)));
    for (const std::string& name : names) AddFile(hash, JoinPath(folder, name), name);
}

}  // namespace

std::string QuestFingerprint(const Settings& settings, const std::string& questFile) {
    // An empty fingerprint is returned when libsodium cannot be initialised.
    if (sodium_init() < 0) return {};
    const DataFolders& f = settings.folders;
    // While a custom quest is chosen the game folder entry is the quest file's own path.
    const bool custom = f.gameFolder.size() > 4 && f.gameFolder.compare(f.gameFolder.size() - 4, 4, ".qst") == 0;
    Hasher hash;
    // A custom quest is hashed from its own path but still under the quest file name, so both
    // sides hash the same name.
    AddFile(hash, custom ? f.gameFolder : JoinPath(settings.dataFolder, questFile), questFile);
    for (const std::string* folder :
         {&f.levelFolder, &f.dialogFolder, &f.shopFolder, &f.scriptFolder, &f.cutFolder, &f.templateFolder})
        if (!folder->empty()) AddFolder(hash, *folder);
    return hash.hex();
}

}  // namespace tv
