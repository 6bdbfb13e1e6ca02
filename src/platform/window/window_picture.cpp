/*
 * Renders the video adapter's screen into one RGB frame, then puts that frame in the window by one
 * of two paths, chosen by whether a renderer was given. The renderer path uploads and redraws the
 * full picture every time. The surface path compares the frame with the one last shown, maps the
 * differing bands to output rectangles and updates just those. It remembers the surface, rectangle
 * and frame of the last picture, and a change in the surface, the rectangle or the frame size
 * forces a full redraw. The free functions at the end inspect a renderer or a window's surface,
 * which helps choose between the paths.
 */
#include "platform/window/window_picture.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/window/window_layout.h"

namespace pc {

// The enlarged texture is dropped in either case, because its pixels exist only as a render
// target. Resetting the pointers is what makes the prepare methods create new textures on the next
// show.
void WindowPicture::forget_textures(bool device_lost) {
    if (device_lost) {
        frame_texture_.reset();
        frame_texture_width_px_ = 0;
    }
    scaled_texture_.reset();
    scaled_width_px_ = 0;
}

// Keeps the texture while the frame size stays the same. If creation fails the pointer is left
// null, so the next call tries again.
bool WindowPicture::prepare_frame_texture() {
    if (frame_texture_ && frame_texture_width_px_ == frame_.width_px && frame_texture_height_px_ == frame_.height_px) {
        return true;
    }
    frame_texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                           frame_.width_px, frame_.height_px));
    if (!frame_texture_) return false;
    // Nearest sampling keeps pixels hard-edged when the frame is enlarged by whole numbers.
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
    // Linear sampling does the blending when this enlarged copy is shrunk to its final size.
    SDL_SetTextureScaleMode(scaled_texture_.get(), SDL_ScaleModeLinear);
    scaled_width_px_ = width_px;
    scaled_height_px_ = height_px;
    return true;
}

bool WindowPicture::show(const VideoAdapter& video, bool blink_on, bool square_pixels, bool whole) {
    render_frame(video, blink_on, frame_);
    // The renderer path has no use for whole, since it redraws everything and so always reports a
    // picture shown.
    if (renderer_ == nullptr) return show_on_surface(square_pixels, whole);
    show_through_renderer(square_pixels);
    return true;
}

