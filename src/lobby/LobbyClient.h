#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "lobby/BackgroundJob.h"
#include "lobby/BackgroundResolver.h"
#include "lobby/ChatModel.h"
#include "lobby/GamesModel.h"
#include "lobby/GuildModel.h"
#include "lobby/IntervalTimer.h"
#include "lobby/LobbyConnection.h"
#include "lobby/LobbyHandler.h"
#include "lobby/LobbyState.h"
#include "lobby/UpdateSignature.h"
#include "platform/Clock.h"
#include "platform/Downloader.h"
#include "platform/Random.h"
#include "platform/udp/UdpSocket.h"

namespace tv::lobby {

// What the lobby needs from outside, handed in by the Game context.
struct LobbyServices {
    UdpSocket& socket;
    Clock& clock;
    Random& random;
    Downloader& downloader;
    // Host name or dotted address to an IPv4 address (ResolveUdpAddress).
    std::function<std::optional<UdpAddress>(const std::string&, std::uint16_t)> resolve;
    // Whether a downloaded still banner loads as a picture (its header checked).
    std::function<bool(const std::string& file)> stillPictureLoads;
    // Decodes a downloaded GIF banner or guild logo, null when it does not load. Runs on a
    // thread of its own and may outlive the client: it must use only what it captured.
    std::function<std::shared_ptr<const AnimatedPicture>(const std::string& file)> decodeAnimated;
    // Starts a verified update package so that it outlives the game; false when it
    // could not be started.
    std::function<bool(const std::string& file)> runProgram;
};

// What the login popup shows when it loads.
struct LoginForm {
    std::vector<std::string> guilds;  // "Guests", then knownGuilds
    std::size_t selectedGuild = 0;
    std::string userName;
    std::string address;
};

struct LoginInput {
    std::string userName, password, guild, address;
};

struct RegistrationInput {
    std::string userName, password, email, realm;
};

// A news page larger than this is not read.
inline constexpr std::size_t kMaxNewsBytes = 8u << 20;

// Internal download kind: the detached signature of the update package.
inline constexpr std::int16_t kUpdateSignatureKind = 101;

// The lobby's logic as the screens drive it: opening, login and
// registration as polled states (never waiting inside a frame), the replies
// of the server, logout, lost connection and expulsion, downloads (shw) and
// the signed update. Chat, guilds and games are reached through their models.
// Screens call poll() every frame, then drain state.notices and state.events.
class LobbyClient : public LobbyHandler {
public:
    // gameFolder holds mgs.cfg, glds.cfg and lobby.cfg.
    LobbyClient(LobbyState& state, SessionState& session, LobbyServices services, std::string gameFolder);

    // Opening the lobby: reads glds.cfg and lobby.cfg, resets the
    // seen-message table, starts the downloader.
    void open();
    // The login popup's load: reads mgs.cfg and asks for msip.txt when the
    // server address is not known yet.
    LoginForm loginPopupLoaded(const std::string& detectedAddress);

    // Log in button: false (with an hlpo notice) when a check fails or no
    // port could be bound; true: the connecting popup is shown.
    bool login(const LoginInput& input);
    // Registration OK: false (with an hlpo notice) when a check fails.
    // addressBox is the login popup's address box.
    bool registerUser(const RegistrationInput& input, const std::string& addressBox);
    // The connecting popup's Cancel (and the registration screen's Cancel).
    void cancelConnecting();
    // hlpopa OK: leaves the login failure (logged out, socket closed).
    void acknowledgeLoginFailure();
    // Log out button.
    void logout();
    // The game loader leaves the lobby for a co-op game: logged out, downloads stopped;
    // the lobby screen closes itself after.
    void logoutForGame();
    // dlpa Cancel.
    void cancelUpdate();

    // Runs the connection, downloads and the waits; call once a frame.
    void poll();

    // The downloader's callbacks.
    void shw(const std::string& file, std::int16_t kind);
    void downloadFailed(const std::string& address, std::int16_t kind);

    LobbyConnection& connection() { return connection_; }
    ChatModel& chat() { return chat_; }
    GuildModel& guild() { return guild_; }
    GamesModel& games() { return games_; }
    LobbyState& state() { return s_; }
    bool waitingForServerAddress() const { return phase_ == Phase::WaitingForAddress; }

    std::string mgsPath() const { return folder_ + "/mgs.cfg"; }
    std::string guildsPath() const { return folder_ + "/glds.cfg"; }
    std::string settingsPath() const { return folder_ + "/lobby.cfg"; }
    // Where a verified update package is started from: it outlives the download folder.
    std::string updateFolder() const;

