#pragma once
#include <memory>

#include "quest/screens/GameViews.h"

namespace irr {
class IrrlichtDevice;
}

namespace tv {

// The game's 3D views on the program's Irrlicht device (which must outlive them).
std::shared_ptr<GameViews> MakeIrrlichtGameViews(irr::IrrlichtDevice* device);

}  // namespace tv
