/*
 * Draws the PC's current screen into the window once per call to show(). The frame is rendered to
 * RGB bytes, uploaded to a texture of its own size, and copied into a centred rectangle, by way of
 * a larger intermediate texture when its size needs one. Both textures are kept from call to call
 * and made again only when their size changes or forget_textures() has dropped them.
 */
#include "platform/window/window_picture.h"

#include <algorithm>

#include "platform/window/window_layout.h"

namespace pc {

// The scaled texture is a render target, so it goes in both cases; the frame texture is a
// streaming one and goes only with the device. The next show() makes again what it needs.
void WindowPicture::forget_textures(bool device_lost) {
    if (device_lost) {
        frame_texture_.reset();
        frame_texture_width_px_ = 0;
    }
    scaled_texture_.reset();
    scaled_width_px_ = 0;
}

bool WindowPicture::prepare_frame_texture() {
    if (frame_texture_ && frame_texture_width_px_ == frame_.width_px && frame_texture_height_px_ == frame_.height_px) {
        return true;
    }
    // A failure leaves the pointer null, so the next call tries again whatever size is recorded.
    frame_texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                           frame_.width_px, frame_.height_px));
    if (!frame_texture_) return false;
    SDL_SetTextureScaleMode(frame_texture_.get(), SDL_ScaleModeNearest);
    frame_texture_width_px_ = frame_.width_px;
    frame_texture_height_px_ = frame_.height_px;
    return true;
}

bool WindowPicture::prepare_scaled_texture(int width_px, int height_px) {
    if (scaled_texture_ && scaled_width_px_ == width_px && scaled_height_px_ == height_px) return true;
    scaled_texture_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_px, height_px));
    if (!scaled_texture_) return false;
    SDL_SetTextureScaleMode(scaled_texture_.get(), SDL_ScaleModeLinear);
    scaled_width_px_ = width_px;
    scaled_height_px_ = height_px;
    return true;
}

void WindowPicture::show(const VideoAdapter& video, bool blink_on, bool square_pixels) {
    render_frame(video, blink_on, frame_);
    if (!prepare_frame_texture()) return;
    // The pitch is three bytes a pixel without padding: 1920 for a row of 640.
    SDL_UpdateTexture(frame_texture_.get(), nullptr, frame_.rgb.data(), frame_.width_px * 3);

    int output_width_px = 0;
    int output_height_px = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width_px, &output_height_px);
    int shown_width_px = 0;
    int shown_height_px = 0;
    shown_size(frame_.width_px, frame_.height_px, square_pixels, shown_width_px, shown_height_px);
    PictureRect rect;
    fit_picture(shown_width_px, shown_height_px, output_width_px, output_height_px, rect);

    // A picture that is no whole multiple of the frame (350 rows shown as 480)
    // is first enlarged by whole numbers and then smoothed down the last step:
    // every row keeps its height, and only the rows' edges are blended.
    SDL_Texture* source = frame_texture_.get();
    // For 640 x 350 shown as 640 x 480, 480 % 350 is 130, so the picture takes the detour: the
    // factors round up to 1 and 2, and a 640 x 700 texture is smoothed down to 480 rows.
    bool whole_multiple = rect.width_px % frame_.width_px == 0 && rect.height_px % frame_.height_px == 0;
    if (!whole_multiple && SDL_RenderTargetSupported(renderer_)) {
        int x_times = std::max(1, (rect.width_px + frame_.width_px - 1) / frame_.width_px);
        int y_times = std::max(1, (rect.height_px + frame_.height_px - 1) / frame_.height_px);
        // If either step fails, source stays the frame texture and the picture is still drawn,
        // with rows of uneven height.
        if (prepare_scaled_texture(frame_.width_px * x_times, frame_.height_px * y_times) &&
            SDL_SetRenderTarget(renderer_, scaled_texture_.get()) == 0) {
            SDL_RenderCopy(renderer_, frame_texture_.get(), nullptr, nullptr);
            // Back to the window before the clear and the final copy, which would otherwise land
            // in the scaled texture.
            SDL_SetRenderTarget(renderer_, nullptr);
            source = scaled_texture_.get();
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect destination{rect.x, rect.y, rect.width_px, rect.height_px};
    SDL_RenderCopy(renderer_, source, nullptr, &destination);
    SDL_RenderPresent(renderer_);
}

}  // namespace pc
