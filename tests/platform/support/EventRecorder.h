#pragma once
#include <string>
#include <vector>

#include "platform/Engine3D.h"

namespace tv::testsupport {

// Counts what a view raises, so tests can say which events came and how often.
struct EventRecorder : Engine3DEvents {
    int ready = 0, frames = 0, overlays = 0, collisions = 0, restored = 0;
    std::vector<int> mouseDowns, mouseUps;
    std::vector<std::string> problems;

    void Ready() override { ++ready; }
    void Frame() override { ++frames; }
    void DrawOverlay() override { ++overlays; }
    void CameraCollision(int) override { ++collisions; }
    void MouseDown(int button) override { mouseDowns.push_back(button); }
    void MouseUp(int button) override { mouseUps.push_back(button); }
    void Restored() override { ++restored; }
    void Problem(const std::string& message) override { problems.push_back(message); }
};

}  // namespace tv::testsupport
