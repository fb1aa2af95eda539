/*
 * Connects the running co-op game to the peer transport. Outgoing messages are encoded by
 * session_msg and sent with the delivery their type asks for. PumpSessionMessages drains the
 * transport's events, decodes each message and passes it to handle, whose visitor changes the
 * shared SessionState in game_.session, the item table and the partner's avatar. The avatar and
 * the message lines go to the level set through attachLevel, and the avatar steps are skipped
 * until that level is loaded. leave and service close the transport and withdraw any lobby
 * listing.
 */
#include "multiplayer/CoopSession.h"

#include <cmath>
#include <variant>

#include "app/Game.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "engine/SoundService.h"
#include "platform/Engine3D.h"

namespace tv {

namespace msg = session_msg;

namespace {

constexpr const char* kQuestMismatch =
    "Can not launch game: You are not running the same quest as the other player.";
constexpr int kAvatarKind = 2;
constexpr float kAvatarStart = 2;  // where the avatar waits for the first position
constexpr float kAvatarDrop = 2;  // the avatar's feet lie below the partner's camera
// The avatar's idle animation plays frames 0 to 17 in a loop.
constexpr int kAvatarIdleFirst = 0, kAvatarIdleLast = 17;

// Builds one visitor from several lambdas for std::visit; because std::visit needs every
// alternative handled, a message type without a lambda in handle fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void LeaveCoopGame(Game& game, const msg::Message& farewell) {
    // Both a running co-op game and a session service are needed; otherwise the farewell is not
    // sent.
    if (game.session.multiplayerActive && game.services.session) game.services.session->leave(farewell);
}

bool IsAvatarModelName(const std::string& model) {
    // The size check keeps a stem before the suffix, so ".md2" alone is refused; "knight.md2"
    // passes if IsPlainFileName also accepts it.
    return model.size() > 4 && IsPlainFileName(model) && model.compare(model.size() - 4, 4, ".md2") == 0;
}

CoopSession::CoopSession(Game& game, PeerTransport& transport) : game_(game), transport_(transport) {}

bool CoopSession::multiplayerActive() const { return game_.session.multiplayerActive; }

void CoopSession::send(const msg::Message& message) { transport_.send(msg::Encode(message), msg::DeliveryOf(message)); }

void CoopSession::SendPlayerPosition(Single x, Single y, Single z, Single heading) {
    send(msg::Position{x, y, z, heading});
}

int CoopSession::refreshPlayerCount() {
    SessionState& s = game_.session;
    s.playerCount = transport_.playerCount();
    // A partner counts as present only when the transport reports at least two players.
    s.partnerPresent = s.playerCount > 1;
    return s.playerCount;
}

void CoopSession::PumpSessionMessages() {
    // The count is refreshed first so that handlers see the current partner state even when no
    // event is queued.
    refreshPlayerCount();
    // Drains every queued event in one call, not one per tick.
    while (std::optional<PeerEvent> event = transport_.poll()) {
        switch (event->kind) {
            case PeerEvent::Kind::Message:
                if (std::optional<msg::Message> m = msg::Decode(event->bytes)) {
                    handle(*m);
                } else {
                    // A message that fails to decode is counted and dropped; the loop goes on with
                    // the next event.
                    ++game_.session.droppedMessages;
                }
                break;
            case PeerEvent::Kind::PartnerLeft:
                // The departure line uses the partner name before the count is refreshed.
                departure(" has left the game.");
                refreshPlayerCount();
                break;
            case PeerEvent::Kind::PartnerJoined:
                refreshPlayerCount();
                break;
        }
    }
}

// Needs both an attached level and the quest's loaded flag.
bool CoopSession::levelLoaded() const { return level_ && game_.quest.levelLoaded; }

std::string CoopSession::ownScene() const { return game_.quest.level.header.sceneFile; }

void CoopSession::addMessageLine(const std::string& line) {
    if (level_) {
        level_->addMessage(line);
    } else {
        // Without an attached level the line is queued in game_.level.messages.
        game_.level.messages.push_back(line);
    }
}

void CoopSession::handle(const msg::Message& message) {
    SessionState& s = game_.session;
    ItemTable& items = game_.character.items;
    std::visit(
        Overloaded{
            [&](const msg::Position& p) {
                // Positions are ignored until this side hosts or knows the partner, the avatar
                // exists and a level is loaded.
                if (!(s.hostingGame || s.partnerKnown) || !s.partnerAvatarShown || !levelLoaded()) return;
                Engine3D& engine = level_->engine;
                // The avatar is lowered by kAvatarDrop below the partner's reported position and
                // turned only about the vertical axis.
                engine.ActorSetPosition(s.partnerActor, p.x, p.y - kAvatarDrop, p.z);
                engine.ActorSetRotation(s.partnerActor, 0, p.heading, 0);
            },
            [&](const msg::Chat& c) {
                addMessageLine(s.partnerName + " says '" + c.text + "'");
                if (!game_.quest.paused) game_.sound().PlaySound("bp.wav");
            },
            [&](const msg::GiveItem& g) {
                // The index is floored, so 3.7 selects record 3. An index past the item table's
                // end is ignored.
                const auto index = static_cast<std::size_t>(std::floor(g.itemIndex));
                if (index >= items.size()) return;
                items[index].value += 1;
                addMessageLine(s.partnerName + " gave you a " + items[index].name + ".");
            },
            [&](const msg::EnterLevel& e) {
                s.partnerLevel = e.sceneFile;
                if (!s.partnerAvatarShown || !levelLoaded()) return;
                level_->engine.ActorSetVisible(s.partnerActor, s.partnerLevel == ownScene());
                level_->engine.ActorSetGhost(s.partnerActor, true);
            },
            [&](const msg::PlayerInfo& i) {
                s.partnerModel = i.classModel;
                s.partnerName = i.characterName;
                rebuildAvatar();
                SendPlayerInfoReply();
            },
            [&](const msg::PlayerInfoReply& r) {
                s.partnerModel = r.classModel;
                s.partnerName = r.characterName;
                s.partnerLevel = r.sceneFile;
                rebuildAvatar();
                s.partnerKnown = true;
            },
            [&](const msg::GiveJades& g) {
                // Worked case: 90 jades carried, a limit of 100 and a gift of 25 give 115, over
                // the limit; the line says 15 could not be carried and the count is set to 100.
                const auto a = static_cast<std::int16_t>(std::floor(g.jades));
                float& jades = items[REC_JADES].value;
                const float most = items[REC_MAX_JADES].value;
                if (a + jades > most) {
                    addMessageLine(s.partnerName + " gave you" + NumberText(a) + " jades but you couldn't carry " +
                            PlainNumberText(a + jades - most) + " of them. ");
                    jades = most;
                } else {
                    jades += a;
                    addMessageLine(s.partnerName + " gave you" + NumberText(a) + " jades. ");
                }
            },
            [&](const msg::QuestMismatch& q) { questDiffers(q.questFile, q.questHash); },
            [&](const msg::QuestCheck& q) {
                // When the quests match, nothing is sent.
                if (sameQuest(q.questFile, q.questHash)) return;
                // On a difference the partner is answered with a mismatch first, then this side
                // shows the popup too.
                SendQuestMismatch();
                questDiffers(q.questFile, q.questHash);
            },
            [&](const msg::LeftGame&) {},
            [&](const msg::Killed&) { departure(" was killed and has left the game."); },
            [&](const msg::Joined&) { addMessageLine(s.partnerName + " has joined the game."); },
            [&](const msg::CompletedQuest&) { departure(" has completed the Quest and left the game."); },
        },
        message);
}

bool CoopSession::sameQuest(const std::string& theirFile, const std::string& theirHash) const {
    return theirFile == game_.character.questFile && theirHash == game_.session.questHash;
}

void CoopSession::questDiffers(const std::string& theirFile, const std::string& theirHash) {
    const SessionState& s = game_.session;
    const std::string& mine = game_.character.questFile;
    // A mismatch message naming this side's own quest and hash is ignored.
    if (sameQuest(theirFile, theirHash)) return;
    std::string text = kQuestMismatch;
    // The hash detail is added only when both file names agree, showing the first 12 characters of
    // each hash.
    if (theirFile == mine) {
        text += " Both quests are called \"" + mine + "\", but their files differ (" + s.questHash.substr(0, 12) +
                " here, " + theirHash.substr(0, 12) + " there).";
    }
    // Set before the popup so that closing it ends the game.
    game_.frontEnd.exitAfterMessage = true;
    game_.dispt(text);
}

void CoopSession::departure(const std::string& text) {
    SessionState& s = game_.session;
    addMessageLine(s.partnerName + text);
    // The actor is deleted only while the level's engine exists; the shown flag is cleared either
    // way.
    if (s.partnerAvatarShown && levelLoaded()) level_->engine.ActorDelete(s.partnerActor);
    s.partnerAvatarShown = false;
}

// Deletes any earlier actor first, so a repeated introduction does not leave two avatars. Without
// a loaded level nothing is built here, and placePartnerAvatar builds it once a level exists.
void CoopSession::rebuildAvatar() {
    SessionState& s = game_.session;
    if (s.partnerAvatarShown) {
        if (levelLoaded()) level_->engine.ActorDelete(s.partnerActor);
        s.partnerAvatarShown = false;
    }
    if (levelLoaded()) buildAvatar(level_->engine, ownScene());
}

void CoopSession::buildAvatar(Engine3D& engine, const std::string& ownScene) {
    SessionState& s = game_.session;
    // The model name came over the network: only a file of the models folder is opened.
    if (!IsAvatarModelName(s.partnerModel)) return;
    // For "knight.md2" the base is the models folder joined with "knight", giving "knighta.md2"
    // and "knight.bmp".
    const std::string base = JoinPath(game_.settings.folders.modelFolder, s.partnerModel.substr(0, s.partnerModel.size() - 4));
    s.partnerActor = static_cast<std::int16_t>(
        engine.AddActor(kAvatarKind, base + "a.md2", kAvatarStart, kAvatarStart, kAvatarStart));
    s.partnerAvatarShown = true;
    engine.ActorSetRenderFlags(s.partnerActor, false, false);
    engine.ActorSetGhost(s.partnerActor, true);
    engine.ActorSetTexture(s.partnerActor, engine.LoadTexture(base + ".bmp"));
    // The avatar is hidden when the partner is in another scene; the EnterLevel handler shows it
    // again once the scenes match.
    if (ownScene != s.partnerLevel) {
        engine.ActorSetGhost(s.partnerActor, true);
        engine.ActorSetVisible(s.partnerActor, false);
    }
    engine.ActorPlayAnimation(s.partnerActor, kAvatarIdleFirst, kAvatarIdleLast, true);
}

void CoopSession::placePartnerAvatar(Engine3D& engine, const std::string& sceneFile) {
    SessionState& s = game_.session;
    if (!s.multiplayerActive) return;
    // A freshly built level's engine has no avatar yet, so the flag is reset before deciding
    // whether to build one.
    s.partnerAvatarShown = false;
    // The avatar is built only with a partner present and a model already received.
    if (refreshPlayerCount() > 1 && !s.partnerModel.empty()) buildAvatar(engine, sceneFile);
    send(msg::EnterLevel{sceneFile});
    // Joined goes out once per game; joinAnnounced stays set for later levels.
    if (!s.joinAnnounced) {
        send(msg::Joined{});
        s.joinAnnounced = true;
    }
}

bool CoopSession::sendChatLine(const std::string& text) {
    // Nothing is sent or echoed for an empty line or when no partner is in the session.
    if (text.empty() || refreshPlayerCount() <= 1) return false;
    send(msg::Chat{text});
    addMessageLine("You say '" + text + "'");
    return true;
}

void CoopSession::SendPlayerInfoReply() {
    const CharacterState& c = game_.character;
    send(msg::PlayerInfoReply{c.classModel, c.characterName, ownScene()});
}

void CoopSession::SendQuestMismatch() { send(msg::QuestMismatch{game_.character.questFile, game_.session.questHash}); }

void CoopSession::leave(const msg::Message& farewell) {
    // The farewell is sent before the transport closes.
    send(farewell);
    transport_.close();
    SessionState& s = game_.session;
    s.playerCount = 0;
    s.partnerPresent = false;
    if (listing_) listing_->withdraw();
    listing_.reset();
}

void CoopSession::service() {
    // Once the co-op game is over, an open transport is closed and any listing withdrawn on each
    // call.
    if (!game_.session.multiplayerActive) {
        if (transport_.state() != PeerSessionState::Closed) transport_.close();
        if (listing_) listing_->withdraw();
        listing_.reset();
    }
    // The transport is serviced on every call, whether or not a game runs.
    transport_.service();
}

}  // namespace tv
