/*
 * Draws the canvas through an Irrlicht video driver, clipping every call to the current clip.
 * Pictures, rendered text and video frames become driver textures kept in caches: pictures by path
 * and transparency mode, text by rendered string and trimmed by last use, and one streaming
 * texture per video frame buffer. Text is rendered white by SDL_ttf and coloured by a tint when
 * drawn. On the null driver nothing is drawn, but pictures are still looked up so that
 * pictureLoads can answer.
 */
#include "ui/IrrPainter.h"

#include <SDL_ttf.h>
#include "ui/IrrlichtHeaders.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/video/VideoFrame.h"

namespace tv::ui {

using namespace irr;

namespace {

video::SColor toIrr(Colour c) { return video::SColor(c.a, c.r, c.g, c.b); }
// Irrlicht rectangles hold corners rather than sizes: {10,20,30,40} becomes 10,20 to 40,60.
core::recti toIrr(const Rect& r) { return core::recti(r.x, r.y, r.x + r.w, r.y + r.h); }

// The box of a blended text surface (ARGB8888) holding every pixel with any coverage. A line
// of text leaves rows above and below its glyphs empty, a row of underscores nearly all of
// them: blending only the inked box saves most of the renderer's work for such text.
Rect InkBox(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            // Alpha is the top byte; a pixel with none lies outside the ink.
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(&surface);
    // With no inked pixel the box is empty, and drawText skips it as text of only spaces.
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Cast to unsigned char first, as tolower needs a value an unsigned char can hold.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Returns the path unchanged when it names a file. Otherwise it matches each part in turn: exactly
// when that part exists, else with the first directory entry equal to it without regard to case,
// so data/Pic.BMP can be found as Data/pic.bmp. Returns empty when a part has no match, a
// directory cannot be read, or the result is not a regular file.
std::string findFileAnyCase(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) return {};
    if (fs::is_regular_file(path, ec)) return path;
    // Walk the path a part at a time, matching each part without regard to case.
    fs::path p(path);
    fs::path current = p.root_path();
    for (const auto& part : p.relative_path()) {
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        bool found = false;
        // A relative path starts in the working directory; any error ends the scan as no match.
        for (fs::directory_iterator it(current.empty() ? "." : current, ec), end; !ec && it != end; it.increment(ec)) {
            if (equalsNoCase(it->path().filename().string(), part.string())) {
                current = current / it->path().filename();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return fs::is_regular_file(current, ec) ? current.string() : std::string();
}

IrrPainter::IrrPainter(video::IVideoDriver* driver, TtfFonts& fonts)
    : driver_(driver), fonts_(fonts), drawing_(driver->getDriverType() != video::EDT_NULL) {
    // Textures made from here on have no mip maps and keep 32 bits a pixel.
    driver_->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
    driver_->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);
}

IrrPainter::~IrrPainter() { dropCaches(); }

// Removes every cached texture from the driver; the set of missing pictures stays, so those are
// not reported again.
void IrrPainter::dropCaches() {
    for (auto& [key, tex] : pictures_)
        if (tex) driver_->removeTexture(tex);
    pictures_.clear();
    for (auto& [key, entry] : texts_)
        if (entry.texture) driver_->removeTexture(entry.texture);
    texts_.clear();
    for (auto& [key, entry] : videoTextures_)
        if (entry.first) driver_->removeTexture(entry.first);
    videoTextures_.clear();
}

void IrrPainter::fillRect(const Rect& r, Colour c) {
    if (!drawing_ || c.a == 0) return;
    core::recti clip = toIrr(clip_);
    driver_->draw2DRectangle(toIrr(c), toIrr(r), &clip);
}

void IrrPainter::frameRect(const Rect& r, Colour c) {
    fillRect({r.x, r.y, r.w, 1}, c);
    fillRect({r.x, r.y + r.h - 1, r.w, 1}, c);
    fillRect({r.x, r.y, 1, r.h}, c);
    fillRect({r.x + r.w - 1, r.y, 1, r.h}, c);
}

video::ITexture* IrrPainter::picture(const std::string& path, bool whiteTransparent) {
    // Colour-keyed and opaque textures of one file differ, so the key keeps them apart.
    std::string key = path + (whiteTransparent ? "#s" : "#o");
    auto it = pictures_.find(key);
    if (it != pictures_.end()) return it->second;
    video::ITexture* tex = nullptr;
    std::string file = findFileAnyCase(path);
    if (!file.empty() && drawing_) {
        video::IImage* image = driver_->createImageFromFile(file.c_str());
        if (image) {
            tex = driver_->addTexture(key.c_str(), image);
            image->drop();
            if (tex && whiteTransparent) driver_->makeColorKeyTexture(tex, video::SColor(255, 255, 255, 255));
        }
    } else if (!file.empty()) {
        // Null driver: a picture counts as loadable when the file exists.
        tex = nullptr;
    }
    // A failure is cached as nullptr as well, so the file is not tried again until dropCaches, and
    // missing_ reports each path once.
    if (file.empty() || (drawing_ && !tex)) {
        if (missing_.insert(path).second) std::fprintf(stderr, "thornvale: cannot load the picture %s\n", path.c_str());
    }
    pictures_[key] = tex;
    return tex;
}

bool IrrPainter::pictureLoads(const std::string& path) {
    // Loads or looks up the opaque version only to fill missing_; on the null driver a file that
    // is found counts as loading.
    picture(path, false);
    return missing_.count(path) == 0;
}

void IrrPainter::drawPlaceholder(const std::string& path, Rect r) {
    // A loud colour with a cross and the file's name, so a missing file is seen at once.
    fillRect(r, {96, 0, 96, 255});
    frameRect(r, {255, 64, 255, 255});
    // Dots every two pixels along both diagonals: for a 100 by 50 box n is 50, and dot i sits 2i
    // across and i down from each top corner.
    int n = std::min(r.w, r.h);
    for (int i = 0; i < n; i += 2) {
        fillRect({r.x + i * r.w / std::max(1, n), r.y + i * r.h / std::max(1, n), 2, 2}, {255, 64, 255, 255});
        fillRect({r.x + r.w - 2 - i * r.w / std::max(1, n), r.y + i * r.h / std::max(1, n), 2, 2}, {255, 64, 255, 255});
    }
    std::string name = std::filesystem::path(path).filename().string();
    FontSpec small{"Verdana", 6.75f, false};
    drawText(small, toU32(name), {r.x + 2, r.y + 2}, colours::white);
}

void IrrPainter::drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) {
    video::ITexture* tex = picture(path, whiteTransparent);
    if (!drawing_) return;
    if (!tex) {
        // fallbackSize sizes only the placeholder; a loaded picture is drawn at its own size.
        drawPlaceholder(path, {at.x, at.y, fallbackSize.x, fallbackSize.y});
        return;
    }
    core::dimension2du size = tex->getOriginalSize();
    core::recti clip = toIrr(clip_);
    // The alpha channel is used only for colour-keyed pictures.
    driver_->draw2DImage(tex, core::position2di(at.x, at.y), core::recti(0, 0, size.Width, size.Height), &clip,
                         video::SColor(255, 255, 255, 255), whiteTransparent);
}

void IrrPainter::drawPictureStretched(const std::string& path, const Rect& dest, bool whiteTransparent) {
    video::ITexture* tex = picture(path, whiteTransparent);
    if (!drawing_) return;
    if (!tex) {
        drawPlaceholder(path, dest);
        return;
    }
    const core::dimension2du size = tex->getOriginalSize();
    const core::recti clip = toIrr(clip_);
    // Smoothly: a picture shrunk or grown pixel by pixel loses lines of its border.
    video::SMaterial& material = driver_->getMaterial2D();
    // The 2D material's filter flag is saved and put back, so other 2D drawing keeps its own
    // filtering.
    const bool filtered = material.TextureLayer[0].BilinearFilter;
    material.TextureLayer[0].BilinearFilter = true;
    driver_->enableMaterial2D(true);
    const video::SColor white(255, 255, 255, 255);
    const video::SColor tints[4] = {white, white, white, white};
    driver_->draw2DImage(tex, toIrr(dest), core::recti(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height)),
                         &clip, tints, whiteTransparent);
    driver_->enableMaterial2D(false);
    material.TextureLayer[0].BilinearFilter = filtered;
}

IrrPainter::TextEntry* IrrPainter::textTexture(const FontSpec& font, const std::u32string& text) {
    // A cache hit gets a fresh use number, which trimTextCache ranks by.
    TextKey key{font.bold, font.pixelSize(), text};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUse = ++useCounter_;
        return &it->second;
    }
    TTF_Font* ttf = fonts_.get(font);
    // On a font or render failure this returns nullptr and caches nothing, so the next call tries
    // again.
    if (!ttf) return nullptr;
    std::string utf8 = toUtf8(text);
    // Rendered white so that one texture serves every colour through the tint at draw time.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextEntry entry;
    entry.ink = InkBox(*surface);
    entry.lastUse = ++useCounter_;
    // Blended text is ARGB8888, the same layout as Irrlicht's A8R8G8B8.
    video::IImage* image = driver_->createImage(video::ECF_A8R8G8B8, core::dimension2du(surface->w, surface->h));
    auto* dst = static_cast<std::uint8_t*>(image->lock());
    SDL_LockSurface(surface);
    // Copied row by row, as the surface and the image may pad their rows differently.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(dst + y * image->getPitch(), static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    SDL_UnlockSurface(surface);
    image->unlock();
    SDL_FreeSurface(surface);
    std::string name = "tv-text-" + std::to_string(++textureSerial_);
    entry.texture = driver_->addTexture(name.c_str(), image);
    image->drop();
    // Trimmed before the new entry goes in, so the new entry cannot be dropped at once.
    trimTextCache();
    return &(texts_[key] = entry);
}

void IrrPainter::trimTextCache() {
    constexpr std::size_t kMaxTexts = 600;
    if (texts_.size() < kMaxTexts) return;
    // Drop the older half.
    std::vector<std::uint64_t> uses;
    for (auto& [k, e] : texts_) uses.push_back(e.lastUse);
    // The median use number is the cut, and use numbers never repeat, so the entries below it are
    // exactly the older half: with uses 1 to 600 the cut is 301, and uses 1 to 300 go.
    std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
    std::uint64_t cut = uses[uses.size() / 2];
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUse < cut) {
            if (it->second.texture) driver_->removeTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void IrrPainter::drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) {
    if (!drawing_ || text.empty() || c.a == 0) return;
    TextEntry* entry = textTexture(font, text);
    if (!entry || !entry->texture) return;
    video::SColor tint = toIrr(c);
    video::SColor tints[4] = {tint, tint, tint, tint};
    core::recti clip = toIrr(clip_);
    const Rect& ink = entry->ink;
    if (ink.w <= 0) return;  // only spaces
    // Only the inked box is blended, at the same offset inside the texture as inside the text; the
    // tint colours the white glyphs, and their alpha is used.
    driver_->draw2DImage(entry->texture,
                         core::recti(at.x + ink.x, at.y + ink.y, at.x + ink.x + ink.w, at.y + ink.y + ink.h),
                         core::recti(ink.x, ink.y, ink.x + ink.w, ink.y + ink.h), &clip, tints, true);
}

// Measured by the font collection from UTF-8, not from the cached textures.
int IrrPainter::textWidth(const FontSpec& font, const std::u32string& text) { return fonts_.textWidth(font, toUtf8(text)); }

int IrrPainter::lineHeight(const FontSpec& font) { return fonts_.lineHeight(font); }

void IrrPainter::drawVideoFrame(const VideoFrame& frame, const Rect& dest) {
    if (!drawing_ || frame.width <= 0 || frame.height <= 0 || frame.bgra.empty()) return;
    // A fifth frame buffer not seen before clears all cached video textures at once.
    if (!videoTextures_.count(&frame) && videoTextures_.size() >= 4) {
        // Players come and go with their screens: forget the textures of old ones.
        for (auto& [key, entry] : videoTextures_)
            if (entry.first) driver_->removeTexture(entry.first);
        videoTextures_.clear();
    }
    // Each frame buffer's address keys its texture and the serial last copied into it.
    auto& [tex, serial] = videoTextures_[&frame];
    // A frame of another size needs a new texture.
    if (tex && (tex->getOriginalSize().Width != static_cast<u32>(frame.width) ||
                tex->getOriginalSize().Height != static_cast<u32>(frame.height))) {
        driver_->removeTexture(tex);
        tex = nullptr;
    }
    if (!tex) {
        std::string name = "tv-video-" + std::to_string(++textureSerial_);
        tex = driver_->addTexture(core::dimension2du(frame.width, frame.height), name.c_str(), video::ECF_A8R8G8B8);
        // All ones, so a new texture is filled on this call unless the frame's serial is that same
        // value.
        serial = ~std::uint64_t{0};
        if (!tex) return;
    }
    // Pixels are copied only when the serial changed, in rows of width times four bytes, and never
    // more than the texture holds.
    if (serial != frame.serial) {
        auto* dst = static_cast<std::uint8_t*>(tex->lock(video::ETLM_WRITE_ONLY));
        if (dst) {
            u32 pitch = tex->getPitch();
            int rows = std::min<int>(frame.height, static_cast<int>(tex->getSize().Height));
            std::size_t bytes = static_cast<std::size_t>(std::min<int>(frame.width, tex->getSize().Width)) * 4;
            for (int y = 0; y < rows; ++y)
                std::memcpy(dst + y * pitch, frame.bgra.data() + static_cast<std::size_t>(y) * frame.width * 4, bytes);
            tex->unlock();
        }
        serial = frame.serial;
    }
    core::recti clip = toIrr(clip_);
    // Drawn opaque, stretched from the frame's full size into dest.
    driver_->draw2DImage(tex, toIrr(dest), core::recti(0, 0, frame.width, frame.height), &clip, nullptr, false);
}

}  // namespace tv::ui
