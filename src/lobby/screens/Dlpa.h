#pragma once
#include <memory>

#include "lobby/screens/AnimatedGifView.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// The update screen `dlpa`: shown when the server says the client is outdated, while the
// signed update package is fetched and checked; Cancel goes back to the title.
class Dlpa : public ui::Screen {
public:
    Dlpa(Game& game, lobby::LobbyClient& client, std::unique_ptr<AnimatedPictureLoader> pictures);

    void onLoad() override;
    void onTick(std::uint32_t nowMs) override;
    void Image2_Click();

    AnimatedGifView& anigif;
    ui::PictureButton& Image2;
    ui::Timer& Timer2;
    ui::Timer& Timer1;

private:
    Game& game_;
    lobby::LobbyClient& client_;
    std::unique_ptr<AnimatedPictureLoader> pictures_;
};

// The text the update screen shows over itself.
inline constexpr const char* kOutdatedText = "Your verison is outdated; Thornvale will now automatically update.";

}  // namespace tv
