#include "platform/irrlicht/TextConvert.h"

namespace tv {

namespace {

// Length of the UTF-8 sequence that starts with c (0 when c starts none).
size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c < 0xE0) return 2;
    if (c >= 0xE0 && c < 0xF0) return 3;
    if (c >= 0xF0 && c < 0xF5) return 4;
    return 0;
}

}  // namespace

irr::core::stringw Utf8ToWide(const std::string& text) {
    irr::core::stringw out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const size_t len = sequenceLength(s[i]);
        bool valid = len > 0 && i + len <= n;
        char32_t code = len > 1 ? (s[i] & (0x7F >> len)) : s[i];
        for (size_t k = 1; valid && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (!valid) {  // not UTF-8: take the byte as Latin-1
            out.append(static_cast<wchar_t>(s[i]));
            ++i;
            continue;
        }
        out.append(static_cast<wchar_t>(code));
        i += len;
    }
    return out;
}

}  // namespace tv
