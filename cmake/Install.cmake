# SPDX-License-Identifier: GPL-3.0-or-later
# Installation (`cmake --install build`, /usr/local by default) and the Debian package
# (scripts/package: CPack, installed under /usr). The launcher goes on PATH, the program's
# library and the libraries it opens on first use into lib/zelkora, found from the launcher's
# place (its run path), so a moved prefix still works.

# Installing builds nothing itself: scripts/package builds what it installs first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ZELKORA_PAM_DIR "/etc/pam.d" CACHE PATH
  "Folder of the PAM service file (PAM reads only /etc/pam.d)")
set(ZELKORA_SCREENSHOTS_URL "" CACHE STRING
  "Web folder where data/screenshots is published (the AppStream file names its pictures there)")
set(ZELKORA_HOMEPAGE_URL "" CACHE STRING "The program's web page, for the AppStream file")
if(NOT ZELKORA_PACKAGE_MAINTAINER)
  # By default whoever builds it: as Debian's tools know them (DEBFULLNAME, DEBEMAIL), else as
  # git does.
  execute_process(COMMAND git config user.name WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND git config user.email WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  elseif(git_name AND git_email)
    set(maintainer "${git_name} <${git_email}>")
  else()
    set(maintainer "Zelkora maintainers <root@localhost>")
  endif()
  set(ZELKORA_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING
    "The package's maintainer and the changelog's author: Name <mail>")
endif()

# The icon at the theme's fixed sizes, drawn from the program's own SVG.
set(ZELKORA_ICON_SVG ${CMAKE_SOURCE_DIR}/src/Ui/Kit/AppIcon/zelkora.svg)
set(ZELKORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
add_executable(zelkora_render_icon tools/render-icon/render-icon.cpp)
target_link_libraries(zelkora_render_icon PRIVATE Qt6::Gui)
set(icon_outputs)
foreach(size IN LISTS ZELKORA_ICON_SIZES)
  list(APPEND icon_outputs ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/zelkora.png)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND zelkora_render_icon ${ZELKORA_ICON_SVG} ${CMAKE_BINARY_DIR}/icons ${ZELKORA_ICON_SIZES}
  DEPENDS zelkora_render_icon ${ZELKORA_ICON_SVG}
  COMMENT "Drawing the icon at its fixed sizes" VERBATIM)

# The AppStream file, the changelog, the manual page and the bash completion, from the
# program's list of versions and its action names.
set(release_outputs ${CMAKE_BINARY_DIR}/data/com.brellow.Zelkora.metainfo.xml
  ${CMAKE_BINARY_DIR}/data/changelog ${CMAKE_BINARY_DIR}/data/zelkora.1
  ${CMAKE_BINARY_DIR}/data/zelkora.bash)
add_custom_command(OUTPUT ${release_outputs}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT_DIR=${CMAKE_BINARY_DIR}/data
    -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${ZELKORA_PACKAGE_MAINTAINER}"
    "-DSCREENSHOTS_URL=${ZELKORA_SCREENSHOTS_URL}" "-DHOMEPAGE_URL=${ZELKORA_HOMEPAGE_URL}"
    -P ${CMAKE_SOURCE_DIR}/cmake/ReleaseFiles.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/ReleaseFiles.cmake ${CMAKE_SOURCE_DIR}/data/releases
    ${CMAKE_SOURCE_DIR}/data/metainfo/com.brellow.Zelkora.metainfo.xml.in
    ${CMAKE_SOURCE_DIR}/data/man/zelkora.1 ${CMAKE_SOURCE_DIR}/data/bash-completion/zelkora
    ${CMAKE_SOURCE_DIR}/src/Launcher/ActionNames.h
  COMMENT "Writing the AppStream file, the changelog, the manual page and the completion" VERBATIM)
foreach(compressed changelog zelkora.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/${compressed}.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/data/${compressed}
    DEPENDS ${CMAKE_BINARY_DIR}/data/${compressed} VERBATIM)
endforeach()
add_custom_target(zelkora_install_data ALL
  DEPENDS ${icon_outputs} ${release_outputs} ${CMAKE_BINARY_DIR}/data/changelog.gz
    ${CMAKE_BINARY_DIR}/data/zelkora.1.gz)

set_target_properties(zelkora PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/zelkora")
install(TARGETS zelkora RUNTIME DESTINATION bin)
install(TARGETS zelkora_program ${ZELKORA_LOADED_LIBRARIES} LIBRARY DESTINATION lib/zelkora)
install(TARGETS zelkora_recognize_text zelkora_keyring RUNTIME DESTINATION lib/zelkora)
install(CODE "set(ZELKORA_DESKTOP_ENTRY \"${CMAKE_SOURCE_DIR}/data/applications/com.brellow.Zelkora.desktop\")
  set(ZELKORA_DESKTOP_ENTRY_STAGE \"${CMAKE_BINARY_DIR}/data/entry\")")
install(SCRIPT cmake/InstallDesktopEntry.cmake)
install(FILES ${ZELKORA_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/data/com.brellow.Zelkora.metainfo.xml DESTINATION share/metainfo)
install(FILES data/autostart/com.brellow.Zelkora.desktop DESTINATION share/zelkora/autostart)
install(FILES ${CMAKE_BINARY_DIR}/data/changelog.gz data/debian/copyright DESTINATION share/doc/zelkora)
install(FILES ${CMAKE_BINARY_DIR}/data/zelkora.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/data/zelkora.bash DESTINATION share/bash-completion/completions
  RENAME zelkora)
install(FILES data/pam.d/zelkora DESTINATION ${ZELKORA_PAM_DIR})

# The Debian package. dpkg-shlibdeps finds the libraries the program links (when the package is
# made, cmake/PackageDependencies.cmake.in); those it opens itself when first used are handed to
# it on a probe, and Qt's plugins looked up by their files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brellow")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clipboard manager for the X11 desktop")
set(CPACK_PACKAGE_DESCRIPTION "Zelkora lives in the system tray, records every copy (text,
rich text, images, files, links, colours, code) in a local history, and puts
any item back onto the clipboard or pastes it into the application in front.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELKORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(ZELKORA_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZELKORA_HOMEPAGE_URL}")
endif()
# dpkg-shlibdeps (through CPack) names the packages of every library the installed files link,
# the modules' included. The libraries the program opens itself when first used are handed to it
# on a probe executable that links them by name (never shipped), so a rebuild where their
# versions moved names the new packages. Those with a fallback when missing are recommended:
# text recognition, speech and the cloud database say they are off and everything else works.
set(ZELKORA_OPENED_LIBRARIES canberra gio-2.0)
set(ZELKORA_RECOMMENDED_LIBRARIES tesseract espeak-ng pq avformat avcodec swscale avutil)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
function(zelkora_packages_of libraries out)
  set(${out} "" PARENT_SCOPE)
  if(NOT DPKG_SHLIBDEPS)
    return()
  endif()
  set(probe ${CMAKE_BINARY_DIR}/debian/probe-${out})
  file(WRITE ${probe}/debian/control "Source: zelkora\n\nPackage: zelkora\nArchitecture: any\n")
  file(WRITE ${probe}/probe.c "int main(void) { return 0; }\n")
  set(links)
  foreach(library IN LISTS libraries)
    list(APPEND links -l${library})
  endforeach()
  execute_process(COMMAND ${CMAKE_C_COMPILER} probe.c -o probe -Wl,--no-as-needed ${links}
    WORKING_DIRECTORY ${probe} RESULT_VARIABLE failed ERROR_VARIABLE message)
  if(failed)
    message(WARNING "the libraries ${libraries} do not link (${message}): the package does not name them")
    return()
  endif()
  execute_process(COMMAND ${DPKG_SHLIBDEPS} -O -e probe WORKING_DIRECTORY ${probe}
    OUTPUT_VARIABLE shlibs RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT shlibs MATCHES "shlibs:Depends=([^\n]*)")
    message(WARNING "dpkg-shlibdeps found no packages for ${libraries}")
    return()
  endif()
  # The C library comes with the program's own dependencies.
  string(REPLACE ", " ";" packages "${CMAKE_MATCH_1}")
  list(FILTER packages EXCLUDE REGEX "^libc6( |$)")
  list(JOIN packages ", " packages)
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()
zelkora_packages_of("${ZELKORA_OPENED_LIBRARIES}" opened_packages)
zelkora_packages_of("${ZELKORA_RECOMMENDED_LIBRARIES}" recommended_packages)

# Qt's plugins that the program needs: the X11 platform and the SVG icons, by the package that
# holds them here, unless that package is one of the Qt
# libraries the program links, which dpkg-shlibdeps names already.
find_program(DPKG_QUERY dpkg-query)
set(linked_packages)
foreach(linked Core Gui Widgets DBus Network Concurrent Multimedia)
  get_target_property(linked_file Qt6::${linked} LOCATION)
  if(DPKG_QUERY AND linked_file)
    get_filename_component(linked_file "${linked_file}" REALPATH)
    execute_process(COMMAND ${DPKG_QUERY} -S "${linked_file}" OUTPUT_VARIABLE owners ERROR_QUIET)
    if(owners MATCHES "^([^:, ]+)")
      list(APPEND linked_packages ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
set(plugin_packages)
get_target_property(qt_core_library Qt6::Core LOCATION)
get_filename_component(qt_library_dir "${qt_core_library}" DIRECTORY)
foreach(plugin platforms/libqxcb.so imageformats/libqsvg.so iconengines/libqsvgicon.so)
  file(GLOB plugin_file "${qt_library_dir}/qt6/plugins/${plugin}")
  if(DPKG_QUERY AND plugin_file)
    execute_process(COMMAND ${DPKG_QUERY} -S "${plugin_file}" OUTPUT_VARIABLE owners ERROR_QUIET)
    if(owners MATCHES "^([^:, ]+)")
      if(NOT CMAKE_MATCH_1 IN_LIST linked_packages)
        list(APPEND plugin_packages ${CMAKE_MATCH_1})
      endif()
      continue()
    endif()
  endif()
  message(WARNING "no installed package holds Qt's ${plugin}: the Debian package will not name it")
endforeach()
list(REMOVE_DUPLICATES plugin_packages)
# The opened libraries' packages are worked out again with the installed files, from the probe
# that links them, so that a package both name (GLib's, for GIO) is named once, at the higher
# version.
set(ZELKORA_OPENED_PROBE "")
if(opened_packages AND EXISTS ${CMAKE_BINARY_DIR}/debian/probe-opened_packages/probe)
  set(ZELKORA_OPENED_PROBE ${CMAKE_BINARY_DIR}/debian/probe-opened_packages/probe)
endif()
set(ZELKORA_EXTRA_DEPENDS ${plugin_packages})
# The PAM service is the administrator's to change: dpkg keeps their changes on an upgrade and
# the file on a removal, and takes it away with a purge.
if(ZELKORA_PAM_DIR MATCHES "^/etc/")
  file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "${ZELKORA_PAM_DIR}/zelkora\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles)
  # With the modes dpkg expects of control files (0644), whatever the umask of the build.
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()
# Besides those: text recognition's English data, playback's GStreamer elements, the mail and
# open hand-offs, more picture formats, and a colour emoji font (folder icons, notes and release
# notes).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tesseract-ocr-eng, gstreamer1.0-plugins-base, \
gstreamer1.0-plugins-good, gstreamer1.0-libav, xdg-utils, qt6-image-formats-plugins, \
fonts-noto-color-emoji")
if(recommended_packages)
  string(PREPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommended_packages}, ")
endif()
string(REPLACE ", " ";" ZELKORA_EXTRA_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
# The relations are worked out when the package is made, from the built files (above).
set(ZELKORA_REQUIRED_ELF_FILES $<TARGET_FILE:zelkora> $<TARGET_FILE:zelkora_program>
  $<TARGET_FILE:zelkora_keyring> ${ZELKORA_OPENED_PROBE})
foreach(module IN LISTS ZELKORA_LOADED_LIBRARIES)
  if(NOT module STREQUAL "zelkora_multimedia")
    list(APPEND ZELKORA_REQUIRED_ELF_FILES $<TARGET_FILE:${module}>)
  endif()
endforeach()
set(ZELKORA_RECOMMENDED_ELF_FILES $<TARGET_FILE:zelkora_multimedia>)
configure_file(${CMAKE_SOURCE_DIR}/cmake/PackageDependencies.cmake.in
  ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake
  INPUT ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake.configured)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake)
# Translation on this machine, a keyring for the cloud database's password and the history's
# key, and its command line tool (the README uses it).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "apertium, gnome-keyring, libsecret-tools")
include(CPack)
