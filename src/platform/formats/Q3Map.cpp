/*
 * Checks a Quake 3 map file and copies what the engine draws of it into a Q3Map. Parser first
 * reads the header's lump directory, then runs its checks in a fixed order, each trusting what the
 * earlier ones proved: readLumps puts every lump inside the file, checkCounts guarantees a model
 * 0, checkModels records the world's face range and checkVertices fills the mesh vertices that
 * checkFace looks up. Records gives indexed access to a lump's fixed-size records once those
 * bounds are known. ParseQ3Map hands back an empty map whenever any check fails.
 */
#include "platform/formats/Q3Map.h"

#include <cmath>

#include "platform/formats/ByteReader.h"
#include "platform/formats/FormatLimits.h"

namespace tv::formats {

namespace {

// The order is that of the header's lump directory: lump l's offset and length are read at bytes 8
// + 8*l and 12 + 8*l.
enum Lump {
    kEntities, kTextures, kPlanes, kNodes, kLeaves, kLeafFaces, kLeafBrushes, kModels, kBrushes, kBrushSides,
    kVertices, kMeshVertices, kEffects, kFaces, kLightMaps, kLightVolumes, kVisibility, kLumpCount
};

constexpr const char* kLumpNames[kLumpCount] = {
    "entities", "textures", "planes", "nodes", "leaves", "leaf faces", "leaf brushes", "models", "brushes",
    "brush sides", "vertices", "mesh vertices", "effects", "faces", "light maps", "light volumes", "visibility"};
// Bytes per record of each lump, in Lump order; entities and visibility use 1, so their count is a
// count of bytes, and a light map record is 128 * 128 * 3 = 49152 bytes.
constexpr std::int32_t kRecordBytes[kLumpCount] = {1, 72, 16, 36, 48, 4, 4, 40, 12, 8, 44, 4, 72, 104,
                                                   Q3Map::kLightMapSide * Q3Map::kLightMapSide * 3, 8, 1};
// A 4-byte mark, a 4-byte version, then an offset and a length for each of the 17 lumps: 8 + 17 *
// 8 = 144 bytes.
constexpr std::size_t kHeaderBytes = 8 + kLumpCount * 8;
constexpr float kMaxCoordinate = 1e6f;

// `count` is in records, not bytes: a faces lump of 208 bytes has count 2.
struct LumpView {
    std::size_t offset = 0;
    std::int64_t count = 0;
};

// One lump's records, read with bounds already proven.
class Records {
public:
    Records(Bytes file, LumpView lump, std::int32_t size) : file_(file), lump_(lump), size_(size) {}
    std::int64_t count() const { return lump_.count; }
    // `field` counts 4-byte words within the record: field 6 is at byte 24. Nothing is checked
    // here; callers pass only records below count().
    std::int32_t i32(std::int64_t record, int field) const { return ReadI32(file_, at(record) + 4 * field); }
    float f32(std::int64_t record, int field) const { return ReadF32(file_, at(record) + 4 * field); }
    std::size_t at(std::int64_t record) const {
        return lump_.offset + static_cast<std::size_t>(record) * static_cast<std::size_t>(size_);
    }

private:
    Bytes file_;
    LumpView lump_;
    std::int32_t size_;
};

// Refuses NaN, infinities and anything beyond kMaxCoordinate on either side of zero.
bool Sane(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }

std::string Where(const char* lump, std::int64_t record) {
    return std::string(lump) + " " + std::to_string(record);
}

// `first` .. `first + n` inside an array of `size`.
bool RangeInside(std::int64_t first, std::int64_t n, std::int64_t size) {
    // Written so that first + n is never formed and cannot overflow; an empty range may start at
    // `size`. With size 5, first 3 and n 2 pass, first 4 and n 2 do not.
    return first >= 0 && n >= 0 && first <= size && n <= size - first;
}

class Parser {
public:
    explicit Parser(Bytes file) : f_(file) {}

