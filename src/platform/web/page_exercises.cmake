# The lab exercises for the page: each key script copied beside the page, and
# exercises.js, which lists them with their text, so that a page opened from
# file:// (which may not fetch files beside it) has them too.
#
#   cmake -DEXAMPLES=dir -DOUTPUT=dir -P page_exercises.cmake
file(GLOB scripts ${EXAMPLES}/*.keys)
list(SORT scripts)
file(MAKE_DIRECTORY ${OUTPUT}/exercises)
set(list "[]")
set(index 0)
foreach(script ${scripts})
  get_filename_component(name ${script} NAME)
  file(READ ${script} text)
  file(COPY ${script} DESTINATION ${OUTPUT}/exercises)
  string(JSON list SET "${list}" ${index} "{}")
  string(JSON list SET "${list}" ${index} file "\"exercises/${name}\"")
  # The text as a JSON string.
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(JSON list SET "${list}" ${index} script "\"${text}\"")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}/exercises.js
     "// The class's exercises, made by the build from examples/. A teacher adds one by\n"
     "// putting its .keys file into exercises/ and an entry {\"file\": \"exercises/NAME.keys\"}\n"
     "// into this list (the page fetches its text; from file:// use \"Open an exercise\" instead).\n"
     "window.sparnExercises = ${list};\n")
