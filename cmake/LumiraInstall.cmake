# Where an installation puts what the build lays out in one folder (app/ of
# the build tree), and the Debian package made of it (scripts/package):
#   bin/                the programs, which find each other beside themselves
#   lib/lumira/         the libraries and modules loaded by name
#   share/lumira/       the data; platform/base/ProgramFile.h finds both
#                       folders from the executable's, so any prefix works
#   share/applications, share/icons/hicolor, share/mime/packages
#                       the desktop's entries, icons and the ".gvp" type
#   share/man/man1, share/doc/lumira
# Nothing is installed by the package's scripts: dpkg's triggers refresh the
# desktop, icon and MIME databases.

set(LUMIRA_PROGRAMS lumira glimview glimsaver packshow korp)
set(LUMIRA_MODULES lentix detect hmm_mirvo seamjoin IRvP_WmDevice RVWIA RVMpeg2)
foreach(target IN LISTS LUMIRA_PROGRAMS LUMIRA_MODULES)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "The installation names ${target}, which the build no longer makes")
  endif()
endforeach()
set_target_properties(${LUMIRA_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/lumira")
set_target_properties(${LUMIRA_MODULES} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${LUMIRA_PROGRAMS} RUNTIME DESTINATION bin)
install(TARGETS ${LUMIRA_MODULES} LIBRARY DESTINATION lib/lumira)

set(built ${CMAKE_BINARY_DIR}/app)
install(FILES
    ${built}/Install.cfg ${built}/crm.ini ${built}/strings.txt
    ${built}/haar.txt ${built}/haardata.afp ${built}/haar-licence.txt
    ${built}/sys.afp ${built}/Lookup_table_50_interpolated.afp
  DESTINATION share/lumira)
install(DIRECTORY
    ${built}/Skins ${built}/RVGUI ${built}/Bitmaps ${built}/bitmaps ${built}/menus ${built}/dialogs ${built}/cursors
    ${built}/icons ${built}/Palette ${built}/VazazOR ${built}/Visuals ${built}/Help
  DESTINATION share/lumira
  # "menus" is also the build folder of the application's menu sources.
  PATTERN CMakeFiles EXCLUDE PATTERN cmake_install.cmake EXCLUDE PATTERN "*.a" EXCLUDE)

# The main program's entry names its own icon, installed under its own name.
set(desktop ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${desktop})
install(FILES ${PROJECT_SOURCE_DIR}/app/program/lumira.desktop ${PROJECT_SOURCE_DIR}/programs/glimview/glimview.desktop
  DESTINATION share/applications)
install(FILES ${built}/icons/110.png DESTINATION share/icons/hicolor/48x48/apps RENAME lumira.png)
install(FILES ${built}/icons/glimview.png ${built}/icons/packshow.png DESTINATION share/icons/hicolor/48x48/apps)
install(FILES ${PROJECT_SOURCE_DIR}/programs/glimview/glimview-mime.xml
  DESTINATION share/mime/packages RENAME lumira.xml)

# The manual page is the program's own --help, made at build time when
# help2man is installed (scripts/install-deps --package); Debian keeps
# manuals and changelogs compressed, without time stamps.
find_program(LUMIRA_HELP2MAN help2man)
find_program(LUMIRA_GZIP gzip)
set(manual ${desktop}/lumira.1)
if(LUMIRA_HELP2MAN AND LUMIRA_GZIP)
  add_custom_command(OUTPUT ${manual}.gz
    # --help starts the program far enough to read its settings: a home of
    # its own keeps the builder's untouched.
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop}/home
    COMMAND ${CMAKE_COMMAND} -E env HOME=${desktop}/home XDG_CONFIG_HOME=${desktop}/home/.config
            XDG_DATA_HOME=${desktop}/home/.local/share --unset=DISPLAY --unset=WAYLAND_DISPLAY
            ${LUMIRA_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
            "--name=photo manager: import, browse and optimise photos" --output=${manual} $<TARGET_FILE:lumira>
    COMMAND ${LUMIRA_GZIP} -9nf ${manual}
    DEPENDS lumira
    COMMENT "Writing the manual page from lumira --help")
  add_custom_target(lumira-manual DEPENDS ${manual}.gz)
endif()
install(FILES ${manual}.gz DESTINATION share/man/man1 OPTIONAL)

# The copyright file carries the licences of the data made from Debian's
# packages beside the project's own statement.
set(copyright ${desktop}/copyright)
add_custom_command(OUTPUT ${copyright}
  COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_SOURCE_DIR}/cmake/packaging/copyright ${built}/haar-licence.txt
          ${PROJECT_SOURCE_DIR}/cmake/packaging/network-heading ${PROJECT_SOURCE_DIR}/libs/hmm_mirvo/data/README.md
          > ${copyright}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/packaging/copyright ${PROJECT_SOURCE_DIR}/cmake/packaging/network-heading
          ${PROJECT_SOURCE_DIR}/libs/hmm_mirvo/data/README.md face_data
  COMMENT "Writing the copyright file")
set(changelog ${desktop}/changelog.gz)
configure_file(${PROJECT_SOURCE_DIR}/cmake/packaging/changelog.in ${desktop}/changelog @ONLY)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${LUMIRA_GZIP} -9nc ${desktop}/changelog > ${changelog}
  DEPENDS ${desktop}/changelog)
