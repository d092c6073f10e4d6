#pragma once
#include <cstdint>
#include <functional>

#include "platform/app/InputEvent.h"
#include "platform/gfx/scene/Geometry.h"

namespace platform::gfx {

class Container;

// Over and out go to each interactive node as the pointer comes onto or leaves
// it (or anything it holds) and do not bubble. The others go to the topmost hit
// interactive node and bubble through its interactive ancestors. Tap follows an
// up on a node that had the down of the same button; a node that had the down
// but not the up gets UpOutside instead.
enum class PointerEventType : std::uint8_t { Down, Up, UpOutside, Tap, Over, Out, Move };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Point global;                                  // scene coordinates
    PointerButton button = PointerButton::Left;    // for Down, Up, UpOutside and Tap
    Container* target = nullptr;                   // the node hit first
    Container* currentTarget = nullptr;            // the node whose listener runs
    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }
};

using PointerListener = std::function<void(PointerEvent&)>;

}  // namespace platform::gfx
