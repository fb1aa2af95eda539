#pragma once

namespace tv {

struct LevelContext;

// Windows colour values of the overlay's text.
constexpr int OVERLAY_BLACK = 0;
constexpr int OVERLAY_RED = 255;
constexpr int OVERLAY_BLUE = 16711680;

// `DrawOverlay`: nothing once the engine has stopped; during a cutscene the letterbox
// bars (when the script asks for them) and the caption; otherwise the HP and MP figures
// with their shadows.
void DrawOverlay(LevelContext& ctx);

}  // namespace tv
