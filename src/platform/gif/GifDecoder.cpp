#include "platform/gif/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace tv {

namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

void ClearRect(std::vector<std::uint8_t>& canvas, int canvasW, int canvasH, int x0, int y0, int w, int h) {
    for (int y = std::max(0, y0); y < std::min(canvasH, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(canvasW, x0 + w); ++x)
            std::fill_n(canvas.begin() + (static_cast<std::ptrdiff_t>(y) * canvasW + x) * 4, 4, 0);
}

}  // namespace

std::optional<AnimatedPicture> GifDecoder::load(const std::string& path, std::string& error) {
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &code));
    if (!gif) return error = path + ": " + GifErrorString(code), std::nullopt;
    int w = gif->SWidth, h = gif->SHeight;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return error = path + ": the picture is " + std::to_string(w) + "x" + std::to_string(h), std::nullopt;
    if (DGifSlurp(gif.get()) != GIF_OK) return error = path + ": " + GifErrorString(gif->Error), std::nullopt;
    std::size_t canvasBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (gif->ImageCount < 1) return error = path + ": no frames", std::nullopt;
    if (canvasBytes * static_cast<std::size_t>(gif->ImageCount) > kMaxBytes)
        return error = path + ": too many frames for its size", std::nullopt;

    AnimatedPicture picture;
    picture.width = w;
    picture.height = h;
    std::vector<std::uint8_t> canvas(canvasBytes, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), i, &gcb);
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map || !image.RasterBits) return error = path + ": frame " + std::to_string(i + 1) + " has no colours", std::nullopt;
        std::vector<std::uint8_t> before;
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) before = canvas;
        for (int y = 0; y < d.Height; ++y) {
            int cy = d.Top + y;
            if (cy < 0 || cy >= h) continue;
            for (int x = 0; x < d.Width; ++x) {
                int cx = d.Left + x;
                if (cx < 0 || cx >= w) continue;
                int index = image.RasterBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.Width) +
                                             static_cast<std::size_t>(x)];
                if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                std::uint8_t* px = &canvas[(static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(cx)) * 4];
                px[0] = c.Red;
                px[1] = c.Green;
                px[2] = c.Blue;
                px[3] = 255;
            }
        }
        std::uint32_t delay = static_cast<std::uint32_t>(gcb.DelayTime) * 10;
        picture.frames.push_back({canvas, delay <= 10 ? 100u : delay});
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) ClearRect(canvas, w, h, d.Left, d.Top, d.Width, d.Height);
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) canvas = std::move(before);
    }
    return picture;
}

}  // namespace tv