    std::string run(Q3Map& map) {
        // The header must fit before the version at byte 4 or the lump directory is read.
        if (f_.size() < kHeaderBytes) return "it is too short for a Quake 3 map (" + std::to_string(f_.size()) + " bytes)";
        if (f_.size() > kMaxMapFileBytes) return "it is larger than " + std::to_string(kMaxMapFileBytes >> 20) + " MB";
        if (!LooksLikeQ3Map(f_)) return "it is not a Quake 3 map";
        const std::int32_t version = ReadI32(f_, 4);
        if (version != 46 && version != 47) return "its map version " + std::to_string(version) + " is not 46";
        // One step after the other: each relies on what the ones before it proved.
        std::string p;
        // The chain stops at the first step that returns a problem, and that problem is returned;
        // light maps are only copied once every check has passed.
        if ((p = readLumps()).empty() && (p = checkCounts()).empty() && (p = checkTextures(map)).empty() &&
            (p = checkPlanes()).empty() && (p = checkNodes()).empty() && (p = checkLeaves()).empty() &&
            (p = checkList(kLeafFaces, kFaces)).empty() && (p = checkList(kLeafBrushes, kBrushes)).empty() &&
            (p = checkBrushes()).empty() && (p = checkEffects()).empty() && (p = checkModels()).empty() &&
            (p = checkVertices(map)).empty() && (p = checkFaces(map)).empty() && (p = checkVisibility()).empty())
            readLightMaps(map);
        return p;
    }

private:
    Records records(Lump l) const { return Records(f_, lumps_[l], kRecordBytes[l]); }
    std::int64_t count(Lump l) const { return lumps_[l].count; }

    std::string readLumps() {
        for (int l = 0; l < kLumpCount; ++l) {
            const std::int32_t offset = ReadI32(f_, 8 + 8 * l), length = ReadI32(f_, 12 + 8 * l);
            if (offset < 0 || length < 0 || !SectionFits(offset, length, 1, f_.size()))
                return "its " + std::string(kLumpNames[l]) + " (" + std::to_string(length) + " bytes at byte " +
                       std::to_string(offset) + ") do not lie inside the file of " + std::to_string(f_.size()) + " bytes";
            // A 210-byte faces lump is refused here, since faces are 104-byte records.
            if (length % kRecordBytes[l] != 0)
                return "its " + std::string(kLumpNames[l]) + " take " + std::to_string(length) +
                       " bytes, not a whole number of " + std::to_string(kRecordBytes[l]) + "-byte records";
            // The cast cannot wrap, since a negative offset was refused above.
            lumps_[l] = {static_cast<std::size_t>(offset), length / kRecordBytes[l]};
        }
        return "";
    }

    std::string checkCounts() const {
        if (count(kTextures) > kMaxMapTextures)
            return "it has " + std::to_string(count(kTextures)) + " textures (at most " + std::to_string(kMaxMapTextures) + ")";
        if (count(kLightMaps) > kMaxMapLightMaps)
            return "it has " + std::to_string(count(kLightMaps)) + " light maps (at most " +
                   std::to_string(kMaxMapLightMaps) + ")";
        if (count(kVertices) > kMaxMapVertices)
            return "it has " + std::to_string(count(kVertices)) + " vertices (at most " + std::to_string(kMaxMapVertices) + ")";
        // checkModels reads model 0 without testing the count, so at least one model must be
        // proven here.
        if (count(kModels) < 1) return "it has no models: the world is its first";
        return "";
    }

    std::string checkTextures(Q3Map& map) const {
        const Records r = records(kTextures);
        for (std::int64_t i = 0; i < r.count(); ++i) {
            // Each 72-byte texture record starts with its name; the name stops at its first zero
            // byte or after 64 bytes, so an unterminated name stays inside its record.
            const auto* name = reinterpret_cast<const char*>(f_.data() + r.at(i));
            std::size_t length = 0;
            while (length < 64 && name[length] != 0) ++length;
            // Names are stored in lump order, so a face's texture number is its position in
            // map.textures.
            map.textures.emplace_back(name, length);
        }
        return "";
    }

