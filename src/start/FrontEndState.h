#pragma once
#include <string>

namespace tv {

// The front end's globals (start-up, title, popup).
struct FrontEndState {
    // False when the audio library could not be started at all.
    bool soundStarted = true;
    // Id of the screen that the message popup disables while it shows.
    std::string currentForm;
    // Closing the message popup ends the program (a lost multiplayer connection).
    bool exitAfterMessage = false;
};

}  // namespace tv
