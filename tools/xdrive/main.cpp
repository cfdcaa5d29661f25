// Drives a window of an X server as a person at its mouse would, for the windowed smoke test:
//   velmora_xdrive wait-window TITLE SECONDS          prints the window's id once it is shown
//   velmora_xdrive wait-picture WINDOW PICTURE SECONDS [CAPTURE]
//                                                     waits until the window shows what the
//                                                     PNG picture shows (CAPTURE: the last look)
//   velmora_xdrive click WINDOW X Y                   presses and releases the left button at a
//                                                     point of the window
//   velmora_xdrive close WINDOW                       asks the window to close, as its close
//                                                     button does
// The display is $DISPLAY. The mouse is moved and pressed through X's test extension, so the
// program sees the events a real mouse makes; closing sends the window manager's delete message.
// Exit status 0 on success, 1 when what was waited for did not come, 2 for a bad command.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PictureMatch.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(100);

int fail(const std::string& message) {
    std::fprintf(stderr, "velmora_xdrive: %s\n", message.c_str());
    return 1;
}

std::optional<double> number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::optional<Window> windowId(const char* text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || value == 0) {
        return std::nullopt;
    }
    return static_cast<Window>(value);
}

// The first viewable window below `parent` whose name is `title`.
std::optional<Window> findWindow(Display* display, Window parent, const std::string& title) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &name) && name) {
            if (title == name) {
                found = children[i];
            }
        }
        if (name) {
            XFree(name);
        }
        if (!found) {
            found = findWindow(display, children[i], title);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// The window's pixels as RGBA.
std::optional<platform::Image> capture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0 ||
        attributes.height <= 0) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        return std::nullopt;
    }
    platform::Image out;
    out.width = attributes.width;
    out.height = attributes.height;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Each channel's mask says where it lies in the pixel, whatever the server's layout.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0) {
            return std::uint8_t{0};
        }
        int shift = 0;
        while (!((mask >> shift) & 1)) {
            ++shift;
        }
        const unsigned long top = mask >> shift;
        return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            p[0] = channel(pixel, image->red_mask);
            p[1] = channel(pixel, image->green_mask);
            p[2] = channel(pixel, image->blue_mask);
            p[3] = 255;
        }
    }
    XDestroyImage(image);
    return out;
}

int waitWindow(Display* display, const std::string& title, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (auto window = findWindow(display, DefaultRootWindow(display), title)) {
            std::printf("0x%lx\n", static_cast<unsigned long>(*window));
            return 0;
        }
        if (Clock::now() > end) {
            return fail("no window \"" + title + "\" within " + std::to_string(seconds) + " s");
        }
        std::this_thread::sleep_for(kPoll);
    }
}

int waitPicture(Display* display, Window window, const std::string& picture, double seconds,
                const std::string& capturePath) {
    const std::optional<platform::Image> expected = touchgen::readPicture(picture);
    if (!expected) {
        std::fprintf(stderr, "velmora_xdrive: cannot read the picture %s\n", picture.c_str());
        return 2;
    }
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::optional<platform::Image> last;
    double difference = -1;
    while (true) {
        last = capture(display, window);
        if (last) {
            difference = touchgen::pictureDifference(*last, *expected);
            if (difference >= 0 && difference <= touchgen::kSamePicture) {
                break;
            }
        }
        if (Clock::now() > end) {
            if (last && !capturePath.empty()) {
                touchgen::writePicture(capturePath, *last);
            }
            return fail("the window did not show " + picture + " within " +
                        std::to_string(seconds) + " s (last difference " +
                        std::to_string(difference) + ")");
        }
        std::this_thread::sleep_for(kPoll);
    }
    if (!capturePath.empty()) {
        touchgen::writePicture(capturePath, *last);
    }
    std::printf("%s (difference %.2f)\n", picture.c_str(), difference);
    return 0;
}

int click(Display* display, Window window, int x, int y) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        return fail("the X server has no test extension");
    }
    Window child = 0;
    int rootX = 0, rootY = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                               &child)) {
        return fail("the window is not on the screen");
    }
    const int screen = DefaultScreen(display);
    // Moved there first and pressed a moment later, as a hand would.
    XTestFakeMotionEvent(display, screen, rootX, rootY, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(kPoll);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(kPoll);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event)) {
        return fail("cannot send the close message");
    }
    XSync(display, False);
    return 0;
}

int usage() {
    std::fputs(
        "usage: velmora_xdrive wait-window TITLE SECONDS\n"
        "       velmora_xdrive wait-picture WINDOW PICTURE SECONDS [CAPTURE]\n"
        "       velmora_xdrive click WINDOW X Y\n"
        "       velmora_xdrive close WINDOW\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("velmora_xdrive: cannot open the display $DISPLAY\n", stderr);
        return 2;
    }
    int status = 2;
    const std::string& command = args[0];
    // A plain value and a flag rather than an optional: gcc's flow analysis at -O3 cannot see that
    // the value is only read when it was set.
    const std::optional<Window> parsed = args.size() > 1 ? windowId(args[1].c_str()) : std::nullopt;
    const bool window = parsed.has_value();
    const Window id = parsed.value_or(0);
    if (command == "wait-window" && args.size() == 3 && number(args[2].c_str())) {
        status = waitWindow(display, args[1], *number(args[2].c_str()));
    } else if (command == "wait-picture" && window && (args.size() == 4 || args.size() == 5) &&
               number(args[3].c_str())) {
        status = waitPicture(display, id, args[2], *number(args[3].c_str()),
                             args.size() == 5 ? args[4] : "");
    } else if (command == "click" && window && args.size() == 4 && number(args[2].c_str()) &&
               number(args[3].c_str())) {
        status = click(display, id, static_cast<int>(*number(args[2].c_str())),
                       static_cast<int>(*number(args[3].c_str())));
    } else if (command == "close" && window && args.size() == 2) {
        status = close(display, id);
    } else {
        status = usage();
    }
    XCloseDisplay(display);
    return status;
}
