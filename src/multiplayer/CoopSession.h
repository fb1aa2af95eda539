#pragma once
#include <memory>
#include <string>

#include "level/LevelContext.h"
#include "level/LevelSetup.h"
#include "level/SessionSeam.h"
#include "multiplayer/SessionMessages.h"
#include "platform/PeerTransport.h"

namespace tv {

struct Game;

// The lobby's listing of a game this player hosts: withdrawn when the game ends.
class ListedGame {
public:
    virtual ~ListedGame() = default;
    virtual void withdraw() = 0;
};

// The running co-op game on the player's side: what goes to the partner (positions, chat,
// gifts, the level entered, the farewell) and what the partner's messages do here (the
// avatar, chat lines, gifts, the quest check, the partner's departure). Messages are
// handled only inside PumpSessionMessages, which the level tick and the cutscene driver
// call; the transport itself is serviced every turn by the game loop.
class CoopSession : public LevelSession, public PartnerAvatarPlacement {
public:
    CoopSession(Game& game, PeerTransport& transport);

    // The game screen's level, while it exists: the avatar lives in its engine and the
    // partner's lines go to its message box.
    void attachLevel(LevelContext* level) { level_ = level; }

    // LevelSession
    bool multiplayerActive() const override;
    void SendPlayerPosition(Single x, Single y, Single z, Single heading) override;
    void PumpSessionMessages() override;

    // A level was built: the avatar when the partner is known, message 5, and message 13
    // once per game.
    void placePartnerAvatar(Engine3D& engine, const std::string& sceneFile) override;

    // The chat line's Enter: false (nothing sent, nothing echoed) for an empty line or
    // without a partner.
    bool sendChatLine(const std::string& text);
    // Asks the transport how many players the session holds (the give screen does before
    // each gift).
    int refreshPlayerCount();
    void send(const session_msg::Message& message);
    void SendPlayerInfoReply();
    void SendQuestMismatch();
    // A line in the game screen's message box.
    void addMessageLine(const std::string& line);

    // The game ends for this player: the farewell (11, 12 or 14) goes out guaranteed, the
    // session closes and a hosted game is withdrawn from the lobby.
    void leave(const session_msg::Message& farewell);

    // A hosted game stays listed (and kept alive) until the game ends.
    void keepListed(std::unique_ptr<ListedGame> listing) { listing_ = std::move(listing); }
    bool listed() const { return listing_ != nullptr; }
    PeerTransport& transport() { return transport_; }

    // Every turn: moves the transport's traffic; once no co-op game runs any more (the
    // game went back to the title), what is left of the session closes.
    void service();

private:
    void handle(const session_msg::Message& message);
    void departure(const std::string& text);
    void rebuildAvatar();
    void buildAvatar(Engine3D& engine, const std::string& ownScene);
    bool levelLoaded() const;
    std::string ownScene() const;
    bool sameQuest(const std::string& theirFile, const std::string& theirHash) const;
    // The partner's quest differs: the popup that ends the game.
    void questDiffers(const std::string& theirFile, const std::string& theirHash);

    Game& game_;
    PeerTransport& transport_;
    LevelContext* level_ = nullptr;
    std::unique_ptr<ListedGame> listing_;
};

// A co-op game ends for this player (killed, left through the menu, quest completed):
// the partner is told and the session closes. Outside a co-op game nothing happens.
void LeaveCoopGame(Game& game, const session_msg::Message& farewell);

// The partner's class model names the avatar's files: a plain ".md2" file name.
bool IsAvatarModelName(const std::string& model);

}  // namespace tv
