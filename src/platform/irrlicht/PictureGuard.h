#pragma once

namespace irr::video {
class IVideoDriver;
}  // namespace irr::video

namespace tv {

// Puts a header check in front of every picture the driver decodes, whoever asks for it
// (views, screens, fonts): a picture whose header promises more than the engine draws is
// replaced by a 1 x 1 grey one and never decoded. Safe to call again for the same driver.
void GuardPictureDecoding(irr::video::IVideoDriver* driver);

}  // namespace tv
