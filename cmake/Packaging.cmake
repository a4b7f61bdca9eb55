# Installing KeshArborix as a desktop program, and its Debian package (cpack in the build folder).
# The executable and the data files it reads at run time (style sheet, help page) are installed
# by src/CMakeLists.txt.

set(KESH_ICON_SIZES 16 24 32 48 64 128 256)
set(KESH_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kesharborix)

# The documents from packaging/: the licence in Debian's copyright format, the changelog and the
# manual pages, the last two compressed as Debian has them (gzip -9n: no name, no time stamp).
find_program(KESH_GZIP gzip REQUIRED)
set(KESH_GZIPPED_FILES)
function(kesh_gzipped source output)
  set(copy ${CMAKE_BINARY_DIR}/packaging/${output})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${source} ${copy}
                     COMMAND ${KESH_GZIP} -9nf ${copy}
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
  set(KESH_GZIPPED_FILES ${KESH_GZIPPED_FILES} ${copy}.gz PARENT_SCOPE)
endfunction()
kesh_gzipped(changelog changelog)
kesh_gzipped(kesharborix.1 man1/kesharborix.1)
kesh_gzipped(kesharborix.ru.1 ru/man1/kesharborix.1)
add_custom_target(kesh_documents ALL DEPENDS ${KESH_GZIPPED_FILES})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
              ${PROJECT_SOURCE_DIR}/data/FONTS.txt
        DESTINATION ${KESH_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/man1/kesharborix.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/ru/man1/kesharborix.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kesharborix)
# A stripped install (the package's) also drops the compiler's notes, as Debian's tools do.
foreach(binary ${CMAKE_INSTALL_BINDIR}/kesharborix ${KESH_MODULE_DIR}/${KESH_WINDOW_MODULE})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${binary}\")
  endif()")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/kesharborix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS KESH_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kesharborix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kesharborix.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kesharborix)
set(CPACK_PACKAGE_VENDOR "Команда KeshArborix")
set(CPACK_PACKAGE_CONTACT "Команда KeshArborix <team@kesharborix.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://kesharborix.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "отчёт о дереве папок в файле")
set(CPACK_PACKAGE_DESCRIPTION
    "KeshArborix записывает в файл отчёт о дереве папок: дерево с ветками,
плоский список с колонками через разделитель или HTML-страницу с таблицей.
Отчёт строится в окне или из командной строки.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop's opener starts browsers, mail programs and the applications of result files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-translations-l10n")  # Qt's own texts in Russian
# The window fonts; without them the desktop's sans font takes their place.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(KESH_TESTS)
  # The install tree holds what the desktop needs, and the desktop entry is valid.
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install-layout-test
                   -DMODULE=${KESH_MODULE_DIR}/${KESH_WINDOW_MODULE}
                   "-DICON_SIZES=${KESH_ICON_SIZES}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
  # The manual pages describe every option and value of the command line, and render cleanly.
  find_program(KESH_MAN man)
  add_test(NAME man_pages
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   "-DPAGES=${PROJECT_SOURCE_DIR}/packaging/kesharborix.1;${PROJECT_SOURCE_DIR}/packaging/kesharborix.ru.1"
                   -DMAN=${KESH_MAN} -P ${PROJECT_SOURCE_DIR}/cmake/CheckManPages.cmake)
  find_program(KESH_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(KESH_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
             COMMAND ${KESH_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/kesharborix.desktop)
  endif()
endif()
