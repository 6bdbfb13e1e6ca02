// The dialog pieces both file tools share: names, questions, the space check
// and the messages, all at row 18 of the Miscellaneous menu's box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/file_result.h"
#include "platform/dos.h"
#include "ui/popup_box.h"

namespace utils {

inline constexpr int DIALOG_ROW = 18;
inline constexpr int DIALOG_COLUMN = ui::POPUP_TEXT_COLUMN;
inline constexpr int NAME_END_COLUMN = 65;  // exclusive: the fields end at column 64

void write_prompt(std::string_view text, int length);

// Writes the prompt and reads a name from start_column. False when the first
// character is Esc or a blank: nothing is to be written. Otherwise name is the
// typed name up to its first blank or "." with ".dat" behind it.
bool ask_file_name(std::string_view prompt, int prompt_length, int start_column, std::string& name);

enum class Question { FILE_NOT_FOUND, INCORRECT_FORMAT, OUTPUT_EXISTS };
// Y or y is yes; N, n or Esc is no; other keys are asked to answer.
bool ask_question(Question question);

// Free space of the output's drive against required_bytes, the length of the
// whole new file (the file it replaces stays until the new one is whole); false
// after "Insufficient space on disk !" and a key.
// A name the DOS refuses, or one on a drive no directory is mapped to, gets
// "open output file error" and a key instead: it has no disk to be short of.
bool enough_space_for(pc::Dos& dos, std::string_view output_name, int64_t required_bytes);

// A message in the box until any key.
void show_message(std::string_view text);
// The engine's outcome as the user is told it: nothing when all went well, and
// short_input_note when the input ended before its lines did.
void report_engine_result(const formats::FileResult& result,
                          std::string_view short_input_note = "Input file too short - missing lines set to 0");

}  // namespace utils
