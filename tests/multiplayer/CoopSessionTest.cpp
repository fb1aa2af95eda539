// The partner's messages as the game handles them: two players' sessions over the
// in-memory transport, each with its own game state and a level on the fake engine.
#include <gtest/gtest.h>

#include "level/LevelContext.h"
#include "multiplayer/CoopSession.h"
#include "platform/fake/FakeEngine3D.h"
#include "platform/fake/LoopbackPeerTransport.h"
#include "support/HeldKeySet.h"
#include "support/TestGame.h"

namespace tv::testing {
namespace {

namespace msg = session_msg;

// Records each popup text in order, so the tests can check the last one shown.
class RecordingMessages : public ui::Messages {
public:
    void dispt(const std::string& m) override { shown.push_back(m); }
    std::vector<std::string> shown;
};

// Quest nodes are ignored; these tests only exercise the session's messages.
class NoNodes : public NodeRunner {
public:
    void RunQuestNode(const std::string&, Single, Single, Single, Single) override {}
};

// Collects the lines the session writes to the level's message area.
class Lines : public LevelScreen {
public:
    void messageAdded(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// One player: the game's state, a level on the fake engine and the session.
struct Player : TestGame {
    // 80 jades of a 100 maximum and a Healing Potion in item slot 20 are what the gift cases are
    // worked against; the quest file and "hash-a" are what a QuestCheck is compared with.
    Player(LoopbackPeerNetwork& network, const std::string& name, const std::string& model) : transport(network) {
        game.services.messages = &popups;
        game.settings.folders.modelFolder = "/game/3d/";
        character.characterName = name;
        character.classModel = model;
        character.questFile = "main.qst";
        game.session.multiplayerActive = true;
        game.session.questHash = "hash-a";
        character.items[REC_JADES].value = 80;
        character.items[REC_MAX_JADES].value = 100;
        character.items[20].name = "Healing Potion";
        session.attachLevel(&context);
    }
    // The level `scene` is built, as the scene set-up does it.
    void buildLevel(const std::string& scene) {
        // The level is marked loaded before the avatar is placed, so placing sees a built level.
        game.quest.level.header.sceneFile = scene;
        game.quest.levelLoaded = true;
        session.placePartnerAvatar(engine, scene);
    }
    void pump() {
        // The transport first moves the datagrams; the session then handles whatever arrived.
        transport.service();
        session.PumpSessionMessages();
    }
    const FakeEngine3D::Actor* avatar() const {
        // Null whenever the session reports no partner avatar shown, even if an actor once
        // existed.
        return game.session.partnerAvatarShown ? engine.actor(game.session.partnerActor) : nullptr;
    }
    std::vector<std::string>& lines() { return screen.lines; }

    LoopbackPeerTransport transport;
    RecordingMessages popups;
    FakeEngine3D engine;
    HeldKeySet held;
    NoNodes nodes;
    Lines screen;
    CutsceneCaption caption;
    // The context binds references to the members declared above it and to the TestGame base, and
    // the session is declared after it. This declaration order makes sure all of them are built
    // before they are used.
    LevelContext context{game.quest, game.level, game.character, caption, game.settings.keys, game.settings.options,
                         engine, held, sound, random, nodes, screen};
    CoopSession session{game, transport};
};

struct CoopSessionTest : ::testing::Test {
    CoopSessionTest() {
        host.game.session.hostingGame = true;
        std::string error;
        // Port 0 on host; the joiner later dials localPort().
        EXPECT_TRUE(host.transport.host(0, error)) << error;
    }
    void join() {
        std::string error;
        EXPECT_TRUE(joiner.transport.join("127.0.0.1", host.transport.localPort(), error)) << error;
        exchange();
        EXPECT_EQ(joiner.transport.state(), PeerSessionState::Open);
    }
    // Both sides move what is on the way and handle it, twice (there and back).
    void exchange() {
        // Two rounds let a message arrive and its answer come back.
        for (int i = 0; i < 2; ++i) {
            host.pump();
            joiner.pump();
        }
    }
    // The host plays; the joiner's loader joins and introduces it; it builds its first level.
    void meet(const std::string& hostScene = "village.sce", const std::string& joinerScene = "village.sce") {
        host.buildLevel(hostScene);
        join();
        // The joiner's loader introduces itself and its quest before it builds a level, as a real
        // join does.
        joiner.session.send(msg::PlayerInfo{"mag.md2", "Ilse"});
        joiner.session.send(msg::QuestCheck{"main.qst", "hash-a"});
        exchange();
        joiner.buildLevel(joinerScene);
        exchange();
    }

    ManualClock clock;
    LoopbackPeerNetwork network{clock};
    Player host{network, "Hale", "war.md2"};
    Player joiner{network, "Ilse", "mag.md2"};
};

TEST_F(CoopSessionTest, PartnersMeetSeeEachOtherAndFollowPositions) {
    meet();
    ASSERT_NE(host.avatar(), nullptr);
    // The sent model "mag.md2" is expected as "maga.md2" in the model folder; the host's "war.md2"
    // likewise becomes "wara.md2".
    EXPECT_EQ(host.avatar()->file, "/game/3d/maga.md2");
    EXPECT_TRUE(host.avatar()->visible && host.avatar()->ghost);
    ASSERT_NE(joiner.avatar(), nullptr);
    EXPECT_EQ(joiner.avatar()->file, "/game/3d/wara.md2");
    EXPECT_TRUE(joiner.game.session.partnerKnown);
    EXPECT_EQ(joiner.game.session.partnerName, "Hale");
    EXPECT_EQ(host.lines(), std::vector<std::string>{"Ilse has joined the game."});
    EXPECT_TRUE(joiner.lines().empty());  // the host's own announcement went out to nobody
    EXPECT_TRUE(host.game.session.partnerPresent);

    joiner.session.SendPlayerPosition(10, 5, -3, 90);
    host.session.SendPlayerPosition(1, 2, 3, 45);
    exchange();
    EXPECT_EQ(host.avatar()->position.x, 10);
    // The joiner sent height 5 and the avatar stands at 3, two below; the third value goes to z,
    // so the host's 3 shows as z 3 on the joiner.
    EXPECT_EQ(host.avatar()->position.y, 3);  // the feet below the camera
    EXPECT_EQ(host.avatar()->rotation.y, 90);
    EXPECT_EQ(joiner.avatar()->position.z, 3);
}

TEST_F(CoopSessionTest, TheJoinerIgnoresTheHostsPositionsUntilTheHostAnswered) {
    // The joiner's level is built before it was told who the host is.
    joiner.game.session.partnerModel = "war.md2";
    joiner.game.session.partnerLevel = "village.sce";
    join();
    joiner.buildLevel("village.sce");
    ASSERT_NE(joiner.avatar(), nullptr);
    host.session.SendPlayerPosition(7, 7, 7, 0);
    exchange();
    EXPECT_EQ(joiner.avatar()->position.x, 2);  // where it was made
}

TEST_F(CoopSessionTest, AnIntroductionBeforeTheLevelIsBuiltWaitsForTheLevel) {
    join();
    joiner.session.send(msg::PlayerInfo{"mag.md2", "Ilse"});
    exchange();
    EXPECT_EQ(host.game.session.partnerName, "Ilse");
    EXPECT_EQ(host.avatar(), nullptr);
    // The host answers the introduction straight away with its own, even with no level built.
    EXPECT_TRUE(joiner.game.session.partnerKnown);  // the answer came back at once
    host.buildLevel("village.sce");
    ASSERT_NE(host.avatar(), nullptr);
    // The avatar exists but stays hidden until the partner reports a level.
    EXPECT_FALSE(host.avatar()->visible);  // the joiner is in no level yet
}

TEST_F(CoopSessionTest, APartnerInAnotherLevelIsHiddenUntilItComes) {
    // Host in forest and joiner in village, so each avatar is hidden until the levels match.
    meet("forest.sce", "village.sce");
    ASSERT_NE(host.avatar(), nullptr);
    EXPECT_FALSE(host.avatar()->visible);
    joiner.buildLevel("forest.sce");
    exchange();
    EXPECT_TRUE(host.avatar()->visible);
    EXPECT_TRUE(joiner.avatar()->visible);
}

TEST_F(CoopSessionTest, ChatReachesThePartnerOnlyWhileThereIsOne) {
    meet();
    // An empty line is refused with false and sends nothing.
    EXPECT_FALSE(host.session.sendChatLine(""));
    EXPECT_TRUE(host.session.sendChatLine("to the barrow"));
    exchange();
    EXPECT_EQ(host.lines().back(), "You say 'to the barrow'");
    EXPECT_EQ(joiner.lines().back(), "Hale says 'to the barrow'");
    EXPECT_EQ(joiner.soundsPlayed().back(), "bp.wav");

    // After the transport closes, the host writes the leave line and drops the avatar; chat then
    // fails and adds no line.
    joiner.transport.close();
    exchange();
    EXPECT_EQ(host.lines().back(), "Ilse has left the game.");
    EXPECT_EQ(host.avatar(), nullptr);
    const std::size_t before = host.lines().size();
    EXPECT_FALSE(host.session.sendChatLine("anyone?"));
    EXPECT_EQ(host.lines().size(), before);
}

TEST_F(CoopSessionTest, GiftsOfJadesAndItems) {
    meet();
    struct Case {
        float given;
        float jadesBefore;
        float jadesAfter;
        const char* line;
    } cases[] = {
        {50, 80, 100, "Hale gave you 50 jades but you couldn't carry 30 of them. "},
        {50, 20, 70, "Hale gave you 50 jades. "},
        {20, 80, 100, "Hale gave you 20 jades. "},
    };
    // Jades are capped at the maximum of 100: 80+50=130 keeps 100 and reports 30 not carried;
    // 20+50 gives 70; 80+20 lands exactly on 100 with no remainder text.
    for (const Case& c : cases) {
        joiner.character.items[REC_JADES].value = c.jadesBefore;
        host.session.send(msg::GiveJades{c.given});
        exchange();
        EXPECT_EQ(joiner.lines().back(), c.line);
        EXPECT_EQ(joiner.character.items[REC_JADES].value, c.jadesAfter);
    }
    // The value 20.7 names item slot 20, whose count goes to 1.
    host.session.send(msg::GiveItem{20.7f});
    exchange();
    EXPECT_EQ(joiner.lines().back(), "Hale gave you a Healing Potion.");
    EXPECT_EQ(joiner.character.items[20].value, 1);
}

TEST_F(CoopSessionTest, DeparturesSayHowThePartnerLeft) {
    struct Case {
        msg::Message farewell;
        const char* line;
    } cases[] = {
        {msg::Killed{}, "Ilse was killed and has left the game."},
        {msg::CompletedQuest{}, "Ilse has completed the Quest and left the game."},
    };
    meet();
    for (const Case& c : cases) {
        joiner.session.send(c.farewell);
        exchange();
        EXPECT_EQ(host.lines().back(), c.line);
        EXPECT_EQ(host.avatar(), nullptr);
        // Introducing again brings the partner back before the next farewell case.
        joiner.session.send(msg::PlayerInfo{"mag.md2", "Ilse"});
        exchange();
    }
    // Leaving through the menu says nothing itself; the session's end does.
    joiner.session.leave(msg::LeftGame{});
    exchange();
    EXPECT_EQ(host.lines().back(), "Ilse has left the game.");
}

TEST_F(CoopSessionTest, DifferentQuestsEndTheGameWithAPopupOnBothSides) {
    struct Case {
        const char* file;
        const char* hash;
        const char* extra;
    } cases[] = {
        {"other.qst", "hash-a", ""},
        {"main.qst", "hash-b",
         " Both quests are called \"main.qst\", but their files differ (hash-b here, hash-a there)."},
    };
    join();
    for (const Case& c : cases) {
        joiner.character.questFile = c.file;
        joiner.game.session.questHash = c.hash;
        // One case differs by file name, the other by hash alone; only the hash case adds the
        // detail, worded from the joiner's side.
        joiner.session.send(msg::QuestCheck{c.file, c.hash});
        exchange();
        const std::string text = "Can not launch game: You are not running the same quest as the other player.";
        ASSERT_FALSE(host.popups.shown.empty());
        ASSERT_FALSE(joiner.popups.shown.empty());
        EXPECT_EQ(joiner.popups.shown.back(), text + c.extra);
        // Both sides flag that the game exits once the popup is dismissed.
        EXPECT_TRUE(host.game.frontEnd.exitAfterMessage);
        EXPECT_TRUE(joiner.game.frontEnd.exitAfterMessage);
    }
}

TEST_F(CoopSessionTest, HostileMessagesAreDroppedAndModelNamesStayInTheModelsFolder) {
    join();
    // Raw bytes skip the session's encoding; the joiner counts one drop and still handles the
    // PlayerInfo that follows.
    host.transport.send(std::string("\x04\x00\x00\x00", 4), PeerDelivery::Guaranteed);  // no index
    host.session.send(msg::PlayerInfo{"../../etc/passwd.md2", "Mallory"});
    exchange();
    EXPECT_EQ(joiner.game.session.droppedMessages, 1u);
    EXPECT_EQ(joiner.game.session.partnerName, "Mallory");
    joiner.buildLevel("village.sce");
    // The name is kept but the path-climbing model is refused, so no avatar is built; a model name
    // needs the .md2 ending.
    EXPECT_EQ(joiner.avatar(), nullptr);
    EXPECT_FALSE(IsAvatarModelName("war"));
    EXPECT_TRUE(IsAvatarModelName("war.md2"));
}

}  // namespace
}  // namespace tv::testing
