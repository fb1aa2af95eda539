#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::lobby {

// An update package is served with a signed manifest beside it (the package's address
// followed by ".sig"): the package's name, its version and the SHA-256 hash of its bytes,
// one "key value" line each, then a line "signature" with the 128 hexadecimal digits of
// the Ed25519 signature of the three lines before it. Signing the name and version, not
// only the bytes, keeps a server from replaying an older signed package or another one.
// Keys are written as hexadecimal text.
struct UpdateManifest {
    std::string package;  // the file name the package is served under
    std::string version;  // "1.4": numbers separated by dots
    std::string sha256;   // hexadecimal, lower case
};

// The signed part of a manifest: its three lines, each ended by a line feed.
std::string ManifestText(const UpdateManifest& manifest);
// A manifest file's content: the signed part, then the signature line.
std::string SignedManifestText(const UpdateManifest& manifest, const std::vector<unsigned char>& signature);

// Reads and checks a manifest file against publicKeyHex and the package file as it
// arrived under packageName: the signature, the name and the hash. Nothing, with the
// reason in error, when any of them fails. The version is left to the caller.
std::optional<UpdateManifest> VerifyUpdateManifest(const std::string& package, const std::string& packageName,
                                                   const std::string& manifestFile,
                                                   const std::string& publicKeyHex, std::string& error);

// Whether `candidate` is a later version than `running`, comparing the dotted numbers
// one by one ("1.10" is later than "1.9"). A version that is not numbers and dots is
// never later.
bool IsNewerVersion(const std::string& candidate, const std::string& running);
bool IsVersion(const std::string& text);

// The SHA-256 hash of a file in hexadecimal; nothing when it cannot be read.
std::optional<std::string> FileSha256(const std::string& path);

std::string ToHex(const std::vector<unsigned char>& bytes);
// Hex digits to bytes; blanks and line ends around them are allowed.
std::optional<std::vector<unsigned char>> FromHex(std::string_view text);

// Reads a whole file; nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);

}  // namespace tv::lobby
