/*
 * Drives the lobby from the screens' per-frame poll: login and registration step through the Phase
 * states Idle, WaitingForAddress, Resolving and WaitingForReply without blocking, and
 * connectTimer_ ends any attempt that outlasts kConnectTimeoutMs. Server replies arrive through
 * the LobbyHandler overrides, which update the shared LobbyState and queue notices and events for
 * the screens to drain. Downloads the server asks for are filtered in onDownload and land in shw,
 * and GIF pictures are decoded on background jobs that pollDecodedPictures collects. An update
 * package is fetched with its detached signature, verified, moved into updateFolder() and started
 * before the game quits.
 */
#include "lobby/LobbyClient.h"

#include <filesystem>

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "lobby/LobbyRequests.h"
#include "lobby/LobbyText.h"
#include "lobby/NewsRtf.h"
#include "lobby/UpdateSignature.h"

namespace tv::lobby {

// connection_ takes services_ and *this, and guild_ takes folder_, so services_ and folder_ are
// declared, and therefore initialized, before them.
LobbyClient::LobbyClient(LobbyState& state, SessionState& session, LobbyServices services, std::string gameFolder)
    : s_(state),
      services_(std::move(services)),
      folder_(std::move(gameFolder)),
      connection_(services_.socket, services_.clock, *this),
      chat_(state, connection_),
      guild_(state, connection_, folder_ + "/glds.cfg"),
      games_(state, session) {}

void LobbyClient::open() {
    // Read problems in either file go into fileMessages instead of stopping the opening, so the
    // lobby goes on with whatever was read.
    s_.knownGuilds = ReadKnownGuilds(guildsPath(), s_.fileMessages);
    s_.settings = ReadLobbySettings(settingsPath(), s_.fileMessages);
    connection_.seenMessages().Reset();
    // Both callbacks capture this, so finished and failed downloads reach shw and downloadFailed
    // on this client.
    services_.downloader.run([this](const std::string& f, std::int16_t k) { shw(f, k); },
                             [this](const std::string& a, std::int16_t k) { downloadFailed(a, k); });
}

// "Guests" is always index 0, so an exact-case miss on the last guild leaves it selected; known
// {"Red","Blue"} with last guild "Blue" gives Guests, Red, Blue and selectedGuild 2.
LoginForm LobbyClient::loginPopupLoaded(const std::string& detectedAddress) {
    LoginForm form;
    form.guilds.push_back("Guests");
    form.guilds.insert(form.guilds.end(), s_.knownGuilds.begin(), s_.knownGuilds.end());
    s_.lastLogin = ReadLastLogin(mgsPath(), s_.fileMessages);
    for (std::size_t i = 0; i < form.guilds.size(); ++i)
        if (form.guilds[i] == s_.lastLogin.guild) {
            form.selectedGuild = i;
            break;
        }
    form.userName = s_.lastLogin.userName;
    if (s_.lastLogin.useSavedAddress) {
        form.address = s_.lastLogin.savedAddress;
    } else {
        form.address = detectedAddress;
        // Stored in lastLogin so the next writeLastLogin saves the detected address.
        s_.lastLogin.savedAddress = detectedAddress;
    }
    // Each popup load restarts the port search at firstLocalPort, so a port freed since the last
    // login is tried again.
    loginPort_ = firstLocalPort;
    fetchServerAddress();
    return form;
}

void LobbyClient::fetchServerAddress() {
    // addressRequested_ is cleared when the file arrives or fails, and in leaveLobby, so at most
    // one request is out at a time.
    if (!s_.serverAddress.empty() || addressRequested_) return;
    addressRequested_ = true;
    services_.downloader.downloadfrom(s_.settings.addressFileUrl(), download::kServerAddress);
}

bool LobbyClient::bindFrom(std::uint16_t firstPort) {
    // Port 0 lets the system choose, so one bind is tried; the comma expression resets the
    // seen-message table first and returns the bind's result.
    if (firstPort == 0) return connection_.seenMessages().Reset(), connection_.bind(0);
    // Ports below 1024 need privileges on this system: the search goes on upward.
    for (std::uint32_t port = firstPort; port <= kLastLoginPort; ++port) {
        connection_.seenMessages().Reset();
        if (connection_.bind(static_cast<std::uint16_t>(port))) {
            // The port that bound becomes the start of the next search.
            loginPort_ = static_cast<std::uint16_t>(port);
            return true;
        }
    }
    return false;
}

// The first empty field gives its notice; escaped copies go into the state, while the raw input is
// kept in loginInput_ for the request that sendTo sends.
bool LobbyClient::login(const LoginInput& in) {
    s_.registering = false;
    auto fail = [&](const char* text) {
        s_.notices.push_back({Popup::Hlpo, text});
        return false;
    };
    if (in.userName.empty()) return fail("You need to enter your Hearthlink username.");
    if (in.password.empty()) return fail("You need to enter your Hearthlink password.");
    if (in.guild.empty()) return fail("You need to enter either as a Guild member or be one of the Guests.");
    if (in.address.empty()) return fail("You need to type in your Internet IP address.");
    connection_.localAddress = EscapeLobbyText(in.address);
    s_.userName = EscapeLobbyText(in.userName);
    s_.password = EscapeLobbyText(in.password);
    s_.guildName = EscapeLobbyText(in.guild);
    // Any earlier socket is closed so the search can bind the same port again.
    connection_.close();
    // bindFrom queues no notice, so this false return shows the player no message.
    if (!bindFrom(loginPort_)) return false;  // every port taken: nothing more happens
    loginInput_ = in;
    beginConnecting();
    return true;
}

// Unlike login, nothing is bound here; registration binds in sendTo once the server address has
// resolved.
bool LobbyClient::registerUser(const RegistrationInput& in, const std::string& addressBox) {
    auto fail = [&](const char* text) {
        s_.notices.push_back({Popup::Hlpo, text});
        return false;
    };
    if (in.email.empty() || in.email.find('@') == std::string::npos)
        return fail("You need to enter a valid e-mail address.");
    if (in.userName.empty()) return fail("You need to enter a unique Hearthlink username.");
    if (in.password.empty()) return fail("You need to enter a Hearthlink password.");
    if (in.realm.empty()) return fail("You need to enter your Realm allegiance.");
    s_.registering = true;
    connection_.drawClientId(services_.random);
    connection_.localAddress = EscapeLobbyText(addressBox);
    s_.userName = in.userName;
    s_.password = in.password;
    // A new account enters as a guest: after reply code 0 the client logs in to "Guests".
    s_.guildName = "Guests";
    registration_ = in;
    beginConnecting();
    return true;
}

// One timer covers the whole attempt: fetching the address file, resolving and waiting for the
// reply all count against it.
void LobbyClient::beginConnecting() {
    s_.connecting = true;
    phase_ = Phase::WaitingForAddress;
    connectTimer_.start(services_.clock.nowMs());
    // A failed fetch of the address file is tried again with the next attempt.
    fetchServerAddress();
    // An address already known starts resolving in this same call.
    sendWhenAddressKnown();
}

// Runs every frame from poll; a resolver that finishes at once lets one call go from
// WaitingForAddress to sending.
void LobbyClient::sendWhenAddressKnown() {
    if (phase_ == Phase::WaitingForAddress && !s_.serverAddress.empty()) {
        phase_ = Phase::Resolving;
        resolver_.start(services_.resolve, s_.serverAddress, s_.settings.serverPort);
    }
    std::optional<UdpAddress> server;
    // A true poll means resolving has ended; an empty server means it failed.
    if (phase_ == Phase::Resolving && resolver_.poll(server)) sendTo(server);
}

void LobbyClient::sendTo(const std::optional<UdpAddress>& server) {
    phase_ = Phase::WaitingForReply;
    // A failed resolve ends the attempt at once rather than waiting for the timer.
    if (!server) {
        endConnecting();
        s_.events.push_back(LobbyEvent::CloseConnecting);
        s_.notices.push_back({Popup::Hlpopa, "Could not connect to Hearthlink."});
        return;
    }
    if (s_.registering) {
        // Registration binds only now, trying ports upward as a login does.
        connection_.close();
        if (!bindFrom(firstLocalPort)) {
            endConnecting();
            s_.events.push_back(LobbyEvent::CloseConnecting);
            s_.notices.push_back({Popup::Hlpopb, "Could not connect to Hearthlink."});
            return;
        }
        connection_.setServer(*server);
        const auto& r = registration_;
        request::Register(connection_, r.userName, r.password, r.email, r.realm);
        return;
    }
    connection_.setServer(*server);
    // Each login send draws a fresh client id; registration drew its own in registerUser.
    connection_.drawClientId(services_.random);
    request::Login(connection_, loginInput_.guild, loginInput_.userName, loginInput_.password);
}

void LobbyClient::endConnecting() {
    s_.connecting = false;
    phase_ = Phase::Idle;
    resolver_.cancel();
    connectTimer_.stop();
}

// The seen-message table is reset only when an attempt was actually under way.
void LobbyClient::cancelConnecting() {
    bool wasConnecting = phase_ != Phase::Idle;
    endConnecting();
    connection_.close();
    if (wasConnecting) connection_.seenMessages().Reset();
}

void LobbyClient::acknowledgeLoginFailure() {
    connection_.loggedIn = false;
    connection_.close();
}

// The timeout is checked last, after messages and the connection step, so an attempt that ended
// this frame is not reported as a failure.
void LobbyClient::poll() {
    connection_.poll();
    services_.downloader.poll();
    pollDecodedPictures();
    sendWhenAddressKnown();
    if (connectTimer_.fired(services_.clock.nowMs())) {
        // fired is true once per due time; stopping keeps later frames from firing again, and an
        // Idle phase means the attempt already ended with no notice owed.
        connectTimer_.stop();
        if (phase_ != Phase::Idle) {
            endConnecting();
            s_.events.push_back(LobbyEvent::CloseConnecting);
            s_.notices.push_back({Popup::Hlpopa, "Could not connect to Hearthlink."});
        }
    }
}

// The guild is stored as given; the user name must already be escaped.
void LobbyClient::writeLastLogin(const std::string& guild, const std::string& escapedUser) {
    s_.lastLogin.guild = guild;
    s_.lastLogin.userName = escapedUser;
    if (!WriteLastLogin(mgsPath(), s_.lastLogin)) s_.fileMessages.push_back(mgsPath() + ": cannot be written");
}

void LobbyClient::onRegistrationReply(std::int32_t code) {
    // A reply after the time limit (or a cancel) answers nothing that still waits.
    if (!s_.registering || phase_ != Phase::WaitingForReply) return;
    switch (code) {
        case 0:
            // The login goes out on the same socket and the phase stays WaitingForReply, so
            // onLoginReply handles its answer once registering is cleared below.
            request::Login(connection_, "Guests", registration_.userName, registration_.password);
            writeLastLogin("Guests", EscapeLobbyText(registration_.userName));
            loginInput_ = {registration_.userName, registration_.password, "Guests", ""};
            s_.registering = false;
            break;
        case 1:
            endConnecting();
            s_.events.push_back(LobbyEvent::CloseConnecting);
            connection_.loggedIn = false;
            connection_.close();
            s_.notices.push_back({Popup::Hlpopb, "Username is already registered."});
            break;
        case 2:
            endConnecting();
            s_.events.push_back(LobbyEvent::CloseConnecting);
            s_.notices.push_back({Popup::Hlpopb, "Team Not Found"});
            break;
        // Any other code is ignored and the attempt runs on until the timer ends it.
        default:
            break;
    }
}

void LobbyClient::onLoginReply(std::int32_t code, std::int16_t userNumber, std::int32_t) {
    // Indexed by the reply code; slot 0 is null because 0 means success, so code 5 gives "Your
    // password is incorrect."
    static const char* const refusals[] = {nullptr,
                                           "User Not Found.",
                                           "You are not a member of this Guild.",
                                           "Username is in use. Hearthlink may disconnect it shortly.",
                                           "Unkown Error",
                                           "Your password is incorrect."};
    // A reply after the time limit (or a cancel) answers nothing that still waits: the
    // player already saw "Could not connect to Hearthlink." and is back at the login popup.
    if (phase_ != Phase::WaitingForReply || s_.registering) return;
    // Code 13 asks for an update: the attempt ends without CloseConnecting, and updatePending lets
    // onDownload accept a kUpdate download.
    if (code == 13) {
        endConnecting();
        s_.updatePending = true;
        s_.events.push_back(LobbyEvent::ShowUpdateScreen);
        return;
    }
    if (code >= 1 && code <= 5) {
        endConnecting();
        s_.events.push_back(LobbyEvent::CloseConnecting);
        s_.notices.push_back({Popup::Hlpopa, refusals[code]});
        return;
    }
    // Any other non-zero code, or a second success while already logged in, is ignored.
    if (code != 0 || connection_.loggedIn) return;
    connection_.lobbyUserNumber = userNumber;
    request::AfterLogin(connection_);
    connection_.loggedIn = true;
    s_.guildName = loginInput_.guild;  // as typed, not escaped
    s_.guild.logo.reset();
    endConnecting();
    s_.displayName = s_.userName;
    s_.news.news.clear();
    // A placeholder line stays until the kNews download replaces the page.
    s_.news.news.push_back({{{" Downloading news... ", Rgb{0, 255, 0}}}, RichAlign::Centre});
    s_.news.bannerShown = true;
    connection_.startWatchdog();
    s_.events.push_back(LobbyEvent::LoggedIn);
    writeLastLogin(s_.guildName, s_.userName);
    // Guild names are compared ignoring case; a new one is appended and glds.cfg rewritten, and a
    // failed write only adds a message.
    if (!IsGuestGuild(s_.guildName)) {
        bool known = false;
        for (const auto& g : s_.knownGuilds) known = known || EqualsIgnoringCase(g, s_.guildName);
        if (!known) {
            s_.knownGuilds.push_back(s_.guildName);
            if (!RewriteKnownGuildsAfterLogin(guildsPath(), s_.knownGuilds))
                s_.fileMessages.push_back(guildsPath() + ": cannot be written");
        }
    }
}

void LobbyClient::leaveLobby(Popup popup, const std::string& text) {
    connection_.clientId = 0;
    connection_.loggedIn = false;
    connection_.close();
    endConnecting();
    stopDownloads();
    // downloader.del() in stopDownloads drops any address request in flight, so the flag is
    // cleared for the next login to ask again.
    addressRequested_ = false;
    ReleaseListedGames(s_.games);  // the next login is sent the list again
    s_.events.push_back(LobbyEvent::LeaveToTitle);
    if (!text.empty()) s_.notices.push_back({popup, text});
}

void LobbyClient::logout() {
    connection_.clientId = 0;
    if (connection_.loggedIn) request::Logout(connection_);
    leaveLobby(Popup::General, "");
}

// Unlike logout, no LeaveToTitle event is queued and the socket is not closed here.
void LobbyClient::logoutForGame() {
    connection_.clientId = 0;
    if (connection_.loggedIn) request::Logout(connection_);
    connection_.loggedIn = false;
    endConnecting();
    stopDownloads();
}

void LobbyClient::onConnectionLost() {
    leaveLobby(Popup::General, "Hearthlink connection lost. Please try reconnecting.");
}

void LobbyClient::onExpelled() {
    leaveLobby(Popup::Hlpo, "You've been booted from your Guild. Please log on with another Guild.");
}

void LobbyClient::cancelUpdate() {
    s_.updatePending = false;
    stopDownloads();
    connection_.clientId = 0;
    connection_.loggedIn = false;
    connection_.close();
    std::error_code ec;
    // A package still waiting for its signature is deleted along with the cancel.
    if (!updatePackage_.empty()) std::filesystem::remove(updatePackage_, ec);
    updatePackage_.clear();
}

void LobbyClient::onDownload(const std::string& address, std::int16_t kind) {
    // Only what this client waits for, one of each kind at a time: a server cannot start
    // downloads of its own choosing, or pile them up.
    const bool page = kind == download::kBanner || kind == download::kNews || kind == download::kGuildLogo;
    const bool wanted = (kind == download::kUpdate && s_.updatePending) || (page && connection_.loggedIn);
    if (!wanted || decoding_.contains(kind) || !serverDownloads_.insert(kind).second) return;
    // Kept so shw can derive the signature address and the expected file name.
    if (kind == download::kUpdate) updateAddress_ = address;
    services_.downloader.downloadfrom(address, kind);
}

// Cuts at the first '?' or '#' and keeps the text after the last '/'; with no '/', npos + 1 wraps
// to 0, so "update.bin#top" gives "update.bin".
std::string AddressFileName(const std::string& address) {
    std::string path = address.substr(0, address.find_first_of("?#"));
    return path.substr(path.find_last_of('/') + 1);
}

void LobbyClient::stopDownloads() {
    services_.downloader.del();
    serverDownloads_.clear();
    std::error_code ec;
    // The files of pictures still decoding are removed, and clearing the map means their results
    // are never collected.
    for (const auto& [kind, d] : decoding_) std::filesystem::remove(d.file, ec);
    decoding_.clear();
}

void LobbyClient::replaceDownloadedFile(std::string& kept, const std::string& file) {
    std::error_code ec;
    // Removing only a different path keeps a file delivered again under the same name; an empty
    // file removes the old one and keeps none.
    if (!kept.empty() && kept != file) std::filesystem::remove(kept, ec);
    kept = file;
}

void LobbyClient::shw(const std::string& file, std::int16_t kind) {
    std::error_code ec;
    // Erased first, so the server may ask for the same kind again.
    serverDownloads_.erase(kind);
    switch (kind) {
        case download::kUpdate:
            if (!s_.updatePending) {
                std::filesystem::remove(file, ec);
                return;
            }
            // The package waits for its detached signature.
            updatePackage_ = file;
            // The signature comes under kUpdateSignatureKind, which onDownload never accepts from
            // the server.
            services_.downloader.downloadfrom(updateAddress_ + ".sig", kUpdateSignatureKind);
            return;
        case kUpdateSignatureKind: {
            if (!s_.updatePending || updatePackage_.empty()) return;
            std::string error;
            // Checks the package against the signature, the file name taken from its address and
            // the key from lobby.cfg; error is filled when it fails.
            auto manifest = VerifyUpdateManifest(updatePackage_, AddressFileName(updateAddress_), file,
                                                 s_.settings.updatePublicKey, error);
            // The signature file is removed whether or not the check passed.
            std::filesystem::remove(file, ec);
            if (!manifest) {
                s_.fileMessages.push_back(updatePackage_ + ": " + error);
                updateFailed(kUpdateNotVerified);
                return;
            }
            // A signed package of this version or an older one: a replay, never a step back.
            if (!IsNewerVersion(manifest->version, kClientVersion)) {
                updateFailed(kUpdateNotNewer);
                return;
            }
            // Started from the game's own folder: the download folder goes when the game
            // ends, maybe before the package has even started reading itself.
            if (!keepUpdatePackage(*manifest) || !services_.runProgram || !services_.runProgram(updatePackage_)) {
                updateFailed(kUpdateNotStarted);
                return;
            }
            // After a start the lobby is torn down and the event tells the screens to quit.
            s_.updatePending = false;
            connection_.clientId = 0;
            connection_.loggedIn = false;
            connection_.close();
            stopDownloads();
            s_.events.push_back(LobbyEvent::RunUpdateAndQuit);
            return;
        }
        case download::kBanner: {
            // Compared as a case-insensitive suffix, so "a.gif" and "A.GIF" both count.
            const bool gif = EndsWithIgnoringCase(file, "GIF");
            // A still picture is checked here; a GIF is decoded, within limits, off the frame.
            const bool loads = gif || !services_.stillPictureLoads || services_.stillPictureLoads(file);
            if (!connection_.loggedIn || !loads) {
                std::filesystem::remove(file, ec);  // the old banner stays
                return;
            }
            if (gif) {
                decodeInBackground(kind, file);
                return;
            }
            replaceDownloadedFile(s_.news.bannerFile, file);
            s_.news.bannerPicture.reset();
            s_.news.bannerAnimated = false;
            s_.events.push_back(LobbyEvent::BannerChanged);
            return;
        }
        case download::kNews: {
            auto text = ReadFileBytes(file, kMaxNewsBytes);
            std::filesystem::remove(file, ec);  // read whole: the file is no longer needed
            // An unreadable or oversized page keeps the old news.
            if (!text) return;
            s_.news.news = ReadNewsRtf(*text);
            s_.events.push_back(LobbyEvent::NewsChanged);
            return;
        }
        case download::kGuildLogo:
            if (connection_.loggedIn)
                decodeInBackground(kind, file);
            else
                std::filesystem::remove(file, ec);
            return;
        case download::kServerAddress:
            // Cleared before reading, so a bad file allows another fetch; an empty address raises
            // through fail and leaves serverAddress empty.
            addressRequested_ = false;
            try {
                SeqReader r = SeqReader::Open(file, limits::kLobbyFileBytes);
                std::string address = r.readString("the server address");
                if (address.empty()) r.fail("the server address is empty");
                s_.serverAddress = address;
            } catch (const DataError& e) {
                s_.fileMessages.push_back(e.what());
            }
            return;
        default:
            return;
    }
}

void LobbyClient::decodeInBackground(std::int16_t kind, const std::string& file) {
    // The entry's presence blocks onDownload for this kind until pollDecodedPictures removes it.
    Decoding& d = decoding_[kind];
    d.file = file;
    if (services_.decodeAnimated)
        d.picture.start([decode = services_.decodeAnimated, file] { return decode(file); });
    else
        d.picture.finish(nullptr);
}

void LobbyClient::pollDecodedPictures() {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        std::shared_ptr<const AnimatedPicture> picture;
        if (!it->second.picture.poll(picture)) {
            ++it;
            continue;
        }
        const std::int16_t kind = it->first;
        std::error_code ec;
        std::filesystem::remove(it->second.file, ec);  // decoded: the file is no longer needed
        // erase returns the next entry, so the loop goes on without an invalid iterator.
        it = decoding_.erase(it);
        // A picture that does not load leaves the old one in place; one that comes after
        // the player left is dropped.
        if (!picture || !connection_.loggedIn) continue;
        if (kind == download::kBanner) {
            // An animated banner replaces the still file, which is deleted here.
            replaceDownloadedFile(s_.news.bannerFile, "");
            s_.news.bannerPicture = std::move(picture);
            s_.news.bannerAnimated = true;
            s_.events.push_back(LobbyEvent::BannerChanged);
        } else {
            s_.guild.logo = std::move(picture);
            s_.events.push_back(LobbyEvent::GuildLogoChanged);
        }
    }
}

