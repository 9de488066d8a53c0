# Why each skipped test of a ctest run was skipped, which ctest does not say. A skipped test
# leaves its reason in a file named after it in DIR (tests/support/skip_notes.cpp for
# GoogleTest, tests/e2e/lib/skip_note.sh for the scripts); before the run (-DMODE=clear) the
# folder is emptied, after it (-DMODE=print) the reasons are printed. Never fails the run.
if(MODE STREQUAL "clear")
  file(REMOVE_RECURSE "${DIR}")
  return()
endif()
file(GLOB notes LIST_DIRECTORIES false "${DIR}/*")
if(NOT notes)
  return()
endif()
list(SORT notes)
set(text "Why tests were skipped:")
foreach(note IN LISTS notes)
  get_filename_component(name "${note}" NAME)
  file(STRINGS "${note}" why LIMIT_COUNT 1)
  string(APPEND text "\n  ${name}: ${why}")
endforeach()
message("${text}")
