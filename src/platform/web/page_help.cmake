# The help text of the page: the workbench's own help, with the lines that name
# the window's keys saying the page's ways instead. Every line replaced must be
# found, so a change to the help cannot slip past the page unnoticed.
#
#   cmake -DSOURCE=sparn13.txt -DOUTPUT=page.txt -P page_help.cmake
file(READ ${SOURCE} help)

set(window_keys
    "Every screen answers H with its help; Esc leaves a help page. Window\nkeys: F11 full screen, F12 screenshot; Ctrl+F11 stands for Caps Lock and\nCtrl+F12 for Scroll Lock, for keyboards without those keys.\n")
set(page_keys
    "Every screen answers H with its help; Esc leaves a help page. In the\npage: F12 screenshot, Shift+F12 record; Ctrl+F11 stands for Caps Lock\nand Ctrl+F12 for Scroll Lock; the buttons beside the screen do the same.\n")

foreach(pair "window_keys|page_keys" "in the window|in the page" "In the window|In the page"
             "window stands for Caps Lock)|page stands for Caps Lock)")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(DEFINED ${from})
    set(from "${${from}}")
    set(to "${${to}}")
  endif()
  string(FIND "${help}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "page_help: the help no longer holds \"${from}\"; say the page's keys anew")
  endif()
  string(REPLACE "${from}" "${to}" help "${help}")
endforeach()
file(WRITE ${OUTPUT} "${help}")
