#pragma once
#include <array>

#include "common/SeqTypes.h"

namespace tv {

// A key the controls screen offers: its name and its code (a Windows virtual-key code,
// or 999/998 for the left/right mouse button).
struct KeyName {
    const char* name;
    Integer code;
};

constexpr int KEY_LIST_SIZE = 79;

// The keys of the controls screen, in the order it lists them.
const std::array<KeyName, KEY_LIST_SIZE>& KeyList();

// The name of a key code, or "" when the list has no such key.
const char* KeyNameOf(Integer code);

}  // namespace tv
