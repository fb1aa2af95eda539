#pragma once
#include <cstdint>

namespace irr {
struct SEvent;
}

namespace tv::ui {

class Painter;

// A 3D view that a screen hosts (the game screen, the character-creation preview).
// The frame loop calls update every turn and draw between the screen's background
// picture and its controls; the view sets and restores the viewport itself.
// Input reaches it with mouse positions already in canvas pixels.
class SceneView {
public:
    virtual ~SceneView() = default;
    virtual void update(std::uint32_t nowMs) = 0;
    // `painter` draws the view's overlay text with the toolkit's fonts.
    virtual void draw(Painter& painter) = 0;
    virtual bool handleEvent(const irr::SEvent& event) = 0;
    // The window lost the keyboard: no key may stay held.
    virtual void releaseKeys() {}
    // The window came back (from minimised, or after switching full screen).
    virtual void restored() {}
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
    void draw(Painter&) override { view_.draw(); }
    bool handleEvent(const irr::SEvent& event) override { return view_.handleEvent(event); }
    void releaseKeys() override {
        if constexpr (requires { view_.releaseKeys(); }) view_.releaseKeys();
    }
    void restored() override {
        if constexpr (requires { view_.raiseRestored(); }) view_.raiseRestored();
    }

private:
    View& view_;
};

}  // namespace tv::ui
