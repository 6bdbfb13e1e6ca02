// The window's picture: the PC's frame shown at the shape and scale the layout
// gives it, through the renderer or, where the renderer would draw in software,
// scaled here and copied to the window's own surface, changed parts only.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/renderer.h"
#include "platform/video_adapter.h"
#include "platform/window/picture_scaler.h"

namespace pc {

struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDestroy>;

// A run of changed frame rows and the columns that changed in them: [first, end) each.
struct ChangedBand {
    int first_row = 0;
    int end_row = 0;
    int first_column = 0;
    int end_column = 0;
};

class WindowPicture {
public:
    // Shows through the renderer, or through the window's surface when renderer is null.
    // Both outlive the picture.
    WindowPicture(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    // Shows the screen; whole draws all of the window (after it was covered or resized),
    // otherwise only what changed since the last picture is drawn.
    // Returns false when nothing needed showing.
    bool show(const VideoAdapter& video, bool blink_on, bool square_pixels, bool whole);
    // After the renderer lost its target textures, or with device_lost all of them.
    void forget_textures(bool device_lost);

private:
    void show_through_renderer(bool square_pixels);
    bool show_on_surface(bool square_pixels, bool whole);
    bool prepare_frame_texture();
    bool prepare_scaled_texture(int width_px, int height_px);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Frame frame_;
    // The surface path: the frame last shown, and where it went.
    Frame shown_;
    SDL_Surface* shown_surface_ = nullptr;
    SDL_Rect shown_rect_{};
    PictureScaler scaler_;
    std::vector<ChangedBand> bands_;
    std::vector<SDL_Rect> changed_rects_;

    SdlPtr<SDL_Texture> frame_texture_;
    int frame_texture_width_px_ = 0;
    int frame_texture_height_px_ = 0;
    SdlPtr<SDL_Texture> scaled_texture_;
    int scaled_width_px_ = 0;
    int scaled_height_px_ = 0;
};

// Whether this renderer draws on the processor (the software renderer, or
// OpenGL through a software rasteriser such as llvmpipe).
bool renderer_draws_in_software(SDL_Renderer* renderer);

// Whether the window's surface takes 32-bit pixels of 8-bit channels, which the
// surface path writes.
bool surface_takes_picture(SDL_Window* window);

}  // namespace pc
