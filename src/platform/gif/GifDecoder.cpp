/*
 * Decodes a GIF held in memory into an AnimatedPicture, with libgif reading through ReadMemory.
 * decode walks the file's records: an extension may set the graphics control block for the next
 * image, each image is drawn onto one Canvas, a copy of the whole canvas becomes its frame, and
 * then that block's disposal is applied before the next image. Every limit on sides, frame count
 * and total pixels is checked on a frame's description before its pixels are read. load reads the
 * file and puts its path in front of any error.
 */
#include "platform/gif/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/RegularFile.h"

namespace tv {

namespace {

// Lets GifFile close the decoder on every return path of decode.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    // Gives back fewer bytes than asked at the end of the data and none after it; a negative count
    // asks for nothing, and `at` never passes the data's size.
    std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), in->bytes.size() - in->at);
    if (n > 0) std::memcpy(out, in->bytes.data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
}

// No disposal, no user input, no delay and no transparent colour: the state before any control
// block and after each frame.
GraphicsControlBlock NoControl() { return {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR}; }

bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

bool GifFailed(std::string& error, const GifFileType& gif) {
    const char* why = GifErrorString(gif.Error);
    return Fail(error, why ? why : "it is not a GIF file");
}

// Reads one extension, keeping a graphics control block for the next frame.
bool ReadExtension(GifFileType& gif, GraphicsControlBlock& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) == GIF_ERROR) return false;
    // A malformed control block is ignored, as browsers do.
    if (code == GRAPHICS_EXT_FUNC_CODE && block) DGifExtensionToGCB(block[0], block + 1, &control);
    // Every sub-block is read to the end, so the next record starts in the right place.
    while (block)
        if (DGifGetExtensionNext(&gif, &block) == GIF_ERROR) return false;
    return true;
}

// The order in which a frame's rows are stored: top to bottom, or in the four passes of an
// interlaced frame.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // Pass one takes every eighth row from 0, pass two every eighth from 4, pass three every
    // fourth from 2, pass four the odd rows: a height of 5 gives rows 0, 4, 2, 1, 3.
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    return rows;
}

// A canvas of RGBA bytes on which frames are drawn in turn.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

    // Decodes the frame's rows straight onto the canvas; parts outside it are dropped.
    bool drawFrame(GifFileType& gif, const ColorMapObject& map, int transparent) {
        const GifImageDesc& d = gif.Image;
        // A frame with no pixels still has coded data, which is read and dropped to keep the file
        // in step.
        if (d.Width == 0 || d.Height == 0) return skipFrameData(gif);
        std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
        for (int y : RowOrder(d.Height, d.Interlace)) {
            if (DGifGetLine(&gif, line.data(), d.Width) == GIF_ERROR) return false;
            int cy = d.Top + y;
            if (cy < 0 || cy >= height_) continue;
            for (int x = 0; x < d.Width; ++x) {
                int cx = d.Left + x;
                int index = line[static_cast<std::size_t>(x)];
                // Transparent pixels and indexes beyond the palette leave the canvas as it was, so
                // earlier frames show through.
                if (cx < 0 || cx >= width_ || index == transparent || index >= map.ColorCount) continue;
                const GifColorType& c = map.Colors[index];
                std::uint8_t* px = pixel(cx, cy);
                px[0] = c.Red;
                px[1] = c.Green;
                px[2] = c.Blue;
                px[3] = 255;
            }
        }
        return true;
    }

    // Clears to all-zero bytes, transparent black; the rectangle is cut to the canvas, so parts
    // outside it are ignored.
    void clear(int x0, int y0, int w, int h) {
        for (int y = std::max(0, y0); y < std::min(height_, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width_, x0 + w); ++x) std::fill_n(pixel(x, y), 4, 0);
    }

    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    void restore(std::vector<std::uint8_t> rgba) { rgba_ = std::move(rgba); }

