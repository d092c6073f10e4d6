#pragma once

namespace platform {
class Clipboard;
}

namespace platform::ui {

class ControlRegistry;
class ImageStore;
class TextMeasurer;

// What the controls need from the program, created by the host and handed
// down; every pointer outlives the controls that use it. A missing clipboard
// turns copy and paste off; a missing image store leaves the colour picker's
// area without its picture; without a registry the owner ticks each control.
struct ControlServices {
    const TextMeasurer* measurer = nullptr;
    Clipboard* clipboard = nullptr;
    ImageStore* images = nullptr;
    ControlRegistry* registry = nullptr;
};

}  // namespace platform::ui
