/*
 * Makes signing key pairs and signs update packages with libsodium. MakeKeyPair writes the secret
 * key as hex into a new owner-only file and the public key beside it with a .pub suffix.
 * SignPackage reads that secret key back, hashes the package with SHA-256, builds a manifest of
 * file name, version and hash, and saves a detached signature of the manifest text next to the
 * package as .sig. Secret bytes are wiped with sodium_memzero once they have been used.
 */
#include "server/sign/PackageSigner.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "common/SeqWriter.h"
#include "lobby/UpdateSignature.h"

namespace tv::sign {

namespace {

// Writes a new file that only its owner may read; never over an old one.
bool WritePrivateFile(const std::string& path, const std::string& content, std::string& error) {
    // O_EXCL refuses a path that already exists and O_NOFOLLOW a symbolic link there, so no
    // earlier file is overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return error = path + ": cannot be created (it may exist already)", false;
    ::fchmod(fd, 0600);  // whatever the umask says
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // fsync and close are still tried after a failed write, and any single failure makes the
    // result false.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) error = path + ": cannot be written";
    return ok;
}

}  // namespace

std::string MakeKeyPair(const std::string& secretKeyFile, std::string& error) {
    // sodium_init returns 1 when already started, which is not an error; only a negative result
    // stops here.
    if (sodium_init() < 0) return error = "the signature library cannot start", "";
    std::vector<unsigned char> pk(crypto_sign_PUBLICKEYBYTES), sk(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(pk.data(), sk.data());
    std::string secretHex = lobby::ToHex(sk);
    sodium_memzero(sk.data(), sk.size());
    // The secret key is written first: if its file cannot be created, no public file is written.
    bool ok = WritePrivateFile(secretKeyFile, secretHex + "\n", error);
    sodium_memzero(secretHex.data(), secretHex.size());
    if (!ok) return "";
    std::string publicHex = lobby::ToHex(pk);
    if (!SaveFileAtomically(secretKeyFile + ".pub", publicHex + "\n"))
        return error = secretKeyFile + ".pub: cannot be written", "";
    return publicHex;
}

bool SignPackage(const std::string& secretKeyFile, const std::string& package, const std::string& version,
                 std::string& error) {
    if (sodium_init() < 0) return error = "the signature library cannot start", false;
    // A version the game cannot compare would never be started.
    if (!lobby::IsVersion(version)) return error = version + ": not a version like 1.4", false;
    auto secretText = lobby::ReadFileBytes(secretKeyFile, 1024);
    auto sk = secretText ? lobby::FromHex(*secretText) : std::nullopt;
    if (secretText) sodium_memzero(secretText->data(), secretText->size());
    // A valid file holds crypto_sign_SECRETKEYBYTES (64) bytes, that is 128 hex characters;
    // anything else is refused.
    if (!sk || sk->size() != crypto_sign_SECRETKEYBYTES)
        return error = secretKeyFile + ": not a secret key made by hearthlink-sign keygen", false;
    auto hash = lobby::FileSha256(package);
    if (!hash) return error = package + ": cannot be read", false;
    // Only the package's file name goes into the manifest, not its folder.
    lobby::UpdateManifest manifest{std::filesystem::path(package).filename().string(), version, *hash};
    const std::string text = lobby::ManifestText(manifest);
    std::vector<unsigned char> sig(crypto_sign_BYTES);
    // The manifest text is what gets signed, not the package itself; the package is bound to the
    // signature through its hash.
    crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         sk->data());
    sodium_memzero(sk->data(), sk->size());
    if (!SaveFileAtomically(package + ".sig", lobby::SignedManifestText(manifest, sig)))
        return error = package + ".sig: cannot be written", false;
    return true;
}

}  // namespace tv::sign
