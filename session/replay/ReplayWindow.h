#pragma once
// A plain window that shows the replay viewer's pictures, drawn by SDL's software renderer, so it needs no
// graphics context of its own beside the replay's headless one. It owns SDL's video, the window, its renderer
// and the picture's texture, and frees them in reverse order.

#include <memory>
#include <string>
#include <variant>

#include "codec/Image.h"

union SDL_Event;

namespace session {

class ReplayWindow {
public:
    // A window of that size, or why not (SDL's message).
    static std::variant<std::unique_ptr<ReplayWindow>, std::string> open(int width, int height,
                                                                         const std::string& title);
    ReplayWindow(const ReplayWindow&) = delete;
    ReplayWindow& operator=(const ReplayWindow&) = delete;
    ~ReplayWindow();

    void show(const codec::Image& picture);  // the picture, at the window's size
    void setTitle(const std::string& title);
    bool poll(SDL_Event& event);  // the next event waiting; false when none is

    struct Handles;

private:
    explicit ReplayWindow(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace session