    // LobbyHandler: what the server's commands do.
    void onRegistrationReply(std::int32_t code) override;
    void onLoginReply(std::int32_t code, std::int16_t userNumber, std::int32_t extra) override;
    void onFoundGuildReply(std::int32_t code) override { guild_.onFoundGuildReply(code); }
    void onRoomsCleared() override { chat_.onRoomsCleared(); }
    void onRoomAdded(const std::string& room) override { chat_.onRoomAdded(room); }
    void onUsersCleared() override { chat_.onUsersCleared(); }
    void onUserInRoom(const std::string& name, std::int32_t number) override { chat_.onUserInRoom(name, number); }
    void onUsersComplete() override { chat_.onUsersComplete(); }
    void onChatLine(const std::string& label, const std::string& text) override { chat_.onChatLine(label, text); }
    void onUserLeft(std::int32_t number, const std::string& room) override { chat_.onUserLeft(number, room); }
    void onGameAnnounced(const GameAnnouncement& game) override { games_.onGameAnnounced(game); }
    void onGamesCleared() override { games_.onGamesCleared(); }
    void onGameWithdrawn(std::int32_t number) override { games_.onGameWithdrawn(number); }
    void onDownload(const std::string& address, std::int16_t kind) override;
    void onBoardCleared() override { guild_.onBoardCleared(); }
    void onBoardMessage(const std::string& a, const std::string& d, const std::string& t) override {
        guild_.onBoardMessage(a, d, t);
    }
    void onMembersCleared() override { guild_.onMembersCleared(); }
    void onGuildMember(const std::string& f, std::int32_t n, const std::string& s, const std::string& t) override {
        guild_.onGuildMember(f, n, s, t);
    }
    void onExpelled() override;
    void onJoinGuildReply(std::int32_t code) override { guild_.onJoinGuildReply(code); }
    void onGuildLeader(bool leader) override { guild_.onGuildLeader(leader); }
    void onConnectionLost() override;

    // The first local port tried (450, then upward); 0 lets the system pick.
    std::uint16_t firstLocalPort = kFirstLoginPort;

    // How long the connecting popup waits before "Could not connect".
    static constexpr std::uint32_t kConnectTimeoutMs = 30000;

private:
    enum class Phase { Idle, WaitingForAddress, Resolving, WaitingForReply };

    bool bindFrom(std::uint16_t firstPort);
    void beginConnecting();
    void sendWhenAddressKnown();
    void sendTo(const std::optional<UdpAddress>& server);
    void endConnecting();
    void leaveLobby(Popup popup, const std::string& text);
    // Ends an update that cannot go on, with `text` in hlpo.
    void updateFailed(const char* text);
    // Moves the verified package into updateFolder(), executable by its owner.
    bool keepUpdatePackage(const UpdateManifest& manifest);
    void writeLastLogin(const std::string& guild, const std::string& escapedUser);
    void fetchServerAddress();
    void stopDownloads();
    // A GIF banner or logo is decoded off the frame; its kind is not fetched again meanwhile.
    void decodeInBackground(std::int16_t kind, const std::string& file);
    void pollDecodedPictures();
    // Keeps `file` in `kept`, deleting the file kept before.
    static void replaceDownloadedFile(std::string& kept, const std::string& file);

    LobbyState& s_;
    LobbyServices services_;
    std::string folder_;
    LobbyConnection connection_;
    ChatModel chat_;
    GuildModel guild_;
    GamesModel games_;

    Phase phase_ = Phase::Idle;
    BackgroundResolver resolver_;
    std::set<std::int16_t> serverDownloads_;  // kinds the server had us fetch, not yet in
    struct Decoding {
        std::string file;
        BackgroundJob<std::shared_ptr<const AnimatedPicture>> picture;
    };
    std::map<std::int16_t, Decoding> decoding_;  // by download kind
    IntervalTimer connectTimer_{kConnectTimeoutMs};
    std::uint16_t loginPort_ = kFirstLoginPort;
    LoginInput loginInput_;
    RegistrationInput registration_;
    std::string loginAddressBox_;
    std::string updateAddress_;
    std::string updatePackage_;
    bool addressRequested_ = false;  // msip.txt is on its way
};

// The texts of hlpo when an update package fails its signature check, is not newer than
// this client, or does not start.
inline constexpr const char* kUpdateNotVerified = "The update could not be verified and was not started.";
inline constexpr const char* kUpdateNotNewer = "The update is not newer than this version and was not started.";
inline constexpr const char* kUpdateNotStarted = "The update could not be started. Please install it by hand.";

// The file name at the end of a download address ("host/a/update.bin?x" gives "update.bin").
std::string AddressFileName(const std::string& address);

}  // namespace tv::lobby
