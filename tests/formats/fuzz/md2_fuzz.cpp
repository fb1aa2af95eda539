// libFuzzer driver: arbitrary bytes through our MD2 check and, when it accepts them, as a
// model placed by the engine (the check again, then the real MD2 loader on the null
// driver), animated and walked. Built by hand with clang:
//   tests/formats/fuzz/build.sh && /tmp/md2_fuzz -close_fd_mask=2 -rss_limit_mb=600 -malloc_limit_mb=200 /tmp/md2_corpus
#include <unistd.h>

#include "EngineFuzzView.h"
#include "platform/formats/Md2Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!tv::formats::Md2Problem(tv::formats::Bytes(data, size)).empty()) return 0;
    static tv::fuzz::EngineFuzzView fuzz;
    const std::string path = fuzz.prepare(data, size, "input.md2", 500);
    const int actor = fuzz.view->AddActor(2, path, 0, 0, 0);
    fuzz.view->ActorPlayAnimation(actor, 0, 3, true);
    fuzz.turn();
    fuzz.view->ActorSetMode(actor, 1);
    fuzz.view->ActorMoveForward(actor, 2);
    fuzz.view->ActorPlayAnimation(actor, 1, 2, false);
    fuzz.turn();
    const int still = fuzz.view->AddActor(3, path, 5, 0, 0, 2);  // the same file as a still mesh
    fuzz.view->CameraMove(1);
    fuzz.turn();
    fuzz.view->ActorDelete(actor);
    fuzz.view->ActorDelete(still);
    return 0;
}