    std::string checkPlanes() const {
        const Records r = records(kPlanes);
        // Each plane is four floats, all of which must pass Sane.
        for (std::int64_t i = 0; i < r.count(); ++i)
            for (int k = 0; k < 4; ++k)
                if (!Sane(r.f32(i, k))) return Where("plane", i) + " is not a sane number";
        return "";
    }

    std::string checkNodes() const {
        const Records r = records(kNodes);
        for (std::int64_t i = 0; i < r.count(); ++i) {
            if (!RangeInside(r.i32(i, 0), 1, count(kPlanes))) return Where("node", i) + " names a plane that is not there";
            for (int c = 1; c <= 2; ++c) {
                const std::int64_t child = r.i32(i, c);
                // A negative child names a leaf as -(child + 1): -1 is leaf 0 and -5 is leaf 4.
                const bool ok = child >= 0 ? child < count(kNodes) : -(child + 1) < count(kLeaves);
                if (!ok) return Where("node", i) + " names a child that is not there";
            }
        }
        return "";
    }

    std::string checkLeaves() const {
        const Records r = records(kLeaves);
        for (std::int64_t i = 0; i < r.count(); ++i) {
            // Fields 8 and 9 are a first leaf face and a count, fields 10 and 11 the same for leaf
            // brushes.
            if (!RangeInside(r.i32(i, 8), r.i32(i, 9), count(kLeafFaces)))
                return Where("leaf", i) + " names leaf faces that are not there";
            if (!RangeInside(r.i32(i, 10), r.i32(i, 11), count(kLeafBrushes)))
                return Where("leaf", i) + " names leaf brushes that are not there";
        }
        return "";
    }

    // A lump of indexes into another lump.
    std::string checkList(Lump list, Lump target) const {
        const Records r = records(list);
        for (std::int64_t i = 0; i < r.count(); ++i)
            if (!RangeInside(r.i32(i, 0), 1, count(target)))
                return Where(kLumpNames[list], i) + " names " + std::to_string(r.i32(i, 0)) + " of " +
                       std::to_string(count(target)) + " " + kLumpNames[target];
        return "";
    }

    std::string checkBrushes() const {
        const Records brushes = records(kBrushes), sides = records(kBrushSides);
        for (std::int64_t i = 0; i < brushes.count(); ++i) {
            // A brush's fields are its first side, its side count and its texture.
            if (!RangeInside(brushes.i32(i, 0), brushes.i32(i, 1), sides.count()))
                return Where("brush", i) + " names brush sides that are not there";
            if (!RangeInside(brushes.i32(i, 2), 1, count(kTextures))) return Where("brush", i) + " names a texture that is not there";
        }
        for (std::int64_t i = 0; i < sides.count(); ++i) {
            if (!RangeInside(sides.i32(i, 0), 1, count(kPlanes))) return Where("brush side", i) + " names a plane that is not there";
            if (!RangeInside(sides.i32(i, 1), 1, count(kTextures)))
                return Where("brush side", i) + " names a texture that is not there";
        }
        return "";
    }

    std::string checkEffects() const {
        const Records r = records(kEffects);
        for (std::int64_t i = 0; i < r.count(); ++i)
            if (r.i32(i, 16) != -1 && !RangeInside(r.i32(i, 16), 1, count(kBrushes)))
                return Where("effect", i) + " names a brush that is not there";
        return "";
    }

    // Not const: it keeps the world's face range for checkFaces.
    std::string checkModels() {
        const Records r = records(kModels);
        for (std::int64_t i = 0; i < r.count(); ++i) {
            // The first six floats are the model's bounds.
            for (int k = 0; k < 6; ++k)
                if (!Sane(r.f32(i, k))) return Where("model", i) + " has bounds that are not sane numbers";
            if (!RangeInside(r.i32(i, 6), r.i32(i, 7), count(kFaces))) return Where("model", i) + " names faces that are not there";
            if (!RangeInside(r.i32(i, 8), r.i32(i, 9), count(kBrushes))) return Where("model", i) + " names brushes that are not there";
        }
        // Model 0 is the world; its face range was just proven inside the faces lump.
        worldFirstFace_ = r.i32(0, 6);
        worldFaceCount_ = r.i32(0, 7);
        return "";
    }

