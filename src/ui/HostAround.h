#pragma once
#include <cstdint>

#include "ui/Host.h"

namespace tv::ui {

// A host around another (the window) that passes everything through; hosts that change
// only where some input or time comes from derive from it and override just that.
class HostAround : public Host {
public:
    explicit HostAround(Host& inner) : inner_(inner) {}
    bool run() override { return inner_.run(); }
    bool nextInput(InputEvent& event) override { return inner_.nextInput(event); }
    bool takeFocusLost() override { return inner_.takeFocusLost(); }
    bool takeRestored() override { return inner_.takeRestored(); }
    void beginFrame() override { inner_.beginFrame(); }
    void endFrame() override { inner_.endFrame(); }
    void beginFrameOverKept() override { inner_.beginFrameOverKept(); }
    bool keepsFrames() const override { return inner_.keepsFrames(); }
    void showKeptFrame() override { inner_.showKeptFrame(); }
    void pace(std::uint32_t idleMs) override { inner_.pace(idleMs); }

protected:
    Host& inner_;
};

}  // namespace tv::ui
