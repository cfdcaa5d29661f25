#pragma once

// What the game knows of the device's screen. In a window the window plays the device's screen;
// tests and the --screen option set every value by hand.

namespace platform {

struct ScreenInfo {
    // The stage's full-screen size in pixels.
    int width = 800;
    int height = 1232;
    // The screen's resolution in pixels.
    int resolutionX = 800;
    int resolutionY = 1232;
    // Dots per inch.
    double dpi = 160.0;
};

}  // namespace platform
