#pragma once

// What the game knows of the device's screen. In a window the window plays the device's screen;
// tests and the --screen option set every value by hand.

namespace platform {

struct ScreenInfo {
    // The stage's full-screen size in pixels.
    int width = 0;
    int height = 0;
    // The screen's resolution in pixels.
    int resolutionX = 0;
    int resolutionY = 0;
    // Dots per inch.
    double dpi = 160.0;
};

}  // namespace platform
