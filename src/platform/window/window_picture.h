// The window's picture: the PC's frame drawn through the renderer at the shape
// and scale the layout gives it.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/renderer.h"
#include "platform/video_adapter.h"

namespace pc {

struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDestroy>;

class WindowPicture {
public:
    // The renderer outlives the picture.
    explicit WindowPicture(SDL_Renderer* renderer) : renderer_(renderer) {}

    void show(const VideoAdapter& video, bool blink_on, bool square_pixels);
    // After the renderer lost its target textures, or with device_lost all of them.
    void forget_textures(bool device_lost);

private:
    bool prepare_frame_texture();
    bool prepare_scaled_texture(int width_px, int height_px);

    SDL_Renderer* renderer_;
    Frame frame_;
    SdlPtr<SDL_Texture> frame_texture_;
    int frame_texture_width_px_ = 0;
    int frame_texture_height_px_ = 0;
    SdlPtr<SDL_Texture> scaled_texture_;
    int scaled_width_px_ = 0;
    int scaled_height_px_ = 0;
};

}  // namespace pc
