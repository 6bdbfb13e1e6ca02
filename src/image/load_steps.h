// The pieces of the loading dialog: its layout, its questions, the two header
// paths and the image data load.
#pragma once

#include <string>
#include <string_view>

#include "formats/file_layouts.h"
#include "image/load_dialog.h"
#include "ui/popup_box.h"

namespace image::load_steps {

inline constexpr ui::AttrWord BOX_ATTR = 0x2E;
inline constexpr ui::AttrWord BANNER_ATTR = 0xAE;
inline constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
inline constexpr int MULTI_IMAGE_PROMPT_ROW = 19;
inline constexpr int MULTI_IMAGE_TITLE_ROW = 18;

struct Layout {
    LoadKind kind = LoadKind::IMAGE;  // the multi-image layout loads an image
    int box = 1;                      // the pop-up box: 1 image, 2 LUT, 3 palette
    int prompt_row = 6;
    bool multi_image = false;
};

enum class Question { FILE_NOT_FOUND, ILLEGAL_HEADER, ILLEGAL_SIZE };

// Asks whether to try again: status 1 for yes, 0 for no; answer the deciding key.
void ask_try_again(const Layout& layout, Question question, int& answer, int& status);
// An error line on the prompt row, then any key.
void show_load_error(const Layout& layout, std::string_view text);

// What an accepted header tells about the image file.
struct ImageFilePlan {
    std::string data_name;
    bool embedded = false;
    formats::ImageFileShape shape{};
    HeaderText header_text{};
};

enum class HeaderOutcome { ACCEPTED, REFUSED, RESTART, OPEN_FAILED };

// name carries the extension the path starts from (".dat" or ".HDR"). header_text
// starts the plan's text, so the bytes a short header lacks keep it.
void read_embedded_header(pc::Dos& dos, const std::string& name, bool whole_image, const HeaderText& header_text,
                          ImageFilePlan& plan, HeaderOutcome& outcome);
void read_separate_header_file(pc::Dos& dos, const std::string& name, bool whole_image, const HeaderText& header_text,
                               ImageFilePlan& plan, HeaderOutcome& outcome);

// The form (or the whole image), the banner, the pixels and the settings after a load.
void load_image_data(pc::Dos& dos, const Layout& layout, const LoadRequest& request, const ImageFilePlan& plan,
                     LoadItems& targets, int& answer, int& status);

}  // namespace image::load_steps
