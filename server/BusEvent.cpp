/*
 * Turns bus events into a length-prefixed text form and reads them back. The kind is one raw byte.
 * Every later field is its decimal length, a colon, then its bytes, and numbers are written as
 * decimal text inside such fields. Decoding reads fields in the exact order encoding writes them.
 * It rejects a bad length, a field that is not wholly a number, more than 32 extra fields, or any
 * bytes left over.
 */
#include <charconv>

#include "server/LobbyBus.h"

namespace tv::server {

namespace {

// For example, "abc" becomes "3:abc" and an empty field becomes "0:".
void Put(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

void Put(std::string& out, std::int64_t n) { Put(out, std::to_string(n)); }

// Takes one field from the front of text.
std::optional<std::string_view> Take(std::string_view& text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::size_t length = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + colon, length);
    // The length must fit in the bytes after the colon, so "5:abc" is rejected instead of reading
    // past the end.
    if (ec != std::errc() || end != text.data() + colon || length > text.size() - colon - 1) return std::nullopt;
    std::string_view field = text.substr(colon + 1, length);
    text.remove_prefix(colon + 1 + length);
    return field;
}

template <typename T>
bool TakeNumber(std::string_view& text, T& out) {
    auto field = Take(text);
    if (!field) return false;
    // The whole field must parse as a T. "12x", a value out of T's range, or a negative number for
    // an unsigned T all fail.
    auto [end, ec] = std::from_chars(field->data(), field->data() + field->size(), out);
    return ec == std::errc() && end == field->data() + field->size();
}

}  // namespace

std::string EncodeBusEvent(const BusEvent& e) {
    std::string out(1, static_cast<char>(e.kind));
    Put(out, e.server);
    Put(out, e.number);
    Put(out, e.id);
    Put(out, e.guild);
    Put(out, static_cast<std::int64_t>(e.ip));
    Put(out, e.name);
    Put(out, e.room);
    Put(out, e.text);
    Put(out, static_cast<std::int64_t>(e.fields.size()));
    for (const auto& f : e.fields) Put(out, f);
    return out;
}

std::optional<BusEvent> DecodeBusEvent(std::string_view text) {
    if (text.empty()) return std::nullopt;
    BusEvent e;
    // The kind byte is taken as is, with no check against the known kinds.
    e.kind = static_cast<BusEvent::Kind>(text.front());
    text.remove_prefix(1);
    std::size_t fields = 0;
    if (!TakeNumber(text, e.server) || !TakeNumber(text, e.number) || !TakeNumber(text, e.id) ||
        !TakeNumber(text, e.guild) || !TakeNumber(text, e.ip))
        return std::nullopt;
    for (std::string* s : {&e.name, &e.room, &e.text}) {
        auto field = Take(text);
        if (!field) return std::nullopt;
        *s = *field;
    }
    // More than 32 extra fields is rejected as malformed.
    if (!TakeNumber(text, fields) || fields > 32) return std::nullopt;
    for (std::size_t i = 0; i < fields; ++i) {
        auto field = Take(text);
        if (!field) return std::nullopt;
        e.fields.emplace_back(*field);
    }
    // Any trailing bytes make the whole event invalid.
    if (!text.empty()) return std::nullopt;
    return e;
}

}  // namespace tv::server
