/*
 * Lists corruptions of the MD2 figure and Quake 3 test map that the support headers build. Each
 * corruption is a named edit made in place on a file's bytes, paired with the words the reported
 * problem must contain. Each list is a function-local static, built on the first call and returned
 * by reference, so every caller shares the same entries. Edits write at fixed header offsets or at
 * offsets read back from the file, such as a lump's start. They therefore follow wherever the
 * writers placed the data.
 */
#include "support/BrokenFiles.h"

#include <cmath>

namespace tv::testsupport {

namespace {

// A field of face `face` (fields are 4 bytes: texture, effect, type, first vertex, vertex
// count, first mesh vertex, mesh vertex count, light map, ... patch width at 24, height 25).
void PutFace(FileBytes& b, int face, int field, std::int32_t v) {
    // Face records lie 104 bytes apart from the lump's start, with 4-byte fields inside one, so
    // face 1 field 3 sits at start + 104 + 12, and field 25 lands at byte 100, the last four bytes
    // of a record.
    PutI32(b, LumpStart(b, kLumpFaces) + 104 * static_cast<size_t>(face) + 4 * static_cast<size_t>(field), v);
}

}  // namespace

const std::vector<Breakage>& BrokenModels() {
    static const std::vector<Breakage> broken = {
    {"FortyBytes", [](FileBytes& b) { b.resize(40); }, "too short"},
    {"NotAnMd2", [](FileBytes& b) { b[0] = 'X'; }, "not an MD2"},
    {"WrongVersion", [](FileBytes& b) { PutI32(b, kMd2Version, 7); }, "version 7"},
    {"HugeFrameCount", [](FileBytes& b) { PutI32(b, kMd2Frames, 1 << 30); }, "frame count 1073741824"},
    {"HugeFrameCountWithOffsetsPastTheEnd",
     [](FileBytes& b) {
         // The count and the frames offset are both 1 << 30, far past the file, yet the problem
         // must still name the frame count.
         PutI32(b, kMd2Frames, 1 << 30);
         PutI32(b, kMd2OfsFrames, 1 << 30);
     },
     "frame count"},
    {"HugeTriangleCount", [](FileBytes& b) { PutI32(b, kMd2Triangles, 1 << 30); }, "triangle count"},
    {"NegativeTriangleCount", [](FileBytes& b) { PutI32(b, kMd2Triangles, -5); }, "triangle count -5"},
    {"NegativeFrameCount", [](FileBytes& b) { PutI32(b, kMd2Frames, -1); }, "frame count -1"},
    {"ZeroFrames", [](FileBytes& b) { PutI32(b, kMd2Frames, 0); }, "frame count 0"},
    {"HugeVertexCount", [](FileBytes& b) { PutI32(b, kMd2Vertices, 1 << 30); }, "vertex count"},
    {"FrameSizeBeyondAnyFrame", [](FileBytes& b) { PutI32(b, kMd2FrameSize, 0x7fffffff); }, "frame size"},
    {"TriangleNamesAMissingVertex",
     [](FileBytes& b) { b[static_cast<size_t>(GetI32(b, kMd2OfsTriangles)) + 2] = 200; }, "names vertex 200"},
    {"TriangleNamesAMissingTextureCoordinate",
     [](FileBytes& b) { b[static_cast<size_t>(GetI32(b, kMd2OfsTriangles)) + 6] = 9; }, "texture coordinate 9"},
    {"CutInHalf", [](FileBytes& b) { b.resize(b.size() / 2); }, "inside the file"},
    {"FramesOffsetNegative", [](FileBytes& b) { PutI32(b, kMd2OfsFrames, -8); }, "inside the file"},
    {"EndPastTheFile", [](FileBytes& b) { PutI32(b, kMd2OfsEnd, static_cast<std::int32_t>(b.size()) + 1); }, "end offset"},
    {"NormalOutsideTheTable",
     [](FileBytes& b) { b[static_cast<size_t>(GetI32(b, kMd2OfsFrames)) + 40 + 3] = 170; }, "normal 170"},
    {"ScaleNotANumber",
     [](FileBytes& b) { PutF32(b, static_cast<size_t>(GetI32(b, kMd2OfsFrames)), std::nanf("")); }, "sane number"},
    {"ZeroSkinWidth", [](FileBytes& b) { PutI32(b, kMd2SkinWidth, 0); }, "skin width"},
    {"ManyFramesOfManyTriangles",
     [](FileBytes& b) {
         // Within each limit on its own, too many vertex copies together.
         PutI32(b, kMd2Frames, 4000);
         // Each count passes its own limit, but together they make 4000 × 16000 = 64,000,000
         // frame-triangle pairs.
         PutI32(b, kMd2Triangles, 16000);
     },
     "more than the engine keeps"},
};
    return broken;
}

const std::vector<Breakage>& BrokenMaps() {
    static const std::vector<Breakage> broken = {
    {"HundredBytes", [](FileBytes& b) { b.resize(100); }, "too short"},
    {"TwoHundredBytes", [](FileBytes& b) { b.resize(200); }, "do not lie inside the file"},
    {"NotAMap", [](FileBytes& b) { b[0] = 'R'; }, "not a Quake 3 map"},
    {"WrongVersion", [](FileBytes& b) { PutI32(b, 4, 38); }, "version 38"},
    {"HugeLightMapLump", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpLightMaps), 49152 * 40000); }, "light maps"},
    {"HugeFacesLump", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpFaces), 104 * 10'000'000); }, "faces"},
    {"NegativeLump", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpVertices), -44); }, "vertices"},
    {"LumpOfPartRecords", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpVertices), 44 * 8 - 4); }, "whole number"},
    {"CutInHalf", [](FileBytes& b) { b.resize(b.size() / 2); }, "do not lie inside the file"},
    {"VertexLumpOverTheRestOfTheFile",
     [](FileBytes& b) {
         // The vertex lump is stretched from its start to the file's end, rounded down to whole
         // 44-byte records: with 1000 bytes left, 1000 - 1000 % 44 = 968, or 22 records. The lump
         // then lies inside the file and holds whole records, so only its contents are left to
         // refuse.
         const auto start = static_cast<std::int32_t>(LumpStart(b, kLumpVertices));
         const auto rest = static_cast<std::int32_t>(b.size()) - start;
         PutI32(b, LumpLengthAt(kLumpVertices), rest - rest % 44);
     },
     "sane number"},
    {"VertexNotANumber", [](FileBytes& b) { PutF32(b, LumpStart(b, kLumpVertices) + 4, std::nanf("")); }, "vertex 0"},
    {"VertexFarAway", [](FileBytes& b) { PutF32(b, LumpStart(b, kLumpVertices), 1e30f); }, "vertex 0"},
    {"WorldNamesMissingFaces", [](FileBytes& b) { PutI32(b, LumpStart(b, kLumpModels) + 28, 1000); }, "model 0 names faces"},
    {"NoModels", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpModels), 0); }, "no models"},
    {"FaceNamesMissingVertices", [](FileBytes& b) { PutFace(b, 1, 3, 1000); }, "face 1 names vertices"},
    {"FaceNamesMissingMeshVertices", [](FileBytes& b) { PutFace(b, 0, 5, -3); }, "face 0 names mesh vertices"},
    {"MeshVertexBeyondItsFace", [](FileBytes& b) { PutI32(b, LumpStart(b, kLumpMeshVertices), 7); }, "names vertex 7"},
    {"FaceNamesMissingTexture", [](FileBytes& b) { PutFace(b, 0, 0, 5); }, "texture"},
    {"FaceNamesMissingLightMap", [](FileBytes& b) { PutFace(b, 0, 7, 3); }, "light map 3 of 0"},
    {"FaceNamesMissingEffect", [](FileBytes& b) { PutFace(b, 0, 1, 2); }, "effect"},
    {"PatchOfEvenSide",
     [](FileBytes& b) {
         // Field 2 is the face type, and type 2 is what the expected words call a curved patch;
         // fields 24 and 25 then give it 2 x 2 control points, even on each side.
         PutFace(b, 0, 2, 2);
         PutFace(b, 0, 24, 2);
         PutFace(b, 0, 25, 2);
     },
     "curved patch of 2 x 2"},
    {"PatchWithoutItsControlPoints",
     [](FileBytes& b) {
         // A 3 x 3 patch is odd on both sides and passes that rule, leaving only its 9 control
         // points against the face's own vertex count to disagree.
         PutFace(b, 0, 2, 2);
         PutFace(b, 0, 24, 3);
         PutFace(b, 0, 25, 3);
     },
     "control points do not match"},
    {"TooManyLightMaps",
     [](FileBytes& b) {
         // Each inside the file: the count alone is refused.
         const auto end = static_cast<std::int32_t>(b.size());
         // The file grows by 257 blocks and the lump is pointed at the old end, so offset plus
         // length equals the new size exactly and the lump lies wholly inside the file.
         b.resize(b.size() + 257 * 49152);
         PutI32(b, LumpOffsetAt(kLumpLightMaps), end);
         PutI32(b, LumpLengthAt(kLumpLightMaps), 257 * 49152);
     },
     "257 light maps"},
};
    return broken;
}

}  // namespace tv::testsupport
