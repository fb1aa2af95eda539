#pragma once
#include <memory>

#include "platform/Engine3D.h"
#include "ui/Geometry.h"
#include "ui/SceneView.h"

namespace tv::ui {

// A 3D view made for a screen: the engine its logic drives, and the scene view the
// screen hosts (`screen.sceneView = &view->sceneView()`). The screen keeps it for as
// long as it shows it.
class EngineView {
public:
    virtual ~EngineView() = default;
    virtual Engine3D& engine() = 0;
    virtual SceneView& sceneView() = 0;
};

// Makes 3D views: on Irrlicht in the game, on the fake engine or the null driver in tests.
class EngineViews {
public:
    virtual ~EngineViews() = default;
    // A view over `rect` of the canvas that raises its events to `events`.
    virtual std::unique_ptr<EngineView> create(Rect rect, Engine3DEvents* events) = 0;
};

}  // namespace tv::ui
