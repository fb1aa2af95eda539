// The GIF decoder of the lobby's banner and guild logo: any bytes as a downloaded GIF.
#include <string>

#include "platform/gif/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    tv::GifDecoder::decode({data, size}, error);
    return 0;
}
