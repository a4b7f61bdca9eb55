# Installs the build folder BUILD_DIR under PREFIX and checks that every file a desktop program
# needs is in its place (MODULE: the window module's path below PREFIX). Run as a test:
# cmake -DBUILD_DIR=... -DPREFIX=... -DMODULE=... -DICON_SIZES=... -P
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/kesharborix ${MODULE}
             share/kesharborix/KeshArborix.css share/kesharborix/kesharborix.html
             share/doc/kesharborix/FONTS.txt share/doc/kesharborix/copyright
             share/doc/kesharborix/changelog.gz share/man/man1/kesharborix.1.gz
             share/man/ru/man1/kesharborix.1.gz share/applications/kesharborix.desktop)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kesharborix.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()

# The installed program loads its window module from there: a platform Qt does not have ends the
# window's start-up as soon as the module and Qt are loaded.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=no-such-platform
                        XDG_CONFIG_HOME=${PREFIX}/config ${PREFIX}/bin/kesharborix
                OUTPUT_QUIET ERROR_VARIABLE loads)
if(NOT loads MATCHES "file=${PREFIX}/${MODULE}")
  message(SEND_ERROR "the installed program does not load its window module:\n${loads}")
endif()

file(READ ${PREFIX}/share/applications/kesharborix.desktop entry)
if(entry MATCHES "MimeType" OR entry MATCHES "inode/directory")
  message(SEND_ERROR "the desktop entry must not claim folders")
endif()
file(REMOVE_RECURSE ${PREFIX})
