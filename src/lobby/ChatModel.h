#pragma once
#include <cstdint>
#include <string>

#include "lobby/LobbyConnection.h"
#include "lobby/LobbyState.h"

namespace tv::lobby {

// The chat view's logic: rooms, the user list, chat and private lines.
// Lines go into the state as coloured paragraphs for the chat box.
class ChatModel {
public:
    ChatModel(LobbyState& state, LobbyConnection& connection) : s_(state), c_(connection) {}

    void onRoomsCleared();
    void onRoomAdded(const std::string& room);
    // A click on the room list (or the first room arriving).
    void chooseRoom(const std::string& room);
    void onUsersCleared();
    void onUserInRoom(const std::string& name, std::int32_t number);
    void onUsersComplete();
    void onUserLeft(std::int32_t number, const std::string& room);
    void onChatLine(const std::string& label, const std::string& text);

    void selectUser(std::optional<std::size_t> index) { s_.chat.selectedUser = index; }
    // Enter on the chat line / private line; false when nothing was sent
    // (empty line, no addressee, or oneself).
    bool sendChatLine(const std::string& line);
    bool sendPrivateLine(const std::string& line);

private:
    void append(const std::string& text, Rgb base, const std::vector<ColourRange>& ranges);
    LobbyState& s_;
    LobbyConnection& c_;
};

// Keys refused by every lobby text field: paste, cut, double quote, "*",
// ":", "[", "]", "{", "|", "}".
bool LobbyKeyAllowed(char32_t key);

// Appends paragraphs to a box's content, dropping the oldest past the limit.
void AppendParagraphs(std::deque<RichParagraph>& box, const std::vector<RichParagraph>& paragraphs);

}  // namespace tv::lobby
