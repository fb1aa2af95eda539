#pragma once
#include <map>

#include <SDL.h>

#include "ui/Gamepad.h"

namespace tv {

// Game controllers through SDL's game-controller API, with its built-in mappings (and any
// the player adds through SDL_GAMECONTROLLERCONFIG). Controllers may come and go at any
// time; every one that is attached drives the game. Reads only controller events from
// SDL's queue, so it sits beside a window that SDL does not own.
class SdlPadSource : public ui::PadSource {
public:
    SdlPadSource();
    ~SdlPadSource() override;
    SdlPadSource(const SdlPadSource&) = delete;
    SdlPadSource& operator=(const SdlPadSource&) = delete;

    // False when SDL's controller subsystem could not start (then no events come).
    bool started() const { return started_; }
    bool nextPad(ui::PadEvent& event) override;

    // What an SDL controller event means to the game; false for events it ignores.
    static bool Translate(const SDL_Event& sdl, ui::PadEvent& event);

private:
    void attach(int deviceIndex);
    void detach(SDL_JoystickID id);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace tv
