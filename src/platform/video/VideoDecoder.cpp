/*
 * Gives each VideoDecoder its own codec, made on the first open either by the maker set with
 * UseVideoCodecMaker or by the video module's entry point, which is loaded once. All other calls
 * forward to that codec and answer false or 0 while none exists.
 */
#include "platform/video/VideoDecoder.h"

#include <dlfcn.h>

#include <mutex>

#include "common/InstallLayout.h"
#include "common/Paths.h"

namespace tv {

namespace {

VideoCodecMaker chosenMaker = nullptr;

// Loads the module once; it stays loaded for the program's life.
VideoCodecMaker ModuleMaker(std::string& error) {
    static std::once_flag once;
    static VideoCodecMaker maker = nullptr;
    static std::string problem;
    // call_once loads the module once, even across threads. A failed load is remembered and not
    // retried, so every later call gets the same problem text.
    std::call_once(once, [] {
        const std::string path = ModuleFolder(ProgramFolder("")) + kVideoCodecModule;
        // RTLD_NOW resolves the module's symbols at load, so a missing library shows up here
        // rather than at the first picture.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            problem = "cannot load the video decoder " + path + ": " + (why ? why : "unknown error");
            return;
        }
        maker = reinterpret_cast<VideoCodecMaker>(dlsym(module, kVideoCodecEntry));
        if (!maker) problem = "the video decoder " + path + " has no " + kVideoCodecEntry;
    });
    if (!maker) error = problem;
    return maker;
}

}  // namespace

void UseVideoCodecMaker(VideoCodecMaker maker) { chosenMaker = maker; }

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, std::string& error) {
    // The codec is kept for later files, so a maker set after this decoder's first open does not
    // reach it.
    if (!codec_) {
        const VideoCodecMaker maker = chosenMaker ? chosenMaker : ModuleMaker(error);
        if (!maker) return false;
        codec_.reset(maker());
    }
    return codec_->open(path, error);
}

void VideoDecoder::close() {
    if (codec_) codec_->close();
}
bool VideoDecoder::isOpen() const { return codec_ && codec_->isOpen(); }
int VideoDecoder::width() const { return codec_ ? codec_->width() : 0; }
int VideoDecoder::height() const { return codec_ ? codec_->height() : 0; }
double VideoDecoder::frameRate() const { return codec_ ? codec_->frameRate() : 0; }
bool VideoDecoder::next(VideoFrame& out, double& seconds) { return codec_ && codec_->next(out, seconds); }

}  // namespace tv
