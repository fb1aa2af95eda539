// hearthlink-sign: makes the key pair that update packages are signed with,
// and signs a package (the game starts an update only when its signature
// verifies against the public key in its lobby settings).
#include <filesystem>
#include <iostream>
#include <string>

#include "common/StandardOptions.h"
#include "lobby/UpdateSignature.h"
#include "server/sign/PackageSigner.h"

namespace {

// This text is the --help answer, and it is also printed on standard error when no command
// matches.
const char* kUsage =
    "usage:\n"
    "  hearthlink-sign keygen SECRET_KEY_FILE\n"
    "      makes a key pair: SECRET_KEY_FILE (owner-only) and SECRET_KEY_FILE.pub;\n"
    "      prints the public key for the third line of the players' lobby.cfg\n"
    "  hearthlink-sign sign SECRET_KEY_FILE PACKAGE VERSION\n"
    "      writes PACKAGE.sig, the signed manifest of PACKAGE (its name, VERSION and\n"
    "      hash); serve it beside PACKAGE under the same name. The game starts only a\n"
    "      VERSION later than its own\n"
    "  hearthlink-sign verify PUBLIC_KEY_HEX PACKAGE\n"
    "      checks PACKAGE.sig as the game does and prints the version\n"
    "  hearthlink-sign --version | --help\n";

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the command is "", which matches nothing and ends with the usage.
    std::string command = argc > 1 ? argv[1] : "";
    // Only a lone argument can be a standard option. When the helper answers, its value is the
    // exit status.
    if (argc == 2)
        if (auto answered = tv::AnswerStandardOption("hearthlink-sign", command, kUsage, std::cout)) return *answered;
    // Any other word beginning with '-' is refused, so an option is never taken for a command.
    if (command.starts_with('-')) return tv::RefuseOption("hearthlink-sign", command, std::cerr);
    std::string error;
    // Each command matches only with its exact argument count; "keygen" with an extra argument
    // falls through to the usage and status 2.
    if (command == "keygen" && argc == 3) {
        std::string publicKey = tv::sign::MakeKeyPair(argv[2], error);
        // MakeKeyPair reports failure as an empty key with the reason in `error`. The comma
        // expression prints the reason and then returns 1.
        if (publicKey.empty()) return std::cerr << "hearthlink-sign: " << error << "\n", 1;
        std::cout << publicKey << "\n";
        return 0;
    }
    if (command == "sign" && argc == 5) {
        if (!tv::sign::SignPackage(argv[2], argv[3], argv[4], error))
            return std::cerr << "hearthlink-sign: " << error << "\n", 1;
        // Prints the name of the signature file that was written.
        std::cout << argv[3] << ".sig\n";
        return 0;
    }
    if (command == "verify" && argc == 4) {
        std::string package = argv[3];
        // Checks the package as the game does: the bare file name is what the manifest must name,
        // and the signature is the ".sig" file beside the package.
        auto manifest = tv::lobby::VerifyUpdateManifest(package, std::filesystem::path(package).filename().string(),
                                                        package + ".sig", argv[2], error);
        if (!manifest) return std::cerr << "hearthlink-sign: " << package << ": " << error << "\n", 1;
        std::cout << package << ": good signature, version " << manifest->version << "\n";
        return 0;
    }
    // A command with no match, or a wrong argument count, gets the usage and exit status 2.
    std::cerr << kUsage;
    return 2;
}
