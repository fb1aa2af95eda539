#pragma once
#include <string>

namespace tv::sign {

// The update signing key pair of hearthlink-sign. The secret key file holds
// the 64-byte Ed25519 secret key as hex digits and is readable by its owner
// only; the public key goes beside it as SECRET.pub and into the players'
// lobby settings.

// Makes a key pair; refuses to replace an existing secret key file. Returns
// the public key in hex, or "" with error set.
std::string MakeKeyPair(const std::string& secretKeyFile, std::string& error);

// Signs the package's manifest (its file name, the version and the hash of its bytes):
// writes PACKAGE.sig, to be served beside the package under the same name.
bool SignPackage(const std::string& secretKeyFile, const std::string& package, const std::string& version,
                 std::string& error);

}  // namespace tv::sign
