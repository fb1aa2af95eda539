#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "lobby/LobbyFiles.h"
#include "lobby/RichText.h"
#include "platform/gif/AnimatedPicture.h"

namespace tv::lobby {

// One user of the chat room's user list; the number is the entry's item data.
struct RoomUser {
    std::string name;
    std::int32_t number = 0;
};

// The chat view: rooms, users and the chat box.
struct ChatState {
    std::vector<std::string> rooms;
    std::string currentRoom;
    bool roomJoined = false;
    std::vector<RoomUser> users;
    std::unordered_set<std::string> userNames;  // of `users`: a name is listed once
    std::optional<std::size_t> selectedUser;
    std::deque<RichParagraph> lines;  // the oldest go first past the limit
};

// One guild member line: "first : second : third", with the member's number.
struct GuildMember {
    std::string line;
    std::int32_t number = 0;
};

struct GuildState {
    bool isGuildLeader = false;
    std::string foundingName;  // as typed, for the founding reply
    std::deque<RichParagraph> board;
    std::vector<GuildMember> members;  // newest first, as the list shows them
    std::optional<std::size_t> selectedMember;
    std::shared_ptr<const AnimatedPicture> logo;  // decoded from the download, null until one arrived
};

// A slot of the game table (a listed game while inUse).
struct GameRecord {
    std::string name;
    std::string hostAddress;
    std::int32_t number = 0;
    std::string password;
    std::string guildOnly;
    std::string questFile;
    bool inUse = false;
    std::string hostGuild;
};

// A line of the games list; slot is the item data.
struct GameLine {
    std::string text;
    std::size_t slot = 0;
};

struct GamesState {
    std::vector<GameRecord> gameTable = std::vector<GameRecord>(1);
    std::vector<GameLine> lines;  // newest first
    std::optional<std::size_t> selectedLine;
    std::size_t selectedGame = 0;
    std::string newGameName;      // escaped
    std::string newGamePassword;  // escaped
    std::string newGameGuildOnly = "0";
    std::string newGameSpeed;
};

struct NewsState {
    std::vector<RichParagraph> news;  // the news box
    std::string bannerFile;  // a still banner, kept while it is shown
    std::shared_ptr<const AnimatedPicture> bannerPicture;  // a GIF banner, decoded
    bool bannerAnimated = false;
    bool bannerShown = false;
};

// Which of the lobby's popups a notice goes to, and what the screen does.
enum class Popup {
    Hlpo,    // over the current screen
    Hlpop,   // over the lobby screen
    Hlpopa,  // login or connection failure: back to the login popup
    Hlpopb,  // registration failure: back to the registration screen
    General  // the general message popup, over the title screen
};

struct LobbyNotice {
    Popup popup;
    std::string text;
};

// What the logic asks of the screens, for the screens to act on in order.
enum class LobbyEvent {
    LoggedIn,           // close login and connecting popups, show the news view
    ShowUpdateScreen,   // login reply 13: open dlpa
    CloseConnecting,    // close the connecting popup
    LeaveToTitle,       // logout, lost connection, expulsion: close the lobby, ResetToTitle
    RunUpdateAndQuit,   // a verified update was started: end the program
    BannerChanged,
    GuildLogoChanged,
    NewsChanged,
};

// The lobby's globals: what the lobby screens share. The connection's own
// identity (clientId, localAddress, lobbyUserNumber, loggedIn, lobbyTicks)
// lives on LobbyConnection, which frames every record with it.
struct LobbyState {
    LobbySettings settings;
    LastLogin lastLogin;  // mgs.cfg as read or last written
    std::vector<std::string> knownGuilds;

    std::string userName;  // escaped
    std::string password;  // escaped
    std::string guildName;
    std::string serverAddress;  // empty until msip.txt arrived; then kept
    bool registering = false;
    bool connecting = false;
    std::string displayName;
    bool updatePending = false;

    ChatState chat;
    GuildState guild;
    GamesState games;
    NewsState news;

    // Drained by the screens each frame.
    std::deque<LobbyNotice> notices;
    std::deque<LobbyEvent> events;
    std::deque<std::string> sounds;  // "bp.wav" and the like
    std::vector<std::string> fileMessages;  // problems with the lobby's files
};

// Paragraphs a lobby rich text box keeps at most; the oldest go first.
inline constexpr std::size_t kMaxRichParagraphs = 500;
// Typed lines: chat and private lines, and the guild board's line.
inline constexpr std::size_t kMaxChatLine = 150;
inline constexpr std::size_t kMaxBoardLine = 200;

}  // namespace tv::lobby
