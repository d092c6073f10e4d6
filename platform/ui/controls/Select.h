#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/ControlServices.h"

namespace platform::ui {

class Node;

// A drop-down list on a "select" node whose children are "option" nodes,
// directly or inside "optgroup" nodes (titled by their label attribute). An
// option keeps its value (attribute "value", else its text), its text and
// whether it is chosen (attribute "selected"). The closed box shows the chosen
// option's text and an arrow; a press, Enter, Space or Alt+Down opens a list
// under it (above when there is no room), attached to the document root over
// everything. Choosing by the player sends "input" then "change" to the
// select; Escape or a press elsewhere closes the list. Up and Down change
// the choice on the closed box too, and a typed letter goes to the next
// option starting with it. Options may be added and removed by code
// at any time; the control reads them when it needs them.
class Select {
public:
    Select(std::shared_ptr<Node> node, ControlServices services);
    ~Select();
    Select(const Select&) = delete;
    Select& operator=(const Select&) = delete;

    Node& node() const { return *node_; }
    // The option nodes in order, those in groups included.
    std::vector<Node*> options() const;
    // -1 when there is no option.
    int selectedIndex() const;
    // Fires nothing, as pages do; an index out of range chooses nothing.
    void setSelectedIndex(int index);
    // The chosen option's value, empty when none.
    std::string value() const;
    static std::string optionValue(const Node& option);

    bool isOpen() const { return popup_ != nullptr; }
    void open();
    void close();
    // The option the list highlights while open (-1 when none).
    int highlighted() const { return highlighted_; }
    // The list's item node of an option while open, for pointing at it.
    std::shared_ptr<Node> itemFor(int optionIndex) const;
    Node* popup() const { return popup_.get(); }

    // Re-shows the chosen option's text (after code changed the options) and
    // keeps the open list by the box; each frame (the registry does it).
    void tick();

private:
    void listen();
    void onKeyDown(Event& e);
    void onPointerDown(Event& e);
    void onOutsidePress(Event& e);
    bool openKeys(const Event& e, int& next);
    int findByLetter(const Event& e) const;
    void choose(int index);
    void highlight(int index);
    int step(int from, int delta) const;
    bool disabledOption(int index) const;
    void buildPopup();
    void placePopup();
    float itemHeight() const;

    std::shared_ptr<Node> node_;
    ControlServices services_;
    std::shared_ptr<Node> arrow_, popup_, root_;
    std::vector<std::shared_ptr<Node>> items_;  // per option, while open
    std::vector<ListenerId> listeners_;
    ListenerId outside_ = 0;
    int highlighted_ = -1;
    ControlRegistration registration_;
};

}  // namespace platform::ui
