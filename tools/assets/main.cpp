// thornvale-assets: generates every picture, model, sound, piece of music and video of the
// default game folder.
// Usage: thornvale-assets [--only WORD]... <game folder> [items.dat] [soundfont]
//        thornvale-assets --web <web root>
//        thornvale-assets --icons <icon theme folder>
// --only runs just the jobs whose name contains WORD (for checks and quick looks); --web writes
// the lobby server's banner and guild logo instead, --icons the desktop icons.
#include "Generator.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

using namespace tv::assets;

namespace {

// Names the quest's data files give to models, pictures and videos that the game folder lacks:
// a note for the quest's author (the game looks names up without regard to case).
void reportMissing(const Context& ctx, const std::string& contentFolder) {
    std::set<std::string> present;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ctx.outDir, ec)) {
        std::string n = e.path().filename().string();
        for (char& c : n) c = char(std::tolower(uint8_t(c)));
        present.insert(n);
    }
    for (const char* ext : {".md2", ".bmp", ".avi", ".gif", ".jpg", ".png"})
        for (const std::string& name : namedFiles(contentFolder, ext))
            if (!present.count(name)) std::printf("thornvale-assets: note: the quest names %s, which is not in the game folder\n", name.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> only, positional;
    if (argc == 3 && (std::string(argv[1]) == "--web" || std::string(argv[1]) == "--icons")) {
        try {
            if (std::string(argv[1]) == "--web") writeWebPictures(argv[2]);
            else writeIcons(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thornvale-assets: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--only" && i + 1 < argc) only.push_back(argv[++i]);
        else positional.push_back(a);
    }
    if (positional.empty()) {
        std::fprintf(stderr, "usage: %s [--only WORD]... <game folder> [items.dat] [soundfont.sf2]\n       %s --web <web root>\n       %s --icons <icon theme folder>\n", argv[0], argv[0], argv[0]);
        return 2;
    }
    Context ctx;
    ctx.outDir = positional[0];
    ctx.soundFont = positional.size() > 2 ? positional[2] : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    try {
        ctx.items = loadCatalogue(positional.size() > 1 ? positional[1] : "");
        if (positional.size() > 1) {
            // The catalogue's folder holds the quest's other data files: the sounds and music they name are made too.
            std::string folder = std::filesystem::path(positional[1]).parent_path().string();
            ctx.namedSounds = namedFiles(folder, ".wav");
            ctx.namedMusic = namedFiles(folder, ".mp3");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thornvale-assets: %s\n", e.what());
        return 1;
    }

    std::vector<Job> jobs;
    addMusicJobs(jobs, ctx);
    addVideoJobs(jobs);
    addModelJobs(jobs);
    addBackgroundJobs(jobs);
    addInterfaceJobs(jobs);
    addItemJobs(jobs);
    addPortraitJobs(jobs);
    addTextureJobs(jobs);
    addSoundJobs(jobs);
    addLogoJobs(jobs);
    if (!only.empty()) {
        std::erase_if(jobs, [&](const Job& j) {
            for (const auto& w : only) if (j.name.find(w) != std::string::npos) return false;
            return true;
        });
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.weight > b.weight; });

    auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                try {
                    auto t0 = std::chrono::steady_clock::now();
                    jobs[i].run(ctx);
                    jobs[i].weight = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(errorsMutex);
                    errors.push_back(jobs[i].name + ": " + e.what());
                }
            }
        });
    }
    for (auto& t : pool) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.weight > b.weight; });
    std::printf("thornvale-assets: slowest:");
    for (size_t i = 0; i < jobs.size() && i < 6; ++i) std::printf(" %s %.1f s;", jobs[i].name.c_str(), jobs[i].weight);
    std::printf("\n");
    for (const auto& e : errors) std::fprintf(stderr, "thornvale-assets: %s\n", e.c_str());
    if (positional.size() > 1 && only.empty()) reportMissing(ctx, std::filesystem::path(positional[1]).parent_path().string());
    std::printf("thornvale-assets: %zu jobs in %.1f s with %u threads%s\n", jobs.size(), seconds, threads,
                errors.empty() ? "" : ", with errors");
    return errors.empty() ? 0 : 1;
}
