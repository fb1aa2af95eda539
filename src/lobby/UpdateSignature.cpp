/*
 * Checks a downloaded update before it may run. The first three lines of the manifest (package,
 * version, sha256) are signed with an Ed25519 key through libsodium, and the signature line
 * follows them. VerifyUpdateManifest accepts the package only when the signature, the package name
 * and the file's SHA-256 all match. ToHex and FromHex carry keys, signatures and hashes as text,
 * and the version helpers compare dotted version strings.
 */
#include "lobby/UpdateSignature.h"

#include <sodium.h>

#include <charconv>
#include <fstream>
#include <iterator>

namespace tv::lobby {

namespace {

// A manifest larger than this is refused before parsing.
constexpr std::size_t kMaxManifest = 4096;
constexpr const char* kSignatureKey = "signature ";

// The dotted numbers of a version; nothing when it is not one.
std::optional<std::vector<unsigned long>> VersionNumbers(std::string_view text) {
    std::vector<unsigned long> numbers;
    while (true) {
        unsigned long n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // from_chars for unsigned long takes no sign, so "1.2.10" gives 1, 2, 10, while "", "1.",
        // "1..2" and "v1" give nothing.
        if (ec != std::errc() || end == text.data()) return std::nullopt;
        numbers.push_back(n);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (text.empty()) return numbers;
        if (text.front() != '.') return std::nullopt;
        text.remove_prefix(1);
    }
}

// The value of the next line, which must be "key value"; the line is taken off `text`.
std::optional<std::string> TakeLine(std::string_view& text, std::string_view key) {
    std::size_t end = text.find('\n');
    // The value runs to the newline, so a line without one, even the last, is refused.
    if (end == std::string_view::npos || !text.starts_with(key)) return std::nullopt;
    std::string value(text.substr(key.size(), end - key.size()));
    text.remove_prefix(end + 1);
    return value;
}

}  // namespace

std::string ToHex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // After trimming, an odd number of digits is refused; empty text gives an empty vector.
    if (text.size() % 2 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Stops as soon as the size passes maxBytes, so an oversized file is never read whole.
        if (data.size() > maxBytes) return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileSha256(const std::string& path) {
    if (sodium_init() < 0) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer),
                                  static_cast<unsigned long long>(in.gcount()));
    // Only a stream error fails; reaching the end of the file is the normal way out of the loop.
    if (in.bad()) return std::nullopt;
    std::vector<unsigned char> hash(crypto_hash_sha256_BYTES);
    crypto_hash_sha256_final(&state, hash.data());
    // Lower-case hex, so the manifest's sha256 line must be lower case to match below.
    return ToHex(hash);
}

std::string ManifestText(const UpdateManifest& m) {
    return "package " + m.package + "\nversion " + m.version + "\nsha256 " + m.sha256 + "\n";
}

std::string SignedManifestText(const UpdateManifest& manifest, const std::vector<unsigned char>& signature) {
    return ManifestText(manifest) + kSignatureKey + ToHex(signature) + "\n";
}

std::optional<UpdateManifest> VerifyUpdateManifest(const std::string& package, const std::string& packageName,
                                                   const std::string& manifestFile,
                                                   const std::string& publicKeyHex, std::string& error) {
    auto fail = [&error](const char* why) {
        error = why;
        return std::nullopt;
    };
    if (sodium_init() < 0) return fail("the signature library cannot start");
    auto key = FromHex(publicKeyHex);
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES) return fail("no update public key is set in the lobby settings");
    auto content = ReadFileBytes(manifestFile, kMaxManifest);
    if (!content) return fail("the signed manifest cannot be read");
    std::string_view rest = *content;
    UpdateManifest m;
    auto name = TakeLine(rest, "package "), version = TakeLine(rest, "version "), hash = TakeLine(rest, "sha256 ");
    // The signed bytes are exactly the three lines just taken, newlines included; the signature
    // line itself is not covered.
    const std::size_t signedBytes = content->size() - rest.size();
    auto signatureHex = TakeLine(rest, kSignatureKey);
    auto signature = signatureHex ? FromHex(*signatureHex) : std::nullopt;
    // Any text after the signature line, or a signature of the wrong length, rejects the manifest.
    if (!name || !version || !hash || !signature || signature->size() != crypto_sign_BYTES || !rest.empty())
        return fail("the signed manifest is not one");
    if (crypto_sign_verify_detached(signature->data(), reinterpret_cast<const unsigned char*>(content->data()),
                                    signedBytes, key->data()) != 0)
        return fail("the signature does not match the manifest");
    // The fields are taken only after the signature over them has been checked.
    m = {*name, *version, *hash};
    if (m.package != packageName) return fail("the manifest is for another package");
    auto actual = FileSha256(package);
    if (!actual) return fail("the package cannot be read");
    if (*actual != m.sha256) return fail("the package is not the one the manifest names");
    return m;
}

bool IsVersion(const std::string& text) { return VersionNumbers(text).has_value(); }

bool IsNewerVersion(const std::string& candidate, const std::string& running) {
    auto a = VersionNumbers(candidate), b = VersionNumbers(running);
    // A text that is not a version is never newer.
    if (!a || !b) return false;
    // Missing parts count as 0: 1.2 is not newer than 1.2.0, and 1.10 is newer than 1.9 because
    // parts compare as numbers.
    for (std::size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        unsigned long x = i < a->size() ? (*a)[i] : 0, y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

}  // namespace tv::lobby
