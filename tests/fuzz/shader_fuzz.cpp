// A Quake 3 shader script as a map's textures are looked up in it.
#include "FuzzScratch.h"
#include "platform/formats/Q3Shader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = tv::fuzz::Text(data, size);
    for (const auto& [name, picture] : tv::formats::ShaderFirstStageMaps(script)) {
        if (tv::formats::ShaderKey(name) != name) __builtin_trap();  // keys are already in their compared form
        tv::formats::ShaderKey(picture);
    }
    return 0;
}
