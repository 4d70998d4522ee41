#include "session/replay/ReplayWindow.h"

#include <SDL.h>

namespace session {

struct ReplayWindow::Handles {
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;

    ~Handles() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

ReplayWindow::ReplayWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
ReplayWindow::~ReplayWindow() = default;

std::variant<std::unique_ptr<ReplayWindow>, std::string> ReplayWindow::open(int width, int height,
                                                                            const std::string& title) {
    auto h = std::make_unique<Handles>();
    h->width = width;
    h->height = height;
    // SDL would back a software window with a GL context of its own, beside the replay's headless one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    h->video = true;
    // Without a display SDL falls back on drivers that show nothing; a viewer there would play unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return "no display (SDL's video driver is " + driver + ")";
    h->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!h->window) return std::string(SDL_GetError());
    h->renderer = SDL_CreateRenderer(h->window, -1, SDL_RENDERER_SOFTWARE);
    if (!h->renderer) return std::string(SDL_GetError());
    // ARGB8888 is a 32-bit word, so on a little-endian machine its bytes are the codec's B, G, R, A.
    h->texture = SDL_CreateTexture(h->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!h->texture) return std::string(SDL_GetError());
    return std::unique_ptr<ReplayWindow>(new ReplayWindow(std::move(h)));
}

void ReplayWindow::show(const codec::Image& picture) {
    if (picture.width != handles_->width || picture.height != handles_->height) return;
    SDL_UpdateTexture(handles_->texture, nullptr, picture.pixels.data(), static_cast<int>(picture.stride));
    SDL_RenderClear(handles_->renderer);
    SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, nullptr);
    SDL_RenderPresent(handles_->renderer);
}

void ReplayWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(handles_->window, title.c_str()); }

bool ReplayWindow::poll(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

}  // namespace session
