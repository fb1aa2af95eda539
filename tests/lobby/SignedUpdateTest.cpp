// The signing tool's keys and manifests, and the lobby's check and start of an update.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "LobbyClientFixture.h"
#include "lobby/ProgramStart.h"
#include "server/sign/PackageSigner.h"

namespace tv::testing {
namespace {

class SignedUpdate : public ::testing::Test {
protected:
    SignedUpdate() : player(socket, clock, 0.5f, UdpAddress{0x7f000001, 677}) {
        player.client.open();
        keys = MakeTempFolder();
        std::string error;
        publicKey = sign::MakeKeyPair(keys + "/update.key", error);
        EXPECT_FALSE(publicKey.empty()) << error;
        player.state.settings.updatePublicKey = publicKey;
        package = keys + "/update.bin";
        WriteFile(package, "#!/bin/sh\necho updated\n");
    }
    ~SignedUpdate() override { std::filesystem::remove_all(keys); }

    void sign(const std::string& version, const std::string& file = "") {
        std::string error;
        ASSERT_TRUE(sign::SignPackage(keys + "/update.key", file.empty() ? package : file, version, error)) << error;
    }
    // The server answers a login as outdated and sends the package's address; the package
    // and its manifest (when served) arrive.
    void receiveUpdate() {
        // Opened again after a started update, which let the downloader go; the key is
        // the test's, not the lobby settings file's.
        const std::string key = player.state.settings.updatePublicKey;
        player.client.open();
        player.state.settings.updatePublicKey = key;
        player.state.notices.clear();
        player.started.clear();
        player.state.events.clear();
        player.serveAddressFile();
        player.client.loginPopupLoaded("10.0.0.5");
        ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
        player.client.poll();
        player.client.onLoginReply(13, 0, 0);
        player.client.onDownload("127.0.0.1:8080/update.bin", lobby::download::kUpdate);
        player.downloader.serve("127.0.0.1:8080/update.bin", package);
        for (int i = 0; i < 3; ++i) player.client.poll();
    }
    void serveManifest(const std::string& manifest) {
        player.downloader.serve("127.0.0.1:8080/update.bin.sig", manifest);
    }
    std::string lastNotice() const { return player.state.notices.empty() ? "" : player.state.notices.back().text; }