void WindowPicture::show_through_renderer(bool square_pixels) {
    if (!prepare_frame_texture()) return;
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
    // 320 x 200 shown at 1600 x 1200 is 5 by 6 times the frame and is copied directly; 640 x 350
    // shown at 640 x 480 is not a multiple in height.
    bool whole_multiple = rect.width_px % frame_.width_px == 0 && rect.height_px % frame_.height_px == 0;
    if (!whole_multiple && SDL_RenderTargetSupported(renderer_)) {
        // Rounds up, so the last step only ever shrinks: 640 x 350 going to 640 x 480 gives 1 and
        // 2 times, a 640 x 700 texture. If that texture can't be made or targeted, source stays
        // the plain frame.
        int x_times = std::max(1, (rect.width_px + frame_.width_px - 1) / frame_.width_px);
        int y_times = std::max(1, (rect.height_px + frame_.height_px - 1) / frame_.height_px);
        if (prepare_scaled_texture(frame_.width_px * x_times, frame_.height_px * y_times) &&
            SDL_SetRenderTarget(renderer_, scaled_texture_.get()) == 0) {
            SDL_RenderCopy(renderer_, frame_texture_.get(), nullptr, nullptr);
            // Back to the window, or the clear and the final copy would land in the texture.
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

namespace {

// Changed rows this close together are one band: one rectangle to copy costs
// less than several.
constexpr int BAND_GAP_ROWS = 8;

// Where two frames of one size differ, as bands from the top down.
void changed_bands(const Frame& now, const Frame& before, std::vector<ChangedBand>& bands) {
    bands.clear();
    const size_t row_bytes = static_cast<size_t>(now.width_px) * 3;
    for (int row = 0; row < now.height_px; ++row) {
        const uint8_t* a = now.rgb.data() + row * row_bytes;
        const uint8_t* b = before.rgb.data() + row * row_bytes;
        if (std::memcmp(a, b, row_bytes) == 0) continue;
        // Both scans need no bounds check, because memcmp has just found a differing byte in this
        // row.
        size_t left = 0;
        while (a[left] == b[left]) ++left;
        size_t right = row_bytes;
        while (a[right - 1] == b[right - 1]) --right;
        // Bytes become pixels, rounded outwards: if only byte 4 differs, left is 4 and right is 5,
        // giving columns [1, 2).
        int first_column = static_cast<int>(left / 3);
        int end_column = static_cast<int>((right + 2) / 3);
        // With end_row at 11, a change in row 18 joins the band (gap 7) and one in row 19 starts a
        // new band (gap 8).
        if (!bands.empty() && row - bands.back().end_row < BAND_GAP_ROWS) {
            ChangedBand& band = bands.back();
            band.end_row = row + 1;
            band.first_column = std::min(band.first_column, first_column);
            band.end_column = std::max(band.end_column, end_column);
        } else {
            bands.push_back(ChangedBand{row, row + 1, first_column, end_column});
        }
    }
}

}  // namespace

bool WindowPicture::show_on_surface(bool square_pixels, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
    int shown_width_px = 0;
    int shown_height_px = 0;
    shown_size(frame_.width_px, frame_.height_px, square_pixels, shown_width_px, shown_height_px);
    PictureRect fitted;
    fit_picture(shown_width_px, shown_height_px, surface->w, surface->h, fitted);
    SDL_Rect rect{fitted.x, fitted.y, fitted.width_px, fitted.height_px};
    // Bands are only valid against a picture that is still in the same surface at the same place
    // and size.
    whole = whole || surface != shown_surface_ || !SDL_RectEquals(&rect, &shown_rect_) ||
            shown_.width_px != frame_.width_px || shown_.height_px != frame_.height_px;
    scaler_.set_sizes(frame_.width_px, frame_.height_px, rect.w, rect.h);

    // The output rectangles to draw, relative to the picture.
    changed_rects_.clear();
    if (whole) {
        changed_rects_.push_back(SDL_Rect{0, 0, rect.w, rect.h});
    } else {
        changed_bands(frame_, shown_, bands_);
        if (bands_.empty()) return false;
        for (const ChangedBand& band : bands_) {
            int x0 = 0;
            int x1 = 0;
            int y0 = 0;
            int y1 = 0;
            scaler_.output_rows(band.first_row, band.end_row, y0, y1);
            scaler_.output_columns(band.first_column, band.end_column, x0, x1);
            if (x1 > x0 && y1 > y0) changed_rects_.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
        }
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const PixelShifts shifts{surface->format->Rshift, surface->format->Gshift, surface->format->Bshift};
    const int pitch_px = surface->pitch / 4;
    // Points at the picture's top left pixel, so the scaler can work in coordinates relative to
    // the picture.
    auto* origin = static_cast<uint32_t*>(surface->pixels) + static_cast<size_t>(rect.y) * pitch_px + rect.x;
    for (SDL_Rect& changed : changed_rects_) {
        scaler_.draw(frame_, changed.x, changed.x + changed.w, changed.y, changed.y + changed.h, origin, pitch_px,
                     shifts);
        // Drawing is done, so the rectangle moves to window coordinates, which
        // SDL_UpdateWindowSurfaceRects expects.
        changed.x += rect.x;
        changed.y += rect.y;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, changed_rects_.data(), static_cast<int>(changed_rects_.size()));
    }
    // The frame just drawn becomes the one to compare with, and the old buffer is reused for the
    // next render.
    std::swap(shown_, frame_);
    shown_surface_ = surface;
    shown_rect_ = rect;
    return true;
}

bool renderer_draws_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    std::string_view name = info.name != nullptr ? info.name : "";
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software") return true;
    if (!name.starts_with("opengl")) return false;
    // OpenGL says who draws: Mesa's rasterisers name themselves.
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString can only answer with a context current on this thread.
    if (get_string == nullptr || SDL_GL_GetCurrentContext() == nullptr) return false;
    const unsigned char* gl_renderer = get_string(GL_RENDERER_NAME);
    if (gl_renderer == nullptr) return false;
    std::string_view gl_name(reinterpret_cast<const char*>(gl_renderer));
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
        // A substring search, since the driver's name may carry more text around the rasteriser's.
        if (gl_name.find(software) != std::string_view::npos) return true;
    }
    return false;
}

bool surface_takes_picture(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    const SDL_PixelFormat& format = *surface->format;
    // A loss of 0 means no bits of an 8-bit channel are dropped; a 16-bit 565 surface fails on
    // both size and loss.
    return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

}  // namespace pc
