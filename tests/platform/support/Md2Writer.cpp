#include "support/Md2Writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace tv::testsupport {

namespace {

template <class T>
void put(std::vector<char>& out, T value) {
    const char* p = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

}  // namespace

std::vector<char> Md2Bytes(const Md2Model& model) {
    const auto numVerts = static_cast<std::int32_t>(model.frames.empty() ? 0 : model.frames[0].size());
    const auto numSt = static_cast<std::int32_t>(model.texCoords.size());
    const auto numTris = static_cast<std::int32_t>(model.triangles.size());
    const auto numFrames = static_cast<std::int32_t>(model.frames.size());
    const std::int32_t frameSize = 40 + 4 * numVerts;
    const std::int32_t headerSize = 68;
    const std::int32_t ofsSt = headerSize;
    const std::int32_t ofsTris = ofsSt + 4 * numSt;
    const std::int32_t ofsFrames = ofsTris + 12 * numTris;
    const std::int32_t ofsGl = ofsFrames + frameSize * numFrames;
    const std::int32_t ofsEnd = ofsGl;

    std::vector<char> out;
    put<std::int32_t>(out, 844121161);  // "IDP2"
    put<std::int32_t>(out, 8);
    put<std::int32_t>(out, model.skinWidth);
    put<std::int32_t>(out, model.skinHeight);
    put<std::int32_t>(out, frameSize);
    put<std::int32_t>(out, 0);  // skins
    put<std::int32_t>(out, numVerts);
    put<std::int32_t>(out, numSt);
    put<std::int32_t>(out, numTris);
    put<std::int32_t>(out, 0);  // GL commands
    put<std::int32_t>(out, numFrames);
    put<std::int32_t>(out, headerSize);  // skins (none)
    put<std::int32_t>(out, ofsSt);
    put<std::int32_t>(out, ofsTris);
    put<std::int32_t>(out, ofsFrames);
    put<std::int32_t>(out, ofsGl);
    put<std::int32_t>(out, ofsEnd);

    for (const auto& st : model.texCoords) {
        put<std::int16_t>(out, st[0]);
        put<std::int16_t>(out, st[1]);
    }
    // Irrlicht keeps the file's index order while it swaps y and z back.
    for (const auto& t : model.triangles) {
        for (std::uint16_t v : t.vertex) put<std::uint16_t>(out, v);
        for (std::uint16_t st : t.texCoord) put<std::uint16_t>(out, st);
    }
    int index = 0;
    for (const auto& frame : model.frames) {
        // MD2 axes: x forward, y left, z up; Irrlicht reads (x, z, y).
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const auto& v : frame) {
            const float m[3] = {v[0], v[2], v[1]};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], m[k]), hi[k] = std::max(hi[k], m[k]);
        }
        float scale[3];
        for (int k = 0; k < 3; ++k) scale[k] = std::max((hi[k] - lo[k]) / 255.0f, 1e-6f);
        for (float s : scale) put<float>(out, s);
        for (float t : lo) put<float>(out, t);
        char name[16] = {};
        std::snprintf(name, sizeof name, "frame%03d", index++ % 1000);  // names hold 15 characters
        out.insert(out.end(), name, name + 16);
        for (const auto& v : frame) {
            const float m[3] = {v[0], v[2], v[1]};
            for (int k = 0; k < 3; ++k)
                out.push_back(static_cast<char>(static_cast<unsigned char>(
                    std::clamp((m[k] - lo[k]) / scale[k] + 0.5f, 0.0f, 255.0f))));
            out.push_back(0);  // normal index
        }
    }
    return out;
}

bool WriteMd2(const std::string& path, const Md2Model& model) {
    const std::vector<char> out = Md2Bytes(model);
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

Md2Model MakeFigure(int frames, float height, float width) {
    Md2Model m;
    m.texCoords = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    const float h = height / 2, w = width / 2;
    // Corners: 0-3 bottom, 4-7 top; x forward, z to the side.
    auto quad = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        // a, b, c, d clockwise seen from outside
        m.triangles.push_back({{a, b, c}, {0, 1, 2}});
        m.triangles.push_back({{a, c, d}, {0, 2, 3}});
    };
    // bottom corners: 0 (-w,-h,-w) 1 (w,-h,-w) 2 (w,-h,w) 3 (-w,-h,w); top 4..7 the same at +h
    quad(4, 5, 1, 0);  // side z = -w, seen from -z
    quad(5, 6, 2, 1);  // front x = +w, seen from +x
    quad(6, 7, 3, 2);  // side z = +w, seen from +z
    quad(7, 4, 0, 3);  // back x = -w, seen from -x
    quad(7, 6, 5, 4);  // top, seen from above
    quad(0, 1, 2, 3);  // bottom, seen from below
    for (int f = 0; f < frames; ++f) {
        const float lean = 0.05f * static_cast<float>(f % 40) * w;
        std::vector<std::array<float, 3>> v = {
            {-w, -h, -w}, {w, -h, -w}, {w, -h, w}, {-w, -h, w},
            {-w + lean, h, -w}, {w + lean, h, -w}, {w + lean, h, w}, {-w + lean, h, w},
        };
        m.frames.push_back(v);
    }
    return m;
}

}  // namespace tv::testsupport
