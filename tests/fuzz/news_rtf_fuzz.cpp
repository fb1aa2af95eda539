// The lobby's news page: any bytes read as the rich text a news writer sends.
#include <string_view>

#include "lobby/NewsRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::lobby::ReadNewsRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
