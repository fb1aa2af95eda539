#pragma once
// The asset generator's shared pieces: where files go, the item catalogue it draws for, and
// the list of independent jobs that the worker threads take one by one.
#include <functional>
#include <string>
#include <vector>

namespace tv::assets {

struct CatalogueItem {
    int index = 0;
    std::string name;
    int potency = 0, reach = 0, magical = 0, defence = 0, price = 0, reqStat = 0, reqValue = 0, delay = 0;
    std::string sound;
};

struct Context {
    std::string outDir;                 // the game folder
    std::vector<CatalogueItem> items;   // indexes 0..130; name "" when the record is not a real item
    std::string soundFont;
    // Sound and music files the quest's data files name (lower case), so that none is missing.
    std::vector<std::string> namedSounds, namedMusic;
    std::string path(const std::string& relative) const { return outDir + "/" + relative; }
};

struct Job {
    std::string name;
    double weight = 1;                  // rough cost, so the slowest jobs start first
    std::function<void(const Context&)> run;
};

void addInterfaceJobs(std::vector<Job>& jobs);
void addBackgroundJobs(std::vector<Job>& jobs);
void addItemJobs(std::vector<Job>& jobs);
void addPortraitJobs(std::vector<Job>& jobs);
void addTextureJobs(std::vector<Job>& jobs);
void addModelJobs(std::vector<Job>& jobs);
void addSoundJobs(std::vector<Job>& jobs);
void addMusicJobs(std::vector<Job>& jobs, const Context& ctx);
void addVideoJobs(std::vector<Job>& jobs);
void addLogoJobs(std::vector<Job>& jobs);

class Canvas;
// An animated GIF that loops for ever: paint(canvas, frame) draws each frame, shown for
// delayCs hundredths of a second, in a fixed colour cube (the same bytes on every run).
void writeAnimatedGif(const std::string& path, int width, int height, int frames, int delayCs,
                      const std::function<void(Canvas&, int)>& paint);
// The lobby server's web root pictures: the lobby banner banner.gif (484 x 64) and the
// sample guild logo guild.gif (45 x 45), both animated.
void writeWebPictures(const std::string& webRoot);
// Writes the desktop icon as <folder>/<N>x<N>/apps/thornvale.png for N = 48, 64, 128, 256.
void writeIcons(const std::string& folder);

// Reads names, sounds and numbers of records 1..130 from items.dat; a missing file gives the
// built-in default catalogue, a malformed one throws with the file and line.
std::vector<CatalogueItem> loadCatalogue(const std::string& itemsDat);

// Every quoted file name ending in the extension (".wav", ".mp3") in the text files under the
// folder, lower case, sorted, without duplicates and without names that contain a folder.
std::vector<std::string> namedFiles(const std::string& folder, const std::string& extension);

} // namespace tv::assets
