#pragma once
#include <concepts>
#include <type_traits>

#include "multiplayer/SessionMessages.h"

// The values of each session message in their order, written once for the writer and the
// reader. `Io` is either side: it gets each field by reference (const for the writer) with
// the words that name it in error messages. `M` is the message type, const or not.

namespace tv::session_msg::fields {

template <class M, class T>
concept Is = std::same_as<std::remove_const_t<M>, T>;

template <class Io, Is<Position> M>
void Fields(Io& io, M& m) {
    io.single(m.x, "x");
    io.single(m.y, "y");
    io.single(m.z, "z");
    io.single(m.heading, "the heading");
}

template <class Io, Is<Chat> M>
void Fields(Io& io, M& m) {
    io.text(m.text, "the text");
}

// The receiver takes the integer part as an item-table record index.
template <class Io, Is<GiveItem> M>
void Fields(Io& io, M& m) {
    io.wholePart(m.itemIndex, 0, 200, "the item index");
}

template <class Io, Is<EnterLevel> M>
void Fields(Io& io, M& m) {
    io.text(m.sceneFile, "the scene file");
}

template <class Io, Is<PlayerInfo> M>
void Fields(Io& io, M& m) {
    io.text(m.classModel, "the class model");
    io.text(m.characterName, "the character name");
}

template <class Io, Is<PlayerInfoReply> M>
void Fields(Io& io, M& m) {
    io.text(m.classModel, "the class model");
    io.text(m.characterName, "the character name");
    io.text(m.sceneFile, "the scene file");
}

// The receiver takes the integer part as a 16-bit count.
template <class Io, Is<GiveJades> M>
void Fields(Io& io, M& m) {
    io.wholePart(m.jades, 0, 32767, "the jade count");
}

// A quest check and its mismatch answer carry the same values.
template <class Io, class M>
    requires Is<M, QuestMismatch> || Is<M, QuestCheck>
void Fields(Io& io, M& m) {
    io.text(m.questFile, "the quest file");
    io.text(m.questHash, "the quest hash");
}

// Types 11 to 14 carry nothing after the type.
template <class Io, class M>
    requires std::is_empty_v<M>
void Fields(Io&, M&) {}

}  // namespace tv::session_msg::fields
