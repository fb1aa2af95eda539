#pragma once
#include "ui/EngineView.h"

namespace irr {
class IrrlichtDevice;
}

namespace tv::ui {

// 3D views on the program's Irrlicht device (the null driver's in headless tests); the
// device must outlive them.
class IrrlichtEngineViews : public EngineViews {
public:
    explicit IrrlichtEngineViews(irr::IrrlichtDevice* device) : device_(device) {}
    std::unique_ptr<EngineView> create(Rect rect, Engine3DEvents* events) override;

private:
    irr::IrrlichtDevice* device_;
};

}  // namespace tv::ui
