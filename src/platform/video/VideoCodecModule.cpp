// The video module's entry point (see VideoCodec.h).
#include "platform/video/FfmpegVideoCodec.h"

extern "C" __attribute__((visibility("default"))) tv::VideoCodec* thornvale_make_video_codec() {
    return tv::MakeFfmpegVideoCodec();
}
