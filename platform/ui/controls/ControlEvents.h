#pragma once

#include "platform/ui/Event.h"

namespace platform::ui {

class Node;

// Sends an event a control raises itself ("input", "change") to `node`,
// bubbling as pages do when the node is in a document.
void fireControlEvent(Node& node, EventType type);

// Double clicks by time and distance, as the desktop counts them.
class ClickCounter {
public:
    // Returns 1 for a single press, 2 for the second of a double one, and so on.
    int press(float x, float y);

private:
    double lastMs_ = -1e9;
    float lastX_ = 0.f, lastY_ = 0.f;
    int count_ = 0;
};

}  // namespace platform::ui
