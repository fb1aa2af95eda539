#pragma once
#include <cstddef>
#include <cstdint>

// What the engine accepts from a quest. The limits keep every allocation the loaders make
// well under 200 MB whatever the file says, and sit far above what real models and maps use.
namespace tv::formats {

// MD2 models. The vertex limit is the MD2 format's own (the loader reads a frame into a
// fixed buffer of that size); frames x triangles bounds the per-frame vertex copies the
// loader keeps (about 8 bytes each).
inline constexpr std::size_t kMaxModelFileBytes = 32u << 20;
inline constexpr std::int32_t kMaxMd2Vertices = 2048;
inline constexpr std::int32_t kMaxMd2Triangles = 16384;
inline constexpr std::int32_t kMaxMd2TexCoords = 16384;
inline constexpr std::int32_t kMaxMd2Skins = 32;
inline constexpr std::int32_t kMaxMd2Frames = 4096;
inline constexpr std::int64_t kMaxMd2FrameVertices = 6'000'000;  // frames x triangles x 3
inline constexpr std::int32_t kMaxMd2SkinSide = 65536;
inline constexpr int kMd2NormalCount = 162;

// Quake 3 maps. Vertices count what the engine builds, curved patches tessellated.
inline constexpr std::size_t kMaxMapFileBytes = 64u << 20;
inline constexpr std::int64_t kMaxMapVertices = 600'000;
inline constexpr std::int64_t kMaxMapIndices = 3'000'000;
inline constexpr std::int64_t kMaxMapLightMaps = 256;
inline constexpr std::int64_t kMaxMapTextures = 4096;
inline constexpr int kMaxPatchSide = 33;     // control points across a curved patch
inline constexpr std::int64_t kMaxFaceVertices = 65535;  // what one draw call indexes
inline constexpr int kPatchTessellation = 8;  // steps across each quadratic piece

// Pictures: decoded at 4 bytes a pixel at most.
inline constexpr std::uint32_t kMaxPictureSide = 8192;
inline constexpr std::uint64_t kMaxPicturePixels = 4u << 20;
inline constexpr std::size_t kMaxPictureFileBytes = 32u << 20;
// How much of a picture file its size is looked for in (JPEG puts it after any metadata).
inline constexpr std::size_t kPictureHeaderBytes = 512u << 10;

// Shader scripts of a map.
inline constexpr std::size_t kMaxShaderFileBytes = 4u << 20;
inline constexpr std::size_t kMaxShaderFiles = 256;

}  // namespace tv::formats
