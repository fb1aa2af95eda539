#pragma once
#include "start/Settings.h"
#include "ui/Gamepad.h"

namespace tv {

// The seven bindings of controls.cfg in the order a gamepad's mapping drives them.
inline ui::PadMapper::Bindings PadBindings(const KeyBindings& keys) {
    ui::PadMapper::Bindings out{};
    for (int action = KEY_FORWARD; action <= KEY_CAST; ++action)
        out[static_cast<std::size_t>(action - 1)] = keys[static_cast<KeyAction>(action)];
    return out;
}

}  // namespace tv
