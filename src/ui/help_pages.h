// The page table of the help file: page p is records first ... last (1-based);
// exactly one unshown record lies between two pages.
#pragma once

#include <array>

namespace ui {

inline constexpr int HELP_PAGES = 67;
inline constexpr int HELP_RECORD_BYTES = 80;
inline constexpr int HELP_SHOWN_CHARACTERS = 75;

struct HelpPageRange {
    int first = 0;
    int last = 0;
};

// HELP_PAGE_TABLE[p - 1] holds the records of page p.
inline constexpr std::array<HelpPageRange, HELP_PAGES> HELP_PAGE_TABLE{{
    {1, 7},     {9, 13},    {15, 19},   {21, 24},   {26, 35},   {37, 44},   {46, 52},   {54, 62},   {64, 67},
    {69, 72},   {74, 77},   {79, 83},   {85, 93},   {95, 110},  {112, 115}, {117, 125}, {127, 131}, {133, 137},
    {139, 143}, {145, 148}, {150, 154}, {156, 162}, {164, 170}, {172, 176}, {178, 183}, {185, 190}, {192, 200},
    {202, 205}, {207, 222}, {224, 241}, {243, 272}, {274, 291}, {293, 310}, {312, 336}, {338, 375}, {377, 395},
    {397, 397}, {399, 399}, {401, 401}, {403, 410}, {412, 420}, {422, 422}, {424, 436}, {438, 459}, {461, 472},
    {474, 490}, {492, 496}, {498, 505}, {507, 513}, {515, 517}, {519, 522}, {524, 538}, {540, 555}, {557, 560},
    {562, 571}, {573, 575}, {577, 579}, {581, 583}, {585, 596}, {598, 602}, {604, 610}, {612, 625}, {627, 638},
    {640, 651}, {653, 655}, {657, 661}, {663, 665},
}};

inline constexpr int HELP_RECORDS = 665;

}  // namespace ui
