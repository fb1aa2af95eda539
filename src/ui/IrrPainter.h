#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

#include "ui/Painter.h"
#include "ui/TtfText.h"

namespace irr::video {
class IVideoDriver;
class ITexture;
}  // namespace irr::video

namespace tv::ui {

// The painter on an Irrlicht video driver. Pictures and rendered text are kept as
// textures; on the null driver nothing is drawn but pictures are still checked and
// text is still measured.
class IrrPainter : public Painter {
public:
    IrrPainter(irr::video::IVideoDriver* driver, TtfFonts& fonts);
    ~IrrPainter() override;

    void setClip(const Rect& clip) override { clip_ = clip; }
    void fillRect(const Rect& r, Colour c) override;
    void frameRect(const Rect& r, Colour c) override;
    void drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) override;
    void drawPictureStretched(const std::string& path, const Rect& dest, bool whiteTransparent) override;
    bool pictureLoads(const std::string& path) override;
    void drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) override;
    int textWidth(const FontSpec& font, const std::u32string& text) override;
    int lineHeight(const FontSpec& font) override;
    void drawVideoFrame(const VideoFrame& frame, const Rect& dest) override;

    // Pictures that could not be loaded so far (each reported once on stderr).
    const std::set<std::string>& missingPictures() const { return missing_; }
    // Forgets cached textures (after the driver lost them, or to reload changed files).
    void dropCaches();

private:
    struct TextKey {
        bool bold;
        int px;
        std::u32string text;
        bool operator<(const TextKey& o) const {
            if (bold != o.bold) return bold < o.bold;
            if (px != o.px) return px < o.px;
            return text < o.text;
        }
    };
    struct TextEntry {
        irr::video::ITexture* texture = nullptr;
        Rect ink;  // the part of the texture with any coverage: only it is blended
        std::uint64_t lastUse = 0;
    };
    irr::video::ITexture* picture(const std::string& path, bool whiteTransparent);
    void drawPlaceholder(const std::string& path, Rect r);
    TextEntry* textTexture(const FontSpec& font, const std::u32string& text);
    void trimTextCache();

    irr::video::IVideoDriver* driver_;
    TtfFonts& fonts_;
    bool drawing_;
    Rect clip_{0, 0, 640, 480};
    std::map<std::string, irr::video::ITexture*> pictures_;  // key: path, '#' + 's' when shaped
    std::set<std::string> missing_;
    std::map<TextKey, TextEntry> texts_;
    std::uint64_t useCounter_ = 0;
    std::map<const VideoFrame*, std::pair<irr::video::ITexture*, std::uint64_t>> videoTextures_;
    int textureSerial_ = 0;
};

// Finds a file, looking up its name without regard to letter case when the exact
// name is missing (quests are often made on systems that ignore case). Returns "" when
// there is no such file.
std::string findFileAnyCase(const std::string& path);

}  // namespace tv::ui
