#pragma once
#include "replay/Journal.h"

// The order of the values of a journal, written once for the writer and the reader.
// `Io` is either side: it gets each field by reference (const for the writer), the words
// that name it in error messages, and for numbers the range a sound file keeps to.
// Times and turns are stored as steps from the one before, which keeps the file small.

namespace tv::replay::journal_fields {

inline constexpr std::int64_t kMaxTurns = 50'000'000;   // over 9 days at 60 turns a second
inline constexpr std::int64_t kMaxInputs = 50'000'000;
inline constexpr std::int64_t kMaxCheckpoints = 100'000;
inline constexpr std::int64_t kMaxTurnStepMs = 24 * 60 * 60 * 1000;
inline constexpr std::int64_t kMaxKey = 999;
inline constexpr std::int64_t kMaxCharacter = 0x10FFFF;
inline constexpr std::int64_t kMaxCoordinate = 100'000;
inline constexpr std::int64_t kMaxFigure = 2'000'000'000;

// The input kinds as stored: the toolkit's event kinds, then the window's two signals.
inline constexpr std::int64_t kFocusLostCode = 6;
inline constexpr std::int64_t kRestoredCode = 7;

template <class Io, class J>
void Header(Io& io, J& journal) {
    io.number(journal.seed, "the random seed", 0, 0x7FFFFFFF);
    for (auto& key : journal.keys) io.number(key, "a key binding", 0, kMaxKey);
    io.number(journal.startMs, "the clock at the start", 0, 0x7FFFFFFF);
}

template <class Io>
void TurnStep(Io& io, std::uint32_t& stepMs) {
    io.number(stepMs, "a turn's clock step", 0, kMaxTurnStepMs);
}

// `code` is the stored kind (see the codes above); `turnStep` the turns since the input
// before.
template <class Io, class Event>
void Input(Io& io, std::uint32_t& turnStep, std::int32_t& code, Event& e) {
    io.number(turnStep, "an input's turn step", 0, kMaxTurns);
    io.number(code, "an input's kind", 0, kRestoredCode);
    if (code >= kFocusLostCode) return;
    using K = ui::InputEvent::Kind;
    const auto kind = static_cast<K>(code);
    if (kind == K::KeyDown || kind == K::KeyUp) {
        io.number(e.key, "a key code", 0, kMaxKey);
        io.number(e.ch, "a key's character", 0, kMaxCharacter);
        io.flag(e.shift, "shift");
        io.flag(e.control, "control");
        return;
    }
    io.number(e.pos.x, "the mouse's x", -kMaxCoordinate, kMaxCoordinate);
    io.number(e.pos.y, "the mouse's y", -kMaxCoordinate, kMaxCoordinate);
    if (kind == K::Wheel) io.decimal(e.wheel, "the wheel's turn");
    if (kind == K::MouseDown || kind == K::MouseUp) io.number(e.button, "the mouse button", 0, 2);
    io.flag(e.shift, "shift");
    io.flag(e.control, "control");
}

template <class Io, class Point>
void CheckpointFields(Io& io, std::uint32_t& turnStep, Point& c) {
    io.number(turnStep, "a checkpoint's turn step", 0, kMaxTurns);
    io.text(c.node, "a checkpoint's node");
    io.number(c.level, "a checkpoint's level", -kMaxFigure, kMaxFigure);
    io.number(c.experience, "a checkpoint's experience", -kMaxFigure, kMaxFigure);
    io.number(c.jades, "a checkpoint's jades", -kMaxFigure, kMaxFigure);
    io.number(c.x, "a checkpoint's x", -kMaxFigure, kMaxFigure);
    io.number(c.z, "a checkpoint's z", -kMaxFigure, kMaxFigure);
}

}  // namespace tv::replay::journal_fields
