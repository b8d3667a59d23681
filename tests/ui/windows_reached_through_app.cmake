# Fails when a screen area includes a header of another area's windows: a screen opens
# another only through the hooks that src/app sets, so that each area's windows library
# links no other area's windows. An area is a folder of src/screens with its subfolders, or
# src/output as a whole (the output screen and the dialogs it opens).
#   cmake -DSOURCE_DIR=<src> -P windows_reached_through_app.cmake
function(area_of path out)
  if(path MATCHES "^screens/([^/]+)/")
    set(${out} "screens/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^output/")
    set(${out} "output" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources "${SOURCE_DIR}/screens/*.h" "${SOURCE_DIR}/screens/*.cpp"
  "${SOURCE_DIR}/output/*.h" "${SOURCE_DIR}/output/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no screen sources found in ${SOURCE_DIR}")
endif()

set(faults "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
  area_of("${relative}" own)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "/windows/")
      continue()
    endif()
    area_of("${header}" theirs)
    if(theirs AND NOT theirs STREQUAL own)
      string(APPEND faults "  ${relative}: ${header}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "screen areas reaching another area's windows:\n${faults}")
endif()
message(STATUS "every screen area reaches the others through the program's hooks")
