/*
 * Sets up the co-op session once the character is chosen. onLoad starts a one-shot timer whose
 * handler computes the quest fingerprint and branches on hosting. The host opens the transport and
 * announces the game through a HostedGame, which the session then keeps. The joiner starts a
 * transport join, and onTick watches the transport's state until it opens, then sends the player
 * info and quest check. Both paths leave the lobby and run the quest from its start node. Any
 * failure closes the loader and shows kGameIsFull over the lobby or, once it is gone, on the
 * title.
 */
#include "lobby/screens/GameLoader.h"

#include "app/Game.h"
#include "engine/MusicPlayers.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/Form1.h"
#include "lobby/screens/HostedGame.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "multiplayer/CoopSession.h"
#include "multiplayer/QuestFingerprint.h"
#include "quest/screens/GameNodes.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

// The loader waits this long after opening before any session work; the timer is created stopped
// and started in onLoad.
constexpr int kStartDelayMs = 100;

}  // namespace

GameLoader::GameLoader(Game& game, const LobbyPlatform& platform)
    : ui::Screen(screen_ids::hlload, {0, 0, 264, 147}),
      Timer1(addTimer("Timer1", kStartDelayMs, false)),
      game_(game),
      platform_(platform) {
    centred = true;
    background = MenuPicture(game.settings, "bg_hlload.bmp");
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void GameLoader::onLoad() {
    shaped = ShapedMenus(game_.settings);
    Timer1.setEnabled(true);
}

// Null when Form1 is not open; every caller checks before use.
Form1* GameLoader::lobbyScreen() const { return dynamic_cast<Form1*>(game_.navigator().find(screen_ids::Form1)); }

void GameLoader::Timer1_Timer() {
    // Stopped first so the handler runs only once per load.
    Timer1.setEnabled(false);
    SessionState& s = game_.session;
    s.multiplayerActive = true;
    // Computed for both roles before branching; the joiner sends it in QuestCheck.
    s.questHash = QuestFingerprint(game_.settings, game_.character.questFile);
    if (!game_.services.session) {
        fail();
        return;
    }
    if (s.hostingGame) {
        host();
    } else {
        startJoin();
    }
}

void GameLoader::leaveLobby() {
    if (Form1* lobby = lobbyScreen()) lobby->client().logoutForGame();
    ui::Navigator& nav = game_.navigator();
    nav.close(screen_ids::mppopa);
    nav.close(screen_ids::Form1);
}

void GameLoader::host() {
    // The server the lobby talked to also lists the game.
    std::optional<UdpAddress> server;
    // Server and local address are read before leaveLobby closes Form1, the only place they come
    // from.
    std::string localAddress;
    if (Form1* lobby = lobbyScreen()) {
        server = lobby->client().connection().server();
        localAddress = lobby->client().connection().localAddress;
    }
    // The host leaves the lobby before hosting, so a failure below finds no Form1 and fail() goes
    // back to the title.
    leaveLobby();
    SessionState& s = game_.session;
    s.playerCount = 1;
    std::string error;
    // No known server fails as well, before any transport is opened.
    if (!server || !game_.services.session->transport().host(platform_.sessionPort, error)) {
        fail();
        return;
    }
    auto listing = std::make_unique<HostedGame>(game_, platform_.makeSocket());
    if (!listing->announce(*server, localAddress, game_.character.questFile, platform_.inGamePort)) {
        // The transport opened above is closed again so a failed announcement leaves no open host.
        game_.services.session->transport().close();
        fail();
        return;
    }
    // The session takes ownership; the HostedGame destructor ends the listing when it is released.
    game_.services.session->keepListed(std::move(listing));
    startQuest();
}

void GameLoader::startJoin() {
    SessionState& s = game_.session;
    s.partnerKnown = false;
    const lobby::GamesState& games = game_.lobby.games;
    std::string error;
    // An out-of-range selection fails before gameTable is indexed.
    if (games.selectedGame >= games.gameTable.size() ||
        !game_.services.session->transport().join(games.gameTable[games.selectedGame].hostAddress, platform_.joinPort, error)) {
        fail();
        return;
    }
    // The join completes or fails later in onTick.
    joining_ = true;
}

void GameLoader::onTick(std::uint32_t) {
    if (!joining_) return;
    // Open finishes the join, Connecting waits another tick, and every other state fails; joining_
    // is cleared first so either outcome runs once.
    switch (game_.services.session->transport().state()) {
        case PeerSessionState::Open:
            joining_ = false;
            finishJoin();
            break;
        case PeerSessionState::Connecting:
            break;
        default:
            joining_ = false;
            fail();
            break;
    }
}

void GameLoader::finishJoin() {
    CoopSession& session = *game_.services.session;
    const CharacterState& c = game_.character;
    // PlayerInfo goes before QuestCheck, and the joiner leaves the lobby only after both, so an
    // earlier failure still shows over the lobby.
    session.send(session_msg::PlayerInfo{c.classModel, c.characterName});
    session.send(session_msg::QuestCheck{c.questFile, game_.session.questHash});
    leaveLobby();
    startQuest();
}

void GameLoader::startQuest() {
    ui::Navigator& nav = game_.navigator();
    game_.music().title().stop();
    if (ui::Screen* title = nav.find(screen_ids::strt)) title->visible = false;
    // The loader closes itself before the quest runs.
    nav.close(*this);
    const QuestRunnerState& q = game_.quest;
    GameNodes(game_).run(NodeStart{q.questStartNode, q.questStartX, q.questStartY, q.questStartZ, q.questStartHeading});
}

void GameLoader::fail() {
    ui::Navigator& nav = game_.navigator();
    nav.close(*this);
    // Cleared on both failure paths, undoing the flag set in Timer1_Timer.
    game_.session.multiplayerActive = false;
    if (Form1* lobby = lobbyScreen()) {
        // The joiner is still in the lobby: the popup shows over it.
        ShowLobbyNotice(game_, &lobby->client(), {lobby::Popup::Hlpop, kGameIsFull});
        return;
    }
    // The host has left the lobby already: back to the title, which says it.
    nav.resetToTitle();
    game_.dispt(kGameIsFull);
}

}  // namespace tv
