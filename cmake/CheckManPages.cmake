# Checks the manual pages against the program: each page names every option of the command line
# and every value name that --set takes, both as the sources spell them, and man renders each page
# without a warning (when MAN is given).
# Run as a test: cmake -DSOURCE_DIR=... -DPAGES="a.1;b.1" [-DMAN=/usr/bin/man] -P CheckManPages.cmake
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp)
set(options)
set(values)
foreach(source IN LISTS sources)
  file(READ ${source} text)
  # Options compared one by one, and the short options of their table.
  string(REGEX MATCHALL "arg == \"-[-a-zA-Z0-9]+\"|\\.option = \"-[-a-zA-Z0-9]+\"" found
               "${text}")
  foreach(match IN LISTS found)
    string(REGEX REPLACE ".* \"(.*)\"" "\\1" option "${match}")
    list(APPEND options ${option})
  endforeach()
  string(REGEX MATCHALL "\\.name = \"[A-Za-z]+\"" found "${text}")
  foreach(match IN LISTS found)
    string(REGEX REPLACE "\\.name = \"(.*)\"" "\\1" value "${match}")
    list(APPEND values ${value})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES options)
if(NOT options OR NOT values)
  message(FATAL_ERROR "found no options or no value names in ${SOURCE_DIR}/src")
endif()

foreach(page IN LISTS PAGES)
  file(READ ${page} roff)
  # The text as the reader sees it, near enough: hyphens without their escapes, no font changes.
  string(REPLACE "\\-" "-" text "${roff}")
  string(REGEX REPLACE "\\\\f[BIRP]" "" text "${text}")
  foreach(option IN LISTS options)
    if(NOT text MATCHES "(^|[^-a-zA-Z0-9])${option}([^-a-zA-Z0-9]|$)")
      message(SEND_ERROR "${page}: the option ${option} is not described")
    endif()
  endforeach()
  foreach(value IN LISTS values)
    if(NOT text MATCHES "(^|[^A-Za-z])${value}=")
      message(SEND_ERROR "${page}: the value ${value}= is not described")
    endif()
  endforeach()

  if(MAN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFSEQ=
                            ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${page}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR warnings)
      message(SEND_ERROR "${page}: man reports ${result}: ${warnings}")
    endif()
  endif()
endforeach()
