#pragma once
#include <string>
#include <vector>

namespace tv {

// The front end's globals (start-up, title, popup).
struct FrontEndState {
    // False when the audio library could not be started at all.
    bool soundStarted = true;
    // Id of the screen that the message popup disables while it shows.
    std::string currentForm;
    // Closing the message popup ends the program (a lost multiplayer connection).
    bool exitAfterMessage = false;
    // What went wrong with the settings files at start-up (each was reset to its defaults):
    // the title shows it once in the message popup.
    std::vector<std::string> startNotices;
};

}  // namespace tv
