#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::lobby {

// Update packages carry a detached Ed25519 signature in a file beside them
// (the package's address followed by ".sig"): 128 hexadecimal digits, or the
// 64 bytes themselves. Keys are written as hexadecimal text.

// True when signatureFile holds a valid signature of the whole of file under
// publicKeyHex; otherwise false with the reason in error.
bool VerifyFileSignature(const std::string& file, const std::string& signatureFile, const std::string& publicKeyHex,
                         std::string& error);

std::string ToHex(const std::vector<unsigned char>& bytes);
// Hex digits to bytes; blanks and line ends around them are allowed.
std::optional<std::vector<unsigned char>> FromHex(std::string_view text);
// The signature as the signature file holds it (hex text or raw bytes).
std::optional<std::vector<unsigned char>> ParseSignature(const std::string& content);

// Reads a whole file; nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);

}  // namespace tv::lobby
