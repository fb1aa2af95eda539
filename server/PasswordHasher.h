#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tv::server {

// Argon2id password hashes (libsodium), with their salt and cost inside the
// stored string. Passwords themselves are never kept.
class PasswordHasher {
public:
    PasswordHasher(std::uint64_t ops, std::size_t memKiB);
    std::string hash(std::string_view password) const;  // empty on failure (out of memory)
    bool verify(const std::string& stored, std::string_view password) const;

private:
    std::uint64_t ops_;
    std::size_t memBytes_;
};

}  // namespace tv::server