    std::string checkVertices(Q3Map& map) const {
        const Records r = records(kVertices);
        // Filled in place; if a vertex fails, ParseQ3Map discards the whole map.
        map.vertices.resize(static_cast<std::size_t>(r.count()));
        for (std::int64_t i = 0; i < r.count(); ++i) {
            Q3Map::Vertex& v = map.vertices[static_cast<std::size_t>(i)];
            float fields[10];
            for (int k = 0; k < 10; ++k) {
                fields[k] = r.f32(i, k);
                if (!Sane(fields[k])) return Where("vertex", i) + " is not a sane number";
            }
            v.position = {fields[0], fields[1], fields[2]};
            v.uv = {fields[3], fields[4]};
            v.lightMapUv = {fields[5], fields[6]};
            v.normal = {fields[7], fields[8], fields[9]};
            // The four colour bytes follow the ten floats, at bytes 40 to 43 of the 44-byte
            // record.
            for (int k = 0; k < 4; ++k) v.colour[static_cast<std::size_t>(k)] = f_[r.at(i) + 40 + static_cast<std::size_t>(k)];
        }
        const Records m = records(kMeshVertices);
        map.meshVertices.resize(static_cast<std::size_t>(m.count()));
        // Copied without checks here; checkFace checks the entries that each polygon or mesh face
        // uses.
        for (std::int64_t i = 0; i < m.count(); ++i) map.meshVertices[static_cast<std::size_t>(i)] = m.i32(i, 0);
        return "";
    }

    // Fills `face` from record `i`, checks its indexes and adds the vertices and indices it will
    // need when drawn to the running totals. Needs map.meshVertices filled by checkVertices.
    std::string checkFace(const Records& r, std::int64_t i, Q3Map::Face& face, std::int64_t& vertices,
                          std::int64_t& indices, const Q3Map& map) const {
        // Fields 0 and 2 to 7 are texture, type, first vertex, vertex count, first mesh vertex,
        // mesh vertex count and light map; 24 and 25 are the patch size. Field 1, the effect, is
        // only checked.
        face = {r.i32(i, 0), r.i32(i, 2), r.i32(i, 3), r.i32(i, 4), r.i32(i, 5), r.i32(i, 6), r.i32(i, 7),
                r.i32(i, 24), r.i32(i, 25)};
        const std::int32_t effect = r.i32(i, 1);
        if (!RangeInside(face.texture, 1, count(kTextures))) return Where("face", i) + " names a texture that is not there";
        if (effect != -1 && !RangeInside(effect, 1, count(kEffects))) return Where("face", i) + " names an effect that is not there";
        // Any negative light map means the face has none and passes.
        if (face.lightMap >= 0 && face.lightMap >= count(kLightMaps))
            return Where("face", i) + " names light map " + std::to_string(face.lightMap) + " of " + std::to_string(count(kLightMaps));
        if (!RangeInside(face.firstVertex, face.vertexCount, count(kVertices)))
            return Where("face", i) + " names vertices that are not there";
        if (!RangeInside(face.firstMeshVertex, face.meshVertexCount, count(kMeshVertices)))
            return Where("face", i) + " names mesh vertices that are not there";
        if (face.type == Q3Map::kPolygon || face.type == Q3Map::kMesh) {
            if (face.meshVertexCount % 3 != 0) return Where("face", i) + " has a part of a triangle";
            for (std::int32_t k = 0; k < face.meshVertexCount; ++k) {
                // This index lies inside meshVertices, by the range check on firstMeshVertex and
                // meshVertexCount above.
                const std::int32_t v = map.meshVertices[static_cast<std::size_t>(face.firstMeshVertex + k)];
                // Mesh vertices are offsets from the face's first vertex, so each must be below
                // its own vertex count.
                if (v < 0 || v >= face.vertexCount)
                    return Where("face", i) + " names vertex " + std::to_string(v) + " of its " + std::to_string(face.vertexCount);
            }
            if (face.vertexCount > kMaxFaceVertices) return Where("face", i) + " has more vertices than one draw holds";
            vertices += face.vertexCount;
            indices += face.meshVertexCount;
        } else if (face.type == Q3Map::kPatch) {
            const std::int32_t w = face.patchWidth, h = face.patchHeight;
            // Odd sides of at least 3 split into 3 x 3 pieces sharing their edges: a 5 x 3 patch
            // has 2 pieces.
            if (w < 3 || h < 3 || w % 2 == 0 || h % 2 == 0 || w > kMaxPatchSide || h > kMaxPatchSide)
                return Where("face", i) + " is a curved patch of " + std::to_string(w) + " x " + std::to_string(h) +
                       " control points";
            if (std::int64_t{w} * h != face.vertexCount)
                return Where("face", i) + " is a curved patch whose control points do not match its vertices";
            const std::int64_t pieces = std::int64_t{(w - 1) / 2} * ((h - 1) / 2);
            // Each piece is tessellated into (kPatchTessellation + 1) squared vertices and 2 *
            // kPatchTessellation squared triangles, 3 indices each.
            vertices += pieces * (kPatchTessellation + 1) * (kPatchTessellation + 1);
            indices += pieces * 6 * kPatchTessellation * kPatchTessellation;
        }
        return "";
    }

