/*
 * Encodes and decodes the co-op session messages as byte strings. Encode writes the type as a
 * 32-bit little-endian number, then walks the shared field lists in SessionMessageFields.h with
 * WriteFields. Decode checks the length bounds and the type, builds a default message of that type
 * with MakeAt, and fills it with ReadFields through the same field lists. The first fault stops
 * reading, and leftover bytes are refused, so a message must have exactly its own length.
 */
#include "multiplayer/SessionMessages.h"

#include <bit>
#include <cmath>
#include <utility>

#include "multiplayer/SessionMessageFields.h"

namespace tv::session_msg {
namespace {

// The longest message: the type and three strings of the most bytes.
constexpr std::size_t kMaxEncodedBytes = 4 + 3 * (1 + kMaxTextBytes);

void AppendLe32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Byte 0 is the least significant; the caller ensures at least four bytes are present.
std::uint32_t ReadLe32(std::string_view in) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(in[static_cast<std::size_t>(k)]);
    return v;
}

// The longest start of `text` of at most `limit` bytes that does not split a character.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Null when the text is well-formed UTF-8 without control characters (C0, DEL, C1);
// what is wrong with it otherwise.
const char* TextFault(std::string_view s) {
    // The smallest code point each sequence length may encode; a smaller value, such as C0 80
    // decoding to 0, is an overlong form and refused.
    static constexpr char32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F) return "holds a control character";
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t c = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07;
        } else {
            return "is not UTF-8";
        }
        // The lead byte needs extra more bytes after it; a two-byte lead as the last byte leaves 1
        // ≤ 1 and is refused.
        if (s.size() - i <= extra) return "is not UTF-8";
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return "is not UTF-8";
            c = (c << 6) | (next & 0x3F);
        }
        // Surrogates and values above the Unicode range are refused as well as overlong forms.
        if (c < kShortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return "is not UTF-8";
        // Two-byte encodings of U+0080 to U+009F are the C1 control characters.
        if (c >= 0x80 && c <= 0x9F) return "holds a control character";
        i += extra + 1;
    }
    return nullptr;
}

class WriteFields {
public:
    explicit WriteFields(std::string& out) : out_(out) {}

    void single(Single v, const char*) { AppendLe32(out_, std::bit_cast<std::uint32_t>(v)); }
    // The range is not checked when writing; only the reader enforces it.
    void wholePart(Single v, int, int, const char* what) { single(v, what); }
    // Longer text is cut to the limit at a character boundary.
    void text(const std::string& v, const char*) {
        const std::string_view cut = CutAtCharacter(v, kMaxTextBytes);
        // The cut length is at most 255, so it fits in the single length byte.
        out_ += static_cast<char>(cut.size());
        out_ += cut;
    }

private:
    std::string& out_;
};

// Reads values in order; the first fault stops the rest and is kept.
class ReadFields {
public:
    explicit ReadFields(std::string_view in) : in_(in) {}

    bool ok() const { return fault_.empty(); }
    const std::string& fault() const { return fault_; }
    std::size_t left() const { return in_.size() - at_; }

    void single(Single& v, const char* what) {
        if (!ok()) return;
        // The first fault ends the read; later fields see !ok() and return at once.
        if (left() < 4) return fail("ends inside ", what);
        v = std::bit_cast<Single>(ReadLe32(in_.substr(at_, 4)));
        at_ += 4;
        if (!std::isfinite(v)) fail(what, " is not a finite number");
    }
    void wholePart(Single& v, int lowest, int highest, const char* what) {
        single(v, what);
        if (!ok()) return;
        // The floored value is compared, so 200.9 passes a 0 to 200 range and -0.5 (floored to -1)
        // fails.
        const float whole = std::floor(v);
        if (whole < static_cast<float>(lowest) || whole > static_cast<float>(highest)) {
            fail(what, (" is not in " + std::to_string(lowest) + " to " + std::to_string(highest)).c_str());
        }
    }
    void text(std::string& v, const char* what) {
        if (!ok()) return;
        if (left() < 1) return fail("ends before ", what);
        const std::size_t length = static_cast<unsigned char>(in_[at_]);
        ++at_;
        if (left() < length) return fail("ends inside ", what);
        const std::string_view bytes = in_.substr(at_, length);
        at_ += length;
        // A string is assigned only after its bytes pass TextFault, so a refused string leaves the
        // field unchanged.
        if (const char* fault = TextFault(bytes)) return fail(what, (std::string(" ") + fault).c_str());
        v.assign(bytes);
    }

private:
    void fail(const char* first, const char* second) { fault_ = std::string(first) + second; }

    std::string_view in_;
    std::size_t at_ = 0;
    std::string fault_;
};

// A message of the given variant index with its values at their defaults.
template <std::size_t... I>
Message MakeAt(std::size_t index, std::index_sequence<I...>) {
    // One constructor per alternative, indexed at run time; Decode has already checked the index
    // is in range.
    static constexpr Message (*kMakers[])() = {[]() { return Message(std::in_place_index<I>); }...};
    return kMakers[index]();
}

constexpr Long kFirstType = 2;
// With 13 alternatives the types run from 2 to 14, in the variant's order.
constexpr Long kLastType = kFirstType + static_cast<Long>(std::variant_size_v<Message>) - 1;

}  // namespace

Long TypeOf(const Message& m) { return kFirstType + static_cast<Long>(m.index()); }

PeerDelivery DeliveryOf(const Message& m) {
    // Only positions are sent unguaranteed; every other message is guaranteed.
    return std::holds_alternative<Position>(m) ? PeerDelivery::Unguaranteed : PeerDelivery::Guaranteed;
}

std::string Encode(const Message& m) {
    std::string out;
    AppendLe32(out, static_cast<std::uint32_t>(TypeOf(m)));
    WriteFields writer(out);
    std::visit([&](const auto& message) { fields::Fields(writer, message); }, m);
    return out;
}

std::optional<Message> Decode(std::string_view bytes, std::string* problem) {
    auto refuse = [&](std::string why) -> std::optional<Message> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() < 4) return refuse("a message of " + std::to_string(bytes.size()) + " bytes has no type");
    // The upper bound is checked before anything is parsed.
    if (bytes.size() > kMaxEncodedBytes) return refuse("a message of " + std::to_string(bytes.size()) + " bytes is too long");
    const auto type = static_cast<Long>(ReadLe32(bytes));
    if (type < kFirstType || type > kLastType) return refuse("unknown message type " + std::to_string(type));

    Message m = MakeAt(static_cast<std::size_t>(type - kFirstType),
                       std::make_index_sequence<std::variant_size_v<Message>>());
    ReadFields reader(bytes.substr(4));
    std::visit([&](auto& message) { fields::Fields(reader, message); }, m);
    const std::string name = "message " + std::to_string(type);
    if (!reader.ok()) return refuse(name + ": " + reader.fault());
    // A type-11 message must be exactly 4 bytes; one more byte is refused as "1 bytes too many".
    if (reader.left() > 0) return refuse(name + " has " + std::to_string(reader.left()) + " bytes too many");
    return m;
}

}  // namespace tv::session_msg
