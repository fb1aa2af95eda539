#pragma once
#include <string>

namespace tv::ui {

// The game's message popup (`dispt`): how screens, the navigator and the error path
// tell the player something. The start screens provide the real popup.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void dispt(const std::string& message) = 0;
};

}  // namespace tv::ui
