#pragma once

// A sound channel: music, ambience or effects, each with its own volume (0..1).
struct Canal {
    int id = 0;
    double volume = 1;
};
