/*
 * Installs in the driver, once per driver, an image loader that checks each picture's first bytes
 * with formats::PictureProblem before any real decoder sees them. A file that passes gets no image
 * from this loader, so the driver goes on to its own loaders. A file that fails is logged and
 * answered with a 1 x 1 grey image, so it is never decoded.
 */
#include "platform/irrlicht/PictureGuard.h"

#include <cstdio>
#include <vector>

#include <irrlicht.h>

#include "platform/formats/FormatLimits.h"
#include "platform/formats/PictureHeader.h"

namespace tv {

using namespace irr;

namespace {

// Asked first for every file: it answers nothing for a sound picture (the driver's own
// loaders then decode it) and a stand-in for one that must not be decoded, which ends the
// driver's search.
class PictureGuardLoader : public video::IImageLoader {
public:
    explicit PictureGuardLoader(video::IVideoDriver* driver) : driver_(driver) {}

    // Claiming every extension is what puts this loader in the path of every file. The format
    // check answers no, so the loader is never chosen by content alone.
    bool isALoadableFileExtension(const io::path&) const override { return true; }
    bool isALoadableFileFormat(io::IReadFile*) const override { return false; }

    video::IImage* loadImage(io::IReadFile* file) const override {
        const long size = file->getSize();
        std::vector<std::uint8_t> head(static_cast<size_t>(
            std::max(0L, std::min<long>(size, static_cast<long>(formats::kPictureHeaderBytes)))));
        // Rewinds before and after reading the header, so the loader the driver tries next starts
        // at byte 0.
        file->seek(0);
        const s32 read = file->read(head.data(), static_cast<u32>(head.size()));
        head.resize(static_cast<size_t>(std::max(0, read)));
        file->seek(0);
        const std::string name = file->getFileName().c_str();
        const std::string problem = formats::PictureProblem(head, name, static_cast<std::uint64_t>(std::max(0L, size)));
        if (problem.empty()) return nullptr;
        std::fprintf(stderr, "picture \"%s\" not decoded: %s\n", name.c_str(), problem.c_str());
        video::IImage* stand = driver_->createImage(video::ECF_A8R8G8B8, core::dimension2du(1, 1));
        stand->fill(video::SColor(255, 128, 128, 128));
        return stand;
    }

private:
    video::IVideoDriver* driver_;
};

}  // namespace

void GuardPictureDecoding(video::IVideoDriver* driver) {
    for (u32 i = 0; i < driver->getImageLoaderCount(); ++i)
        if (dynamic_cast<PictureGuardLoader*>(driver->getImageLoader(i))) return;
    auto* guard = new PictureGuardLoader(driver);
    driver->addExternalImageLoader(guard);
    guard->drop();
}

}  // namespace tv