add_custom_target(lumira-doc ALL DEPENDS ${copyright} ${changelog})
install(FILES ${copyright} ${changelog} DESTINATION share/doc/lumira)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumira)
set(CPACK_PACKAGE_VENDOR "Lumira")
set(LUMIRA_PACKAGE_MAINTAINER "Lumira developers <lumira@example.org>" CACHE STRING
    "The package's maintainer, as the package and its changelog name them")
set(CPACK_PACKAGE_CONTACT "${LUMIRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo manager: import, browse and optimise photos")
set(CPACK_PACKAGE_DESCRIPTION "Lumira imports photos and videos from cameras and cards, keeps them in a
catalogue, shows them as thumbnails, finds faces, optimises and prints
pictures and makes slideshows that run as programs or screensavers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only what is linked; the database client and engine,
# the HTTP library and the fonts are loaded by name, and so are FFmpeg's
# libraries (films and sound) and Samba's client (network places). Their
# packages are named after their releases, so dpkg is asked which package
# holds each library the build found (on a system without dpkg there is no
# Debian package to make).
function(lumira_packages_of_libraries out)
  set(packages)
  find_program(LUMIRA_DPKG_QUERY dpkg-query)
  if(NOT LUMIRA_DPKG_QUERY)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  foreach(library IN LISTS ARGN)
    execute_process(COMMAND ${LUMIRA_DPKG_QUERY} -S "*/${library}" OUTPUT_VARIABLE owners RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX MATCH "^[^:,\n]+" package "${owners}")
    if(failed OR NOT package)
      message(FATAL_ERROR "No installed package holds ${library}, which the program opens by name")
    endif()
    list(APPEND packages ${package})
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(${out} ${packages} PARENT_SCOPE)
endfunction()
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUMIRA_NAMED_FFMPEG REQUIRED libavformat libavcodec libavutil libswscale libswresample)
set(named_libraries libsmbclient.so.0)
foreach(library avformat avcodec avutil swscale swresample)
  # The program opens each by the major version it was built against.
  string(REGEX MATCH "^[0-9]+" major "${LUMIRA_NAMED_FFMPEG_lib${library}_VERSION}")
  list(APPEND named_libraries lib${library}.so.${major})
endforeach()
lumira_packages_of_libraries(named_packages ${named_libraries})
list(PREPEND named_packages libfbclient2 firebird3.0-server-core libcurl4 fonts-liberation fonts-dejavu-core)
list(JOIN named_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