    FakeUdpSocket socket;
    ManualClock clock;
    LobbyPlayer player;
    std::string keys, publicKey, package;
};

TEST_F(SignedUpdate, KeysAreWrittenForTheOwnerOnlyAndNeverReplaced) {
    struct stat st {};
    ASSERT_EQ(::stat((keys + "/update.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(publicKey.size(), 64u);
    std::string error;
    EXPECT_EQ(sign::MakeKeyPair(keys + "/update.key", error), "");
    EXPECT_NE(error.find("update.key"), std::string::npos);
    EXPECT_FALSE(sign::SignPackage(keys + "/update.key.pub", package, "1.4", error));  // not a secret key
    EXPECT_FALSE(sign::SignPackage(keys + "/update.key", package, "1.4-beta", error));  // not comparable
}

// A verified package is moved out of the download folder (which goes when the game
// ends) into the game's own update folder, made executable and started from there.
TEST_F(SignedUpdate, AProperlySignedNewerPackageIsStartedFromALastingPlace) {
    sign("1.4");
    serveManifest(package + ".sig");
    receiveUpdate();
    const std::string kept = player.client.updateFolder() + "/1.4-update.bin";
    ASSERT_EQ(player.started, std::vector<std::string>{kept});
    EXPECT_TRUE(player.has(lobby::LobbyEvent::RunUpdateAndQuit));
    EXPECT_FALSE(std::filesystem::exists(package));
    EXPECT_TRUE((std::filesystem::status(kept).permissions() & std::filesystem::perms::owner_exec) !=
                std::filesystem::perms::none);
}

TEST_F(SignedUpdate, ABadlySignedUnsignedOrForeignPackageIsDeletedAndRefused) {
    // Signed with another key; altered after signing; no manifest at all; no key set; the
    // manifest of another package (signed, but for another name).
    std::string otherKeys = keys + "/other.key", error;
    ASSERT_FALSE(sign::MakeKeyPair(otherKeys, error).empty());
    const std::string other = keys + "/tools.bin";
    WriteFile(other, "#!/bin/sh\necho updated\n");
    enum Case { OtherKey, Altered, NoManifest, NoKey, OtherPackage };
    for (Case c : {OtherKey, Altered, NoManifest, NoKey, OtherPackage}) {
        SCOPED_TRACE(c);
        WriteFile(package, "#!/bin/sh\necho updated\n");
        player.state.settings.updatePublicKey = c == NoKey ? "" : publicKey;
        player.downloader.served.erase("127.0.0.1:8080/update.bin.sig");
        player.downloader.refused.clear();
        if (c == NoManifest) {
            player.downloader.refuse("127.0.0.1:8080/update.bin.sig");
        } else if (c == OtherPackage) {
            sign("1.4", other);
            serveManifest(other + ".sig");
        } else {
            ASSERT_TRUE(sign::SignPackage(c == OtherKey ? otherKeys : keys + "/update.key", package, "1.4", error));
            if (c == Altered) WriteFile(package, "#!/bin/sh\necho altered\n");
            serveManifest(package + ".sig");
        }
        receiveUpdate();
        EXPECT_TRUE(player.started.empty());
        EXPECT_FALSE(std::filesystem::exists(package));
        ASSERT_FALSE(player.state.notices.empty());
        EXPECT_EQ(player.state.notices.back().popup, lobby::Popup::Hlpo);
        EXPECT_EQ(lastNotice(), lobby::kUpdateNotVerified);
        EXPECT_FALSE(player.state.updatePending);
    }
}

// A hostile server may replay any package we once signed: only a later version than the
// running one is started.
TEST_F(SignedUpdate, OnlyAVersionLaterThanTheRunningOneIsStarted) {
    ASSERT_STREQ(lobby::kClientVersion, "1.3");
    struct Case {
        const char* version;
        bool started;
    } cases[] = {{"1.3", false}, {"1.2.9", false}, {"0.9", false}, {"1.3.0", false},
                 {"1.3.1", true}, {"1.10", true},   {"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        WriteFile(package, "#!/bin/sh\necho updated\n");
        sign(c.version);
        serveManifest(package + ".sig");
        receiveUpdate();
        EXPECT_EQ(player.started.size(), c.started ? 1u : 0u);
        EXPECT_EQ(lastNotice(), c.started ? "" : lobby::kUpdateNotNewer);
        EXPECT_FALSE(std::filesystem::exists(package));
    }
}

TEST_F(SignedUpdate, AProgramThatDoesNotStartIsSaidSoAndTheGameGoesOn) {
    player.startWorks = false;
    sign("1.4");
    serveManifest(package + ".sig");
    receiveUpdate();
    EXPECT_EQ(player.started.size(), 1u);
    EXPECT_EQ(lastNotice(), lobby::kUpdateNotStarted);
    EXPECT_FALSE(player.has(lobby::LobbyEvent::RunUpdateAndQuit));
    EXPECT_FALSE(player.state.updatePending);
    EXPECT_TRUE(std::filesystem::is_empty(player.client.updateFolder()));
}

TEST_F(SignedUpdate, APackageAfterCancelIsIgnored) {
    player.client.onLoginReply(13, 0, 0);
    player.client.cancelUpdate();
    player.client.shw(package, lobby::download::kUpdate);
    EXPECT_TRUE(player.started.empty());
    EXPECT_FALSE(std::filesystem::exists(package));
}

// The launcher says whether the program really runs: a file that cannot be executed, or
// a script whose interpreter is missing, does not.
TEST(StartLastingProgram, ReportsWhetherTheProgramRuns) {
    const std::string folder = MakeTempFolder();
    const std::string marker = folder + "/ran";
    struct Case {
        const char* name;
        std::string content;
        bool executable;
        bool starts;
    } cases[] = {
        {"good", "#!/bin/sh\ntouch '" + marker + "'\n", true, true},
        {"not-executable", "#!/bin/sh\ntrue\n", false, false},
        {"no-interpreter", "#!/nonexistent/sh\ntrue\n", true, false},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "/" + c.name;
        WriteFile(path, c.content);
        if (c.executable) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        std::string error;
        EXPECT_EQ(lobby::StartLastingProgram(path, error), c.starts) << c.name;
        EXPECT_EQ(error.empty(), c.starts) << c.name << ": " << error;
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove_all(folder);
}

TEST(UpdateVersions, CompareNumberByNumber) {
    EXPECT_TRUE(lobby::IsNewerVersion("1.10", "1.9"));
    EXPECT_FALSE(lobby::IsNewerVersion("1.9", "1.10"));
    EXPECT_FALSE(lobby::IsNewerVersion("1.4", "1.4.0"));
    for (const char* bad : {"", "1.", ".1", "1..2", "1.4a", "v1.4", "1.4 ", "-1"})
        EXPECT_FALSE(lobby::IsNewerVersion(bad, "0")) << bad;
}

}  // namespace
}  // namespace tv::testing
