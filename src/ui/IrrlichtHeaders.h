#pragma once
// The parts of Irrlicht the toolkit uses. <irrlicht.h> itself cannot be included in
// C++20: its XML reader declares constructors as template-ids, which C++20 rejects.
#include <EDriverTypes.h>
#include <ICursorControl.h>
#include <IEventReceiver.h>
#include <IImage.h>
#include <IVideoDriver.h>
#include <IVideoModeList.h>
#include <IrrCompileConfig.h>
#include <IrrlichtDevice.h>
#include <ITexture.h>
#include <SExposedVideoData.h>
#include <SIrrCreationParameters.h>

namespace irr {
// Declared in <irrlicht.h>; repeated here for the reason above.
extern "C" IRRLICHT_API IrrlichtDevice* IRRCALLCONV createDeviceEx(const SIrrlichtCreationParameters& parameters);
}  // namespace irr
