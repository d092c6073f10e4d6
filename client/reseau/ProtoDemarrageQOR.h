#pragma once

class ModuleNyx;

// The start data family: the indexes of animations and sounds, then the
// clip-picture loading step.
class ProtoDemarrageQOR {
public:
    static void enregistrer(ModuleNyx& module);
};
