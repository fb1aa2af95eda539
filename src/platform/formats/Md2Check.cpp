/*
 * Checks that an MD2 model held in memory can be loaded without any read going outside it.
 * Md2Problem tests the length, magic and version, then reads the header and checks every count,
 * then the frame size and total work, then that every section lies inside the file, and only then
 * scans triangles and frames. Each stage relies on the one before, and the first problem found is
 * returned as text.
 */
#include "platform/formats/Md2Check.h"

#include <cmath>

#include "platform/formats/ByteReader.h"
#include "platform/formats/FormatLimits.h"

namespace tv::formats {

namespace {

constexpr std::size_t kHeaderBytes = 68;
constexpr std::int32_t kMagic = 0x32504449;  // "IDP2"
constexpr std::int32_t kVersion = 8;
constexpr std::int32_t kFrameHeaderBytes = 40;  // scale, translate, name

struct Header {
    std::int32_t skinWidth, skinHeight, frameSize;
    std::int32_t skins, vertices, texCoords, triangles, glCommands, frames;
    std::int32_t ofsSkins, ofsTexCoords, ofsTriangles, ofsFrames, ofsGlCommands, ofsEnd;
};

Header ReadHeader(Bytes f) {
    Header h{};
    std::int32_t* fields[] = {&h.skinWidth, &h.skinHeight, &h.frameSize, &h.skins, &h.vertices,
                              &h.texCoords, &h.triangles, &h.glCommands, &h.frames, &h.ofsSkins,
                              &h.ofsTexCoords, &h.ofsTriangles, &h.ofsFrames, &h.ofsGlCommands, &h.ofsEnd};
    // The 15 fields follow the magic and version at bytes 0 and 4, so they fill bytes 8 to 67 and
    // end at kHeaderBytes.
    std::size_t at = 8;
    for (std::int32_t* field : fields) {
        *field = ReadI32(f, at);
        at += 4;
    }
    return h;
}

std::string CountProblem(const char* what, std::int32_t count, std::int32_t least, std::int32_t most) {
    if (count >= least && count <= most) return "";
    return "its " + std::string(what) + " count " + std::to_string(count) + " is outside " + std::to_string(least) +
           " to " + std::to_string(most);
}

std::string SectionProblem(const char* what, std::int32_t offset, std::int32_t count, std::int32_t recordSize,
                           std::size_t size) {
    // An empty section is accepted wherever its offset points, since nothing is read from it.
    if (count == 0) return "";
    // A section may not start inside the header; the 64-bit checks in SectionFits keep a count
    // times a record size from overflowing.
    if (offset >= static_cast<std::int64_t>(kHeaderBytes) && SectionFits(offset, count, recordSize, size)) return "";
    return "its " + std::string(what) + " (" + std::to_string(count) + " at byte " + std::to_string(offset) +
           ") do not lie inside the file of " + std::to_string(size) + " bytes";
}

std::string TrianglesProblem(Bytes f, const Header& h) {
    for (std::int32_t t = 0; t < h.triangles; ++t) {
        // Each triangle record is 12 bytes: three vertex indexes and then three texture coordinate
        // indexes, each 2 bytes.
        const std::size_t at = static_cast<std::size_t>(h.ofsTriangles) + static_cast<std::size_t>(t) * 12;
        for (int k = 0; k < 3; ++k) {
            if (ReadU16(f, at + 2 * k) >= h.vertices)
                return "triangle " + std::to_string(t) + " names vertex " + std::to_string(ReadU16(f, at + 2 * k)) +
                       " of " + std::to_string(h.vertices);
            if (ReadU16(f, at + 6 + 2 * k) >= h.texCoords)
                return "triangle " + std::to_string(t) + " names texture coordinate " +
                       std::to_string(ReadU16(f, at + 6 + 2 * k)) + " of " + std::to_string(h.texCoords);
        }
    }
    return "";
}

std::string FramesProblem(Bytes f, const Header& h) {
    for (std::int32_t i = 0; i < h.frames; ++i) {
        const std::size_t at = static_cast<std::size_t>(h.ofsFrames) + static_cast<std::size_t>(i) * h.frameSize;
        // The first six floats of a frame are its scale and offset; values that are not finite or
        // are larger than 1e6 are refused.
        for (int k = 0; k < 6; ++k)
            if (!std::isfinite(ReadF32(f, at + 4 * k)) || std::fabs(ReadF32(f, at + 4 * k)) > 1e6f)
                return "frame " + std::to_string(i) + " has a scale or offset that is not a sane number";
        for (std::int32_t v = 0; v < h.vertices; ++v) {
            // Byte 3 of each 4-byte vertex is its normal index. The frames section check already
            // placed the whole frame inside the file, so a direct read is used here.
            const std::uint8_t normal = f[at + kFrameHeaderBytes + static_cast<std::size_t>(v) * 4 + 3];
            if (normal >= kMd2NormalCount)
                return "frame " + std::to_string(i) + " names normal " + std::to_string(normal) + " of " +
                       std::to_string(kMd2NormalCount);
        }
    }
    return "";
}

}  // namespace

bool LooksLikeMd2(Bytes file) { return file.size() >= 4 && ReadI32(file, 0) == kMagic; }

std::string Md2Problem(Bytes f) {
    if (f.size() < kHeaderBytes) return "it is too short for an MD2 model (" + std::to_string(f.size()) + " bytes)";
    if (f.size() > kMaxModelFileBytes) return "it is larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MB";
    if (!LooksLikeMd2(f)) return "it is not an MD2 model";
    if (ReadI32(f, 4) != kVersion) return "its MD2 version " + std::to_string(ReadI32(f, 4)) + " is not 8";
    const Header h = ReadHeader(f);

    // The GL command bound grows with the file: a 1000-byte file allows up to 250 commands of 4
    // bytes.
    for (const std::string& p : {CountProblem("frame", h.frames, 1, kMaxMd2Frames),
                                 CountProblem("vertex", h.vertices, 1, kMaxMd2Vertices),
                                 CountProblem("triangle", h.triangles, 1, kMaxMd2Triangles),
                                 CountProblem("texture coordinate", h.texCoords, 1, kMaxMd2TexCoords),
                                 CountProblem("skin", h.skins, 0, kMaxMd2Skins),
                                 CountProblem("GL command", h.glCommands, 0, static_cast<std::int32_t>(f.size() / 4)),
                                 CountProblem("skin width", h.skinWidth, 1, kMaxMd2SkinSide),
                                 CountProblem("skin height", h.skinHeight, 1, kMaxMd2SkinSide)})
        if (!p.empty()) return p;
    // Each vertex takes 4 bytes after the 40-byte frame header, so 100 vertices need a frame size
    // of exactly 440.
    if (h.frameSize != kFrameHeaderBytes + 4 * h.vertices)
        return "its frame size " + std::to_string(h.frameSize) + " does not match its " + std::to_string(h.vertices) +
               " vertices";
    // Computed in 64 bits: 100 frames of 2000 triangles make 600,000 and pass, while 4096 frames
    // of 16384 triangles make 201,326,592 and are refused.
    if (std::int64_t{h.frames} * h.triangles * 3 > kMaxMd2FrameVertices)
        return "its " + std::to_string(h.frames) + " frames of " + std::to_string(h.triangles) +
               " triangles are more than the engine keeps";

    for (const std::string& p : {SectionProblem("skins", h.ofsSkins, h.skins, 64, f.size()),
                                 SectionProblem("texture coordinates", h.ofsTexCoords, h.texCoords, 4, f.size()),
                                 SectionProblem("triangles", h.ofsTriangles, h.triangles, 12, f.size()),
                                 SectionProblem("frames", h.ofsFrames, h.frames, h.frameSize, f.size()),
                                 SectionProblem("GL commands", h.ofsGlCommands, h.glCommands, 4, f.size())})
        if (!p.empty()) return p;
    // ofsEnd may equal the file size, but no more.
    if (h.ofsEnd < 0 || static_cast<std::size_t>(h.ofsEnd) > f.size())
        return "its end offset " + std::to_string(h.ofsEnd) + " lies past the file's " + std::to_string(f.size()) +
               " bytes";

    // Both scans run only after the section checks, which keep each index they compute inside the
    // file.
    if (std::string p = TrianglesProblem(f, h); !p.empty()) return p;
    return FramesProblem(f, h);
}

}  // namespace tv::formats
