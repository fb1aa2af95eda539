#pragma once
#include <memory>

#include "platform/Engine3D.h"
#include "ui/Geometry.h"

namespace tv::ui {
class SceneView;
}

namespace tv {

// A 3D view on a screen: the engine the logic drives, and the toolkit's host of it, which
// the frame loop updates and draws and which passes input on.
class GameView {
public:
    virtual ~GameView() = default;
    virtual Engine3D& engine() = 0;
    virtual ui::SceneView& host() = 0;
};

// Makes the 3D views of the game's screens: the Irrlicht engine in the program, the fake
// engine in tests.
class GameViews {
public:
    virtual ~GameViews() = default;
    // `rect` is the view's place on the canvas; the view raises its events on `events`.
    virtual std::unique_ptr<GameView> create(ui::Rect rect, Engine3DEvents& events) = 0;
};

}  // namespace tv
