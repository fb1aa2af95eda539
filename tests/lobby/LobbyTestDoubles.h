/*
 * Test doubles for the lobby code: a clock that moves only when told, a random source that returns
 * one fixed value, a UDP socket that records what is sent and replays queued datagrams, and a
 * handler that turns each lobby callback into one line of text. Tests move time with advance, feed
 * input with deliver, and compare socket.sent and handler.events with expected strings. None of
 * these doubles touches the network.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "lobby/LobbyHandler.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/udp/UdpSocket.h"

namespace tv::testing {

// Time starts at 1000 ms and changes only through advance or by setting now directly.
class ManualClock : public Clock {
public:
    std::uint32_t nowMs() override { return now; }
    void advance(std::uint32_t ms) { now += ms; }
    std::uint32_t now = 1000;
};

// Every call to next returns the value given at construction, so code that draws random numbers
// behaves the same on every run.
class FixedRandom : public Random {
public:
    explicit FixedRandom(float v) : value(v) {}
    float next() override { return value; }
    float value;
};

// A socket that keeps what is sent and hands out queued datagrams.
class FakeUdpSocket : public UdpSocket {
public:
    // The address is ignored and opening always succeeds; a requested port of 0 is reported as
    // 40000, any other port as given.
    bool open(const std::string&, std::uint16_t port) override {
        opened = true;
        port_ = port == 0 ? 40000 : port;
        return true;
    }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    // Reports port 0 while closed, even if a port was opened before.
    std::uint16_t localPort() const override { return opened ? port_ : 0; }
    // A send on a closed socket returns false and is not recorded; otherwise the bytes are copied
    // into sent and the destination kept in lastTo, overwriting the previous one.
    bool sendTo(const UdpAddress& to, std::string_view bytes) override {
        if (!opened) return false;
        sent.push_back(std::string(bytes));
        lastTo = to;
        return true;
    }
    // Hands out delivered datagrams oldest first and only while open; while closed they stay
    // queued in incoming.
    std::optional<UdpDatagram> receive() override {
        if (!opened || incoming.empty()) return std::nullopt;
        UdpDatagram d = incoming.front();
        incoming.pop_front();
        return d;
    }
    void deliver(const UdpAddress& from, std::string bytes) { incoming.push_back({from, std::move(bytes)}); }

    bool opened = false;
    std::uint16_t port_ = 0;
    std::vector<std::string> sent;
    UdpAddress lastTo;
    std::deque<UdpDatagram> incoming;
};

// Writes every command it is given as one line of text, for easy comparison.
class RecordingHandler : public lobby::LobbyHandler {
public:
    // One entry per callback in call order; tests clear it themselves between steps.
    std::vector<std::string> events;

    void onRegistrationReply(std::int32_t c) override { add("registration " + std::to_string(c)); }
    void onLoginReply(std::int32_t c, std::int16_t u, std::int32_t e) override {
        add("login " + std::to_string(c) + " " + std::to_string(u) + " " + std::to_string(e));
    }
    void onFoundGuildReply(std::int32_t c) override { add("found-guild " + std::to_string(c)); }
    void onRoomsCleared() override { add("rooms-cleared"); }
    void onRoomAdded(const std::string& r) override { add("room " + r); }
    void onUsersCleared() override { add("users-cleared"); }
    void onUserInRoom(const std::string& n, std::int32_t u) override { add("user " + n + " " + std::to_string(u)); }
    void onUsersComplete() override { add("users-complete"); }
    void onChatLine(const std::string& l, const std::string& t) override { add("chat " + l + ": " + t); }
    void onUserLeft(std::int32_t u, const std::string& r) override { add("left " + std::to_string(u) + " " + r); }
    // Fields are joined with single blanks, so an empty field shows as two blanks in a row.
    void onGameAnnounced(const lobby::GameAnnouncement& g) override {
        add("game " + std::to_string(g.number) + " " + g.name + " " + g.hostAddress + " " + g.guildOnly + " " +
            g.speed + " " + g.questFile + " " + g.password + " " + g.hostGuild + " " + g.hostName);
    }
    void onGamesCleared() override { add("games-cleared"); }
    void onGameWithdrawn(std::int32_t n) override { add("withdrawn " + std::to_string(n)); }
    void onDownload(const std::string& a, std::int16_t k) override { add("download " + a + " " + std::to_string(k)); }
    void onBoardCleared() override { add("board-cleared"); }
    void onBoardMessage(const std::string& a, const std::string& d, const std::string& t) override {
        add("board " + a + " | " + d + " | " + t);
    }
    void onMembersCleared() override { add("members-cleared"); }
    void onGuildMember(const std::string& f, std::int32_t n, const std::string& s, const std::string& t) override {
        add("member " + f + " " + std::to_string(n) + " " + s + " " + t);
    }
    void onExpelled() override { add("expelled"); }
    void onJoinGuildReply(std::int32_t c) override { add("join-guild " + std::to_string(c)); }
    // The flag is written as the word true or false.
    void onGuildLeader(bool b) override { add(std::string("leader ") + (b ? "true" : "false")); }
    void onConnectionLost() override { add("connection-lost"); }

    // Virtual so that a derived handler can intercept or change what gets recorded.
    virtual void add(std::string e) { events.push_back(std::move(e)); }
};

}  // namespace tv::testing