    // Every face is checked and counted, but only those in model 0's face range are kept.
    std::string checkFaces(Q3Map& map) const {
        const Records r = records(kFaces);
        std::int64_t vertices = 0, indices = 0;
        for (std::int64_t i = 0; i < r.count(); ++i) {
            Q3Map::Face face{};
            if (std::string p = checkFace(r, i, face, vertices, indices, map); !p.empty()) return p;
            if (i >= worldFirstFace_ && i < worldFirstFace_ + worldFaceCount_) map.faces.push_back(face);
        }
        // The totals cover every face of the file, not only the world's.
        if (vertices > kMaxMapVertices || indices > kMaxMapIndices)
            return "its faces make " + std::to_string(vertices) + " vertices and " + std::to_string(indices / 3) +
                   " triangles, more than the engine draws (" + std::to_string(kMaxMapVertices) + " vertices, " +
                   std::to_string(kMaxMapIndices / 3) + " triangles)";
        return "";
    }

    std::string checkVisibility() const {
        const LumpView v = lumps_[kVisibility];
        // An empty visibility lump is accepted.
        if (v.count == 0) return "";
        // The lump starts with a vector count and the bytes per vector; those vectors must fit in
        // the bytes after this 8-byte header.
        const std::int32_t vectors = ReadI32(f_, v.offset), bytesEach = ReadI32(f_, v.offset + 4);
        if (v.count < 8 || vectors < 0 || bytesEach < 0 || std::int64_t{vectors} * bytesEach > v.count - 8)
            return "its visibility data do not fit their lump";
        return "";
    }

    // Copies each light map record whole, 49152 bytes, in lump order, so a face's lightMap is its
    // position in map.lightMaps.
    void readLightMaps(Q3Map& map) const {
        const Records r = records(kLightMaps);
        for (std::int64_t i = 0; i < r.count(); ++i) {
            const auto* start = f_.data() + r.at(i);
            map.lightMaps.emplace_back(start, start + kRecordBytes[kLightMaps]);
        }
    }

    Bytes f_;
    LumpView lumps_[kLumpCount];
    // Set by checkModels from model 0 and read by checkFaces.
    std::int64_t worldFirstFace_ = 0, worldFaceCount_ = 0;
};

}  // namespace

bool LooksLikeQ3Map(Bytes file) {
    return file.size() >= 4 && file[0] == 'I' && file[1] == 'B' && file[2] == 'S' && file[3] == 'P';
}

std::string ParseQ3Map(Bytes file, Q3Map& map) {
    // Cleared first so that nothing from an earlier map is left in it, and again on failure so
    // that the caller never sees a partly filled map.
    map = Q3Map{};
    std::string problem = Parser(file).run(map);
    if (!problem.empty()) map = Q3Map{};
    return problem;
}

}  // namespace tv::formats
