/*
 * Makes and checks Argon2id password hashes with libsodium, raising any configured cost below
 * libsodium's minimum up to that minimum.
 */
#include "server/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace tv::server {

// memKiB is turned into bytes here, so a value of 64 becomes 65536 bytes.
PasswordHasher::PasswordHasher(std::uint64_t ops, std::size_t memKiB) : ops_(ops), memBytes_(memKiB * 1024) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    if (ops_ < crypto_pwhash_OPSLIMIT_MIN) ops_ = crypto_pwhash_OPSLIMIT_MIN;
    if (memBytes_ < crypto_pwhash_MEMLIMIT_MIN) memBytes_ = crypto_pwhash_MEMLIMIT_MIN;
}

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops_, memBytes_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    // libsodium ends the encoded hash with a NUL inside out, so the string stops there.
    return out;
}

bool PasswordHasher::verify(const std::string& stored, std::string_view password) const {
    // A valid encoded hash plus its NUL fits in STRBYTES, so anything that long or longer is
    // refused before libsodium reads it.
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

}  // namespace tv::server