std::string LobbyClient::updateFolder() const { return (std::filesystem::path(folder_) / "updates").string(); }

bool LobbyClient::keepUpdatePackage(const UpdateManifest& manifest) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Errors are ignored here; the rename or copy below reports a missing folder.
    fs::create_directories(updateFolder(), ec);
    // The version is dots and digits, and the name has no slash: the file stays in the folder.
    const std::string kept = updateFolder() + "/" + manifest.version + "-" + manifest.package;
    // Any file left at the same name is removed first so the rename can take its place.
    fs::remove(kept, ec);
    fs::rename(updatePackage_, kept, ec);
    // If the rename fails, the package is copied, and the download is removed whatever the copy's
    // outcome.
    if (ec) {  // another file system: copy, then let the download go
        fs::copy_file(updatePackage_, kept, ec);
        std::error_code ignored;
        fs::remove(updatePackage_, ignored);
    }
    // Points at the kept path even on failure, so updateFailed removes that copy.
    updatePackage_ = kept;
    if (ec) return false;
    // The owner alone gets read, write and execute; every other permission is dropped.
    fs::permissions(kept, fs::perms::owner_all, fs::perm_options::replace, ec);
    return !ec;
}

void LobbyClient::updateFailed(const char* text) {
    std::error_code ec;
    if (!updatePackage_.empty()) std::filesystem::remove(updatePackage_, ec);
    updatePackage_.clear();
    s_.updatePending = false;
    s_.notices.push_back({Popup::Hlpo, text});
}

void LobbyClient::downloadFailed(const std::string&, std::int16_t kind) {
    serverDownloads_.erase(kind);
    // The address file may be asked for again on the next attempt.
    if (kind == download::kServerAddress) addressRequested_ = false;
    // Failed downloads are silent, but an update must not wait forever.
    if ((kind == download::kUpdate || kind == kUpdateSignatureKind) && s_.updatePending) updateFailed(kUpdateNotVerified);
}

}  // namespace tv::lobby
