// libFuzzer driver: arbitrary bytes through our Quake 3 map check and, when it accepts
// them, as a map loaded by the engine (the check again, then our map builder with its
// pictures and shader script on the null driver), drawn and walked on. Built by hand with clang:
//   tests/formats/fuzz/build.sh && /tmp/bsp_fuzz -close_fd_mask=2 -rss_limit_mb=600 -malloc_limit_mb=200 /tmp/bsp_corpus
#include <unistd.h>

#include "EngineFuzzView.h"
#include "platform/formats/Q3Map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::formats::Q3Map map;
    if (!tv::formats::ParseQ3Map(tv::formats::Bytes(data, size), map).empty()) return 0;
    static tv::fuzz::EngineFuzzView fuzz;
    const std::string path = fuzz.prepare(data, size, "input.bsp", 1);
    fuzz.view->LoadMap(fuzz.folder.string() + "/", path, true, true);
    fuzz.view->CameraSetPosition(0, 30, 0);
    for (int i = 0; i < 3; ++i) fuzz.view->CameraMove(1);
    fuzz.turn();
    return 0;
}
