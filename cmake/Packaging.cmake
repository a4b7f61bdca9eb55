# Installing KeshArborix as a desktop program, and its Debian package (cpack in the build folder).
# The executable and the data files it reads at run time (style sheet, help page) are installed
# by src/CMakeLists.txt.

set(KESH_ICON_SIZES 16 24 32 48 64 128 256)

install(FILES ${PROJECT_SOURCE_DIR}/data/FONTS.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/kesharborix)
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
                   "-DICON_SIZES=${KESH_ICON_SIZES}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
  find_program(KESH_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(KESH_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
             COMMAND ${KESH_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/kesharborix.desktop)
  endif()
endif()
