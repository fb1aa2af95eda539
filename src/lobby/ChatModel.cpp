/*
 * Turns lobby events into chat state: the room and user lists, and chat, private and notice lines
 * stored as coloured paragraphs in the shared LobbyState. Outgoing lines go to the connection
 * through the request helpers. Choosing a room clears the lines and marks the room as not joined
 * until the user list completes. Completing the list also finds the player's display name, which
 * labels the lines the player sends.
 */
#include "lobby/ChatModel.h"

#include <algorithm>

#include "lobby/LobbyRequests.h"
#include "lobby/LobbyText.h"

namespace tv::lobby {

namespace {

constexpr Rgb kGreen{0, 255, 0}, kGrey{100, 100, 100}, kCyan{0, 255, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0},
    kOrange{255, 100, 0}, kPaleGreen{100, 255, 100}, kNotice{200, 200, 200};
constexpr std::string_view kPrivatePrefix = "|Private| ";

// Colour ranges are counted in characters, not bytes, so a name with multi-byte characters keeps
// the ranges on character positions.
int Len(const std::string& s) { return static_cast<int>(CharacterCount(s)); }

}  // namespace

bool LobbyKeyAllowed(char32_t key) {
    switch (key) {
        case 22: case 24: case 34: case 42: case 58: case 91: case 93: case 123: case 124: case 125:
            return false;
        default:
            return true;
    }
}

void AppendParagraphs(std::deque<RichParagraph>& box, const std::vector<RichParagraph>& paragraphs) {
    for (const auto& p : paragraphs) box.push_back(p);
    while (box.size() > kMaxRichParagraphs) box.pop_front();
}

void ChatModel::append(const std::string& text, Rgb base, const std::vector<ColourRange>& ranges) {
    AppendParagraphs(s_.chat.lines, ColourText(text, base, ranges));
}

void ChatModel::onRoomsCleared() { s_.chat.rooms.clear(); }

// Each arriving room re-chooses the first room. chooseRoom ignores the room already current, so
// only the first arrival sends a request.
void ChatModel::onRoomAdded(const std::string& room) {
    s_.chat.rooms.push_back(room);
    chooseRoom(s_.chat.rooms.front());
}

// Lines are cleared and roomJoined is reset, so the new room's user list fills without notices.
void ChatModel::chooseRoom(const std::string& room) {
    if (room == s_.chat.currentRoom) return;
    request::ChooseRoom(c_, room);
    s_.chat.roomJoined = false;
    s_.chat.currentRoom = room;
    s_.chat.lines.clear();
}

void ChatModel::onUsersCleared() {
    s_.chat.users.clear();
    s_.chat.userNames.clear();
    s_.chat.selectedUser.reset();
}

void ChatModel::onUserInRoom(const std::string& name, std::int32_t number) {
    // Looked up by name: a room of many thousands fills without a search per user.
    if (!s_.chat.userNames.insert(name).second) return;
    s_.chat.users.push_back({name, number});
    if (s_.chat.roomJoined) append(name + " entered the room. ", kNotice, {{0, Len(name) + 20, kNotice}});
}

// The player's own entry, matched by lobby user number, gives the name that sent lines are
// labelled with.
void ChatModel::onUsersComplete() {
    s_.chat.roomJoined = true;
    for (const auto& u : s_.chat.users)
        if (u.number == c_.lobbyUserNumber) {
            s_.displayName = u.name;
            break;
        }
}

void ChatModel::onUserLeft(std::int32_t number, const std::string& room) {
    // The room list's current text is the room last chosen.
    if (!EqualsIgnoringCase(room, s_.chat.currentRoom)) return;
    auto& users = s_.chat.users;
    std::optional<std::int32_t> selected;
    // The selected user's number is kept so the selection can be found again after the erase
    // shifts the indices. When the leaver was the selected user, the selection ends cleared.
    if (s_.chat.selectedUser && *s_.chat.selectedUser < users.size()) selected = users[*s_.chat.selectedUser].number;
    auto it = std::find_if(users.begin(), users.end(), [&](const RoomUser& u) { return u.number == number; });
    if (it == users.end()) return;
    std::string name = it->name;
    append(name + " left the room. ", kNotice, {{0, Len(name) + 17, kNotice}});
    s_.chat.userNames.erase(name);
    users.erase(it);
    s_.chat.selectedUser.reset();
    if (selected) {
        for (std::size_t i = 0; i < users.size(); ++i)
            if (users[i].number == *selected) s_.chat.selectedUser = i;
    }
}

void ChatModel::onChatLine(const std::string& label, const std::string& text) {
    int l = Len(label), t = Len(text);
    std::vector<ColourRange> ranges = {{0, l + t + 5, kYellow}, {l + 3, 1, kGrey}, {0, l + 2, kRed}};
    // A label that starts with the prefix, less its trailing space, is a private line: it plays a
    // sound and gets an extra orange range.
    if (label.compare(0, 9, kPrivatePrefix.substr(0, 9)) == 0) {
        s_.sounds.push_back("bp.wav");
        ranges.push_back({0, 11, kOrange});
    }
    append(label + " : " + text, kYellow, ranges);
}

bool ChatModel::sendChatLine(const std::string& typed) {
    // The typed text is cut to kMaxChatLine characters, and an empty result sends nothing. A sent
    // line is also appended locally under the display name.
    std::string line = FirstCharacters(typed, kMaxChatLine);
    if (line.empty()) return false;
    request::ChatLine(c_, line);
    const std::string& name = s_.displayName;
    int n = Len(name), t = Len(line);
    append(name + " : " + line, kGreen, {{0, n + t + 5, kGreen}, {n + 3, 1, kGrey}, {0, n + 2, kCyan}});
    return true;
}

bool ChatModel::sendPrivateLine(const std::string& typed) {
    std::string line = FirstCharacters(typed, kMaxChatLine);
    auto& chat = s_.chat;
    // Sending needs a non-empty line and a selected index inside the user list.
    if (line.empty() || !chat.selectedUser || *chat.selectedUser >= chat.users.size()) return false;
    const RoomUser& to = chat.users[*chat.selectedUser];
    if (to.number == c_.lobbyUserNumber) return false;
    request::PrivateLine(c_, to.number, line);
    s_.sounds.push_back("bp.wav");
    const std::string& name = s_.displayName;
    int n = Len(name), a = Len(to.name), t = Len(line);
    append(std::string(kPrivatePrefix) + name + " to " + to.name + " : " + line, kPaleGreen,
           {{0, 14 + n + a + t + 5, kPaleGreen},
            {0, 11, kOrange},
            {11, n + 1, kCyan},
            {n + 13, 3, kGrey},
            {n + 16, a, kRed},
            {n + a + 16, 2, kGrey}});
    return true;
}

}  // namespace tv::lobby
