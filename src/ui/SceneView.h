#pragma once
#include <cstdint>

namespace irr {
struct SEvent;
}

namespace tv::ui {

// A 3D view that a screen hosts (the game screen, the character-creation preview).
// The frame loop calls update every turn and draw between the screen's background
// picture and its controls; the view sets and restores the viewport itself.
// Input reaches it with mouse positions already in canvas pixels.
class SceneView {
public:
    virtual ~SceneView() = default;
    virtual void update(std::uint32_t nowMs) = 0;
    virtual void draw() = 0;
    virtual bool handleEvent(const irr::SEvent& event) = 0;
};

}  // namespace tv::ui

namespace tv::ui {

// Hosts any view with update/draw/handleEvent of its own (the Irrlicht engine view) on
// a screen without the toolkit knowing its type.
template <class View>
class SceneViewOf : public SceneView {
public:
    explicit SceneViewOf(View& view) : view_(view) {}
    void update(std::uint32_t nowMs) override { view_.update(nowMs); }
    void draw() override { view_.draw(); }
    bool handleEvent(const irr::SEvent& event) override { return view_.handleEvent(event); }

private:
    View& view_;
};

}  // namespace tv::ui
