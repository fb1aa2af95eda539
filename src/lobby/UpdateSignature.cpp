#include "lobby/UpdateSignature.h"

#include <sodium.h>

#include <fstream>
#include <iterator>

namespace tv::lobby {

namespace {
constexpr std::size_t kMaxPackage = 256u << 20;
}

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

std::optional<std::vector<unsigned char>> ParseSignature(const std::string& content) {
    if (content.size() == crypto_sign_BYTES) return std::vector<unsigned char>(content.begin(), content.end());
    auto bytes = FromHex(content);
    if (!bytes || bytes->size() != crypto_sign_BYTES) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (data.size() > maxBytes) return std::nullopt;
    }
    return data;
}

bool VerifyFileSignature(const std::string& file, const std::string& signatureFile, const std::string& publicKeyHex,
                         std::string& error) {
    if (sodium_init() < 0) return error = "the signature library cannot start", false;
    auto key = FromHex(publicKeyHex);
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES)
        return error = "no update public key is set in the lobby settings", false;
    auto sigText = ReadFileBytes(signatureFile, 1024);
    auto signature = sigText ? ParseSignature(*sigText) : std::nullopt;
    if (!signature) return error = "the signature file is not a signature", false;
    auto package = ReadFileBytes(file, kMaxPackage);
    if (!package) return error = "the package cannot be read", false;
    if (crypto_sign_verify_detached(signature->data(), reinterpret_cast<const unsigned char*>(package->data()),
                                    package->size(), key->data()) != 0)
        return error = "the signature does not match the package", false;
    return true;
}

}  // namespace tv::lobby
