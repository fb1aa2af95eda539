// The signing tool's keys and signatures, and the lobby's check of an update.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "LobbyClientFixture.h"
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
        package = player.folder + "/served-update.bin";
        WriteFile(package, "#!/bin/sh\necho updated\n");
    }
    ~SignedUpdate() override { std::filesystem::remove_all(keys); }

    // The server answers a login as outdated and sends the package's address.
    void receiveUpdate() {
        player.serveAddressFile();
        player.client.loginPopupLoaded("10.0.0.5");
        ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
        player.client.poll();
        player.client.onLoginReply(13, 0, 0);
        player.client.onDownload("127.0.0.1:8080/update.bin", lobby::download::kUpdate);
        player.downloader.serve("127.0.0.1:8080/update.bin", package);
        for (int i = 0; i < 3; ++i) player.client.poll();
    }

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
    EXPECT_FALSE(sign::SignPackage(keys + "/update.key.pub", package, error));  // not a secret key
}

TEST_F(SignedUpdate, AProperlySignedPackageIsStarted) {
    std::string error;
    ASSERT_TRUE(sign::SignPackage(keys + "/update.key", package, error)) << error;
    player.downloader.serve("127.0.0.1:8080/update.bin.sig", package + ".sig");
    receiveUpdate();
    ASSERT_EQ(player.started, std::vector<std::string>{package});
    EXPECT_TRUE(player.has(lobby::LobbyEvent::RunUpdateAndQuit));
    EXPECT_TRUE(std::filesystem::status(package).permissions() != std::filesystem::perms::none);
    EXPECT_TRUE((std::filesystem::status(package).permissions() & std::filesystem::perms::owner_exec) !=
                std::filesystem::perms::none);
}

TEST_F(SignedUpdate, ABadlySignedOrUnsignedPackageIsDeletedAndRefused) {
    // Signed with another key; altered after signing; no signature at all; no key set.
    std::string otherKeys = keys + "/other.key", error;
    ASSERT_FALSE(sign::MakeKeyPair(otherKeys, error).empty());
    enum Case { OtherKey, Altered, NoSignature, NoKey };
    for (Case c : {OtherKey, Altered, NoSignature, NoKey}) {
        SCOPED_TRACE(c);
        WriteFile(package, "#!/bin/sh\necho updated\n");
        player.state.settings.updatePublicKey = c == NoKey ? "" : publicKey;
        player.state.notices.clear();
        player.downloader.served.erase("127.0.0.1:8080/update.bin.sig");
        player.downloader.refused.clear();
        if (c == NoSignature) {
            player.downloader.refuse("127.0.0.1:8080/update.bin.sig");
        } else {
            ASSERT_TRUE(sign::SignPackage(c == OtherKey ? otherKeys : keys + "/update.key", package, error));
            if (c == Altered) WriteFile(package, "#!/bin/sh\necho altered\n");
            player.downloader.serve("127.0.0.1:8080/update.bin.sig", package + ".sig");
        }
        receiveUpdate();
        EXPECT_TRUE(player.started.empty());
        EXPECT_FALSE(std::filesystem::exists(package));
        ASSERT_FALSE(player.state.notices.empty());
        EXPECT_EQ(player.state.notices.back().popup, lobby::Popup::Hlpo);
        EXPECT_EQ(player.state.notices.back().text, lobby::kUpdateNotVerified);
        EXPECT_FALSE(player.state.updatePending);
    }
}

TEST_F(SignedUpdate, APackageAfterCancelIsIgnored) {
    player.client.onLoginReply(13, 0, 0);
    player.client.cancelUpdate();
    player.client.shw(package, lobby::download::kUpdate);
    EXPECT_TRUE(player.started.empty());
    EXPECT_FALSE(std::filesystem::exists(package));
}

}  // namespace
}  // namespace tv::testing