private:
    static bool skipFrameData(GifFileType& gif) {
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(&gif, &codeSize, &block) == GIF_ERROR) return false;
        while (block)
            if (DGifGetCodeNext(&gif, &block) == GIF_ERROR) return false;
        return true;
    }

    std::uint8_t* pixel(int x, int y) {
        return &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    }

    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

std::optional<AnimatedPicture> GifDecoder::load(const std::string& path, std::string& error) {
    std::string bytes;
    if (std::string problem = ReadRegularFile(path, kMaxFileBytes, bytes); !problem.empty())
        return error = path + ": " + problem, std::nullopt;
    auto picture = decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
    if (!picture) error = path + ": " + error;
    return picture;
}

std::optional<AnimatedPicture> GifDecoder::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    MemoryInput input{bytes};
    int code = 0;
    GifFile gif(DGifOpen(&input, ReadMemory, &code));
    if (!gif) {
        const char* why = GifErrorString(code);
        return error = why ? why : "it is not a GIF file", std::nullopt;
    }
    const int w = gif->SWidth, h = gif->SHeight;
    // The canvas size is refused before any canvas is made.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return error = "the picture is " + SizeText(w, h), std::nullopt;
    const std::uint64_t canvasArea = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);

    AnimatedPicture picture;
    picture.width = w;
    picture.height = h;
    Canvas canvas(w, h);
    GraphicsControlBlock control = NoControl();
    std::uint64_t pixels = 0;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return GifFailed(error, *gif), std::nullopt;
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(*gif, control)) return GifFailed(error, *gif), std::nullopt;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return GifFailed(error, *gif), std::nullopt;

        // Every limit is checked on the frame's description, before its pixels are read.
        const GifImageDesc& d = gif->Image;
        const std::string frameName = "frame " + std::to_string(picture.frames.size() + 1);
        // Counted before the frame is added, so at most kMaxFrames frames are kept.
        if (picture.frames.size() >= kMaxFrames) return error = "more than " + std::to_string(kMaxFrames) + " frames", std::nullopt;
        if (d.Width > kMaxSide || d.Height > kMaxSide)
            return error = frameName + " is " + SizeText(d.Width, d.Height), std::nullopt;
        // Each frame stores a full canvas, so it counts at least the canvas area, or its own area
        // when that is larger.
        pixels += std::max(canvasArea, static_cast<std::uint64_t>(d.Width) * static_cast<std::uint64_t>(d.Height));
        if (pixels > kMaxPixels) return error = "too many frames for its size", std::nullopt;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) return error = frameName + " has no colours", std::nullopt;

        // Copied before drawing, since the clear after it needs this frame's rectangle.
        const int left = d.Left, top = d.Top, width = d.Width, height = d.Height;
        std::vector<std::uint8_t> before;
        // The canvas before drawing is kept only when the frame asks to be undone afterwards.
        if (control.DisposalMode == DISPOSE_PREVIOUS) before = canvas.rgba();
        if (!canvas.drawFrame(*gif, *map, control.TransparentColor)) return GifFailed(error, *gif), std::nullopt;
        // GIF delays are in hundredths of a second, so they are multiplied by 10 to get ms; delays
        // of 10 ms or less become 100 ms.
        std::uint32_t delay = static_cast<std::uint32_t>(std::max(control.DelayTime, 0)) * 10;
        picture.frames.push_back({canvas.rgba(), delay <= 10 ? 100u : delay});
        // Disposal runs after the frame was copied, so it changes only what the next frame is
        // drawn on.
        if (control.DisposalMode == DISPOSE_BACKGROUND) canvas.clear(left, top, width, height);
        if (control.DisposalMode == DISPOSE_PREVIOUS) canvas.restore(std::move(before));
        // A control block covers only the image after it.
        control = NoControl();
    }
    if (picture.frames.empty()) return error = "no frames", std::nullopt;
    return picture;
}

}  // namespace tv
