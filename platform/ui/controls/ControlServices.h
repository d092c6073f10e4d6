#pragma once

namespace platform {
class Clipboard;
}

namespace platform::ui {

class ImageStore;
class TextMeasurer;

// What the controls need from the program, created by the host and handed
// down; every pointer outlives the controls that use it. A missing clipboard
// turns copy and paste off; a missing image store leaves the colour picker's
// area without its picture.
struct ControlServices {
    const TextMeasurer* measurer = nullptr;
    Clipboard* clipboard = nullptr;
    ImageStore* images = nullptr;
};

}  // namespace platform::ui
