#pragma once
#include <cstdint>
#include <string>

namespace tv {

// What the overlay draws while a cutscene runs: the script's letterbox switch and its
// caption. The cutscene loader and its commands fill it.
struct CutsceneCaption {
    bool letterbox = false;         // black bars above and below the picture
    std::string captionText;        // "" shows nothing
    std::int32_t captionColour = 0; // Windows colour value
};

// The cutscene driver, called by the frame handling once per frame while a cutscene runs.
class CutsceneDriver {
public:
    virtual ~CutsceneDriver() = default;
    virtual void RunCutsceneFrame() = 0;
};

}  // namespace tv
