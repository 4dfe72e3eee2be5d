# SPDX-License-Identifier: GPL-3.0-or-later
# Installation (`cmake --install build`, /usr/local by default) and the Debian package
# (scripts/package: CPack, installed under /usr). The launcher goes on PATH, the program's
# library and the libraries it opens on first use into lib/zelkora, found from the launcher's
# place (its run path), so a moved prefix still works; its helper processes into
# libexec/zelkora.

# Installing builds nothing itself: scripts/package builds what it installs first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ZELKORA_PAM_DIR "/etc/pam.d" CACHE PATH
  "Folder of the PAM service file (PAM reads only /etc/pam.d)")
set(ZELKORA_SCREENSHOTS_URL "" CACHE STRING
  "Web folder where data/screenshots is published (the AppStream file names its pictures there)")
# Who makes the package and the program's web site: options of the build, none by default. A
# package for others names its maintainer; without one it is a local build, named so (and
# scripts/package-check says so). The web site is the package's Homepage, the AppStream file's,
# the About window's "Visit Website" and the update feed's (appcast.xml there); without it the
# button is not shown and the program has no update feed.
set(ZELKORA_PACKAGE_LOCAL_MAINTAINER "Zelkora local build <local-build@zelkora.invalid>")
set(default_maintainer "")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  # As Debian's own tools take the one who builds.
  set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(ZELKORA_PACKAGE_MAINTAINER "${default_maintainer}" CACHE STRING
  "The package's maintainer and the changelog's author: Name <mail> (empty: a local build)")
set(ZELKORA_HOMEPAGE_URL "" CACHE STRING
  "The program's web site (https://...): the package's Homepage, \"Visit Website\", the update feed")
if(ZELKORA_PACKAGE_MAINTAINER AND NOT ZELKORA_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "ZELKORA_PACKAGE_MAINTAINER is \"${ZELKORA_PACKAGE_MAINTAINER}\", not Name <mail>")
endif()
if(ZELKORA_HOMEPAGE_URL AND NOT ZELKORA_HOMEPAGE_URL MATCHES "^https://[^/ ]+\\.[^/ ]+(/[^ ]*)?$")
  message(FATAL_ERROR "ZELKORA_HOMEPAGE_URL is \"${ZELKORA_HOMEPAGE_URL}\", not an https:// address")
endif()
set(ZELKORA_PACKAGE_MAINTAINER_USED "${ZELKORA_PACKAGE_MAINTAINER}")
if(NOT ZELKORA_PACKAGE_MAINTAINER_USED)
  set(ZELKORA_PACKAGE_MAINTAINER_USED "${ZELKORA_PACKAGE_LOCAL_MAINTAINER}")
endif()
target_compile_definitions(zelkora_ui_about PRIVATE ZELKORA_HOMEPAGE_URL="${ZELKORA_HOMEPAGE_URL}")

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
    -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${ZELKORA_PACKAGE_MAINTAINER_USED}"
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
install(TARGETS ${ZELKORA_HELPER_PROGRAMS} RUNTIME DESTINATION libexec/zelkora)
# The targets whose files the package carries, for the check that the copyright file covers every
# file they are built from (scripts/package-licences).
set(shipped_targets zelkora zelkora_program ${ZELKORA_LOADED_LIBRARIES} ${ZELKORA_HELPER_PROGRAMS})
list(JOIN shipped_targets "\n" shipped_targets)
file(WRITE ${CMAKE_BINARY_DIR}/debian/shipped-targets "${shipped_targets}\n")
install(CODE "set(ZELKORA_DESKTOP_ENTRY \"${CMAKE_SOURCE_DIR}/data/applications/com.brellow.Zelkora.desktop\")
  set(ZELKORA_DESKTOP_ENTRY_STAGE \"${CMAKE_BINARY_DIR}/data/entry\")")
install(SCRIPT cmake/InstallDesktopEntry.cmake)
install(FILES ${ZELKORA_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/data/com.brellow.Zelkora.metainfo.xml DESTINATION share/metainfo)
install(FILES data/autostart/com.brellow.Zelkora.desktop DESTINATION share/zelkora/autostart)
install(FILES ${ZELKORA_TRANSLATION_FILES} DESTINATION share/zelkora/translations)
install(FILES ${CMAKE_BINARY_DIR}/data/changelog.gz debian/copyright DESTINATION share/doc/zelkora)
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clipboard manager for X11 and Wayland sessions")
set(CPACK_PACKAGE_DESCRIPTION "Zelkora lives in the system tray, records every copy (text, rich text,
images, files, links, colours, code) in a local history, and puts any item
back onto the clipboard or pastes it into the application in front.
In a Wayland session its windows run on Xwayland: under KDE Plasma and
wlroots compositors (sway) it takes in every copy and pastes into Wayland and
X11 programs alike; under GNOME it follows the clipboard through Xwayland and
pastes into Wayland programs through the desktop portal once allowed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELKORA_PACKAGE_MAINTAINER_USED}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(ZELKORA_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZELKORA_HOMEPAGE_URL}")
endif()
# dpkg-shlibdeps (through CPack) names the packages of every library the installed files link,
# the modules' included. The libraries the program opens itself when first used are handed to it
# on a probe executable that links them by name (never shipped), so a rebuild where their
# versions moved names the new packages. Those with a fallback when missing are recommended:
# text recognition, speech, the sounds and the cloud database say they are off and everything
# else works. (The pictures and lengths of media files come through playback's GStreamer, in the
# multimedia module below.)
# A build without one of the optional libraries names none of its packages.
set(ZELKORA_OPENED_LIBRARIES gio-2.0)
set(ZELKORA_RECOMMENDED_LIBRARIES pq)
foreach(pair TESSERACT:tesseract ESPEAK:espeak-ng SPEECHD:speechd CANBERRA:canberra)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 option)
  list(GET pair 1 library)
  if(ZELKORA_${option})
    list(APPEND ZELKORA_RECOMMENDED_LIBRARIES ${library})
  endif()
endforeach()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
set(ZELKORA_PROBE_FUNCTION_gio-2.0 g_app_info_get_all)
set(ZELKORA_PROBE_FUNCTION_tesseract TessVersion)
set(ZELKORA_PROBE_FUNCTION_espeak-ng espeak_Info)
set(ZELKORA_PROBE_FUNCTION_speechd spd_open2)
set(ZELKORA_PROBE_FUNCTION_canberra ca_context_create)
set(ZELKORA_PROBE_FUNCTION_pq PQlibVersion)
function(zelkora_packages_of libraries out)
  set(${out} "" PARENT_SCOPE)
  if(NOT DPKG_SHLIBDEPS)
    return()
  endif()
  set(probe ${CMAKE_BINARY_DIR}/debian/probe-${out})
  file(WRITE ${probe}/debian/control "Source: zelkora\n\nPackage: zelkora\nArchitecture: any\n")
  # Its folder is a package's root (it holds DEBIAN/) as dpkg-shlibdeps expects of what it reads,
  # here and in the source package's build (debian/rules), which it then reads without a warning.
  file(MAKE_DIRECTORY ${probe}/DEBIAN)
  # It uses a function of each library, so that dpkg-shlibdeps counts every one as used (it warns
  # of a library linked for nothing).
  set(declarations "")
  set(uses "")
  set(links)
  foreach(library IN LISTS libraries)
    list(APPEND links -l${library})
    set(function ${ZELKORA_PROBE_FUNCTION_${library}})
    string(APPEND declarations "void ${function}(void);\n")
    string(APPEND uses "  used = ${function};\n")
  endforeach()
  file(WRITE ${probe}/probe.c "${declarations}int main(void) {\n  void (*volatile used)(void) = 0;\n"
    "${uses}  return used == 0;\n}\n")
  execute_process(COMMAND ${CMAKE_C_COMPILER} probe.c -o probe -Wl,--no-as-needed ${links}
    WORKING_DIRECTORY ${probe} RESULT_VARIABLE failed ERROR_VARIABLE message)
  if(failed)
    message(WARNING "the libraries ${libraries} do not link (${message}): the package does not name them")
    return()
  endif()
  execute_process(COMMAND ${DPKG_SHLIBDEPS} -O -e ${probe}/probe WORKING_DIRECTORY ${probe}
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
  if(NOT TARGET Qt6::${linked})
    continue()
  endif()
  get_target_property(linked_file Qt6::${linked} LOCATION)
  if(DPKG_QUERY AND linked_file)
    get_filename_component(linked_file "${linked_file}" REALPATH)
    execute_process(COMMAND ${DPKG_QUERY} -S "${linked_file}" OUTPUT_VARIABLE owners ERROR_QUIET)
    if(owners MATCHES "^([^:, ]+)")
      list(APPEND linked_packages ${CMAKE_MATCH_1})
      if(linked STREQUAL "Multimedia")
        set(qt_multimedia_package ${CMAKE_MATCH_1})
      endif()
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
# Besides those: text recognition's English data, more picture formats, a colour emoji font
# (folder icons, notes and release notes), and Qt's own translations (the texts of Qt's
# standard dialogs and buttons in the user's language).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tesseract-ocr-eng, qt6-image-formats-plugins, \
fonts-noto-color-emoji, qt6-translations-l10n")
set(fixed_recommends "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
if(recommended_packages)
  string(PREPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommended_packages}, ")
endif()
string(REPLACE ", " ";" ZELKORA_EXTRA_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
# The relations are worked out when the package is made, from the built files: the modules the
# program opens on first use and does without: the PDF pages' (Poppler) and the
# audio tags' (TagLib) are recommended; playback's (Qt Multimedia, GStreamer and its plugins,
# some 250 packages, which also read the lengths of media files and the pictures of videos) is
# suggested, and the program says what to install where a sound or film would play.
set(ZELKORA_REQUIRED_ELF_FILES $<TARGET_FILE:zelkora> $<TARGET_FILE:zelkora_program>
  $<TARGET_FILE:zelkora_keyring> ${ZELKORA_OPENED_PROBE})
set(ZELKORA_RECOMMENDED_ELF_FILES)
set(ZELKORA_SUGGESTED_ELF_FILES)
foreach(module IN LISTS ZELKORA_LOADED_LIBRARIES)
  if(module MATCHES "^zelkora_(pdf|audiotags)$")
    list(APPEND ZELKORA_RECOMMENDED_ELF_FILES $<TARGET_FILE:${module}>)
  elseif(module STREQUAL "zelkora_multimedia")
    list(APPEND ZELKORA_SUGGESTED_ELF_FILES $<TARGET_FILE:${module}>)
  else()
    list(APPEND ZELKORA_REQUIRED_ELF_FILES $<TARGET_FILE:${module}>)
  endif()
endforeach()
# Playback's GStreamer elements, beside the module's libraries (the same read the lengths of media
# files and the pictures of videos: playbin and appsink of the base plugins, the containers of
# the good ones, the common video decoders of libav); the program names these packages where a
# sound or film would play (ZELKORA_PLAYBACK_PACKAGES, with Qt Multimedia's).
set(ZELKORA_PLAYBACK_PLUGIN_PACKAGES gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-libav)
# The mail and open hand-offs (xdg-open, xdg-email: every desktop has them; on a bare system
# their own recommendations bring some 70 packages), translation on this machine, a keyring for
# the cloud database's password and the history's key, and its command line tool (the sync guide
# uses it), the screenshot editor the item menu hands images to, and the crash reports' reader
# of the system's core dumps (coredumpctl), and the desktop's speech service (with the user's
# voice and rate; without it eSpeak NG reads).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils, apertium, gnome-keyring, libsecret-tools, ksnip, \
systemd-coredump, speech-dispatcher")
string(REPLACE ";" ", " playback_plugins "${ZELKORA_PLAYBACK_PLUGIN_PACKAGES}")
set(fixed_suggests "${playback_plugins}, ${CPACK_DEBIAN_PACKAGE_SUGGESTS}")
string(PREPEND CPACK_DEBIAN_PACKAGE_SUGGESTS "${playback_plugins}, ")
string(REPLACE ", " ";" ZELKORA_EXTRA_SUGGESTS "${CPACK_DEBIAN_PACKAGE_SUGGESTS}")
if(NOT qt_multimedia_package)
  # Debian 12's name, where no package manager tells.
  set(qt_multimedia_package libqt6multimedia6)
endif()
set(ZELKORA_PLAYBACK_PACKAGES ${qt_multimedia_package} ${ZELKORA_PLAYBACK_PLUGIN_PACKAGES})
list(JOIN ZELKORA_PLAYBACK_PACKAGES " " playback_packages)
target_compile_definitions(zelkora_platform_linux PRIVATE
  ZELKORA_PLAYBACK_PACKAGES="${playback_packages}")
# The same relations for the source package's build (debian/rules): which of the installed
# modules and probes count for which field in dh_shlibdeps, and the packages named besides.
set(relations "")
foreach(kind RECOMMENDED SUGGESTED)
  set(names)
  foreach(module IN LISTS ZELKORA_LOADED_LIBRARIES)
    if((kind STREQUAL "RECOMMENDED" AND module MATCHES "^zelkora_(pdf|audiotags)$") OR
       (kind STREQUAL "SUGGESTED" AND module STREQUAL "zelkora_multimedia"))
      list(APPEND names lib${module}.so)
    endif()
  endforeach()
  list(JOIN names " " names)
  string(APPEND relations "ZELKORA_${kind}_MODULES = ${names}\n")
endforeach()
string(APPEND relations "ZELKORA_OPENED_PROBE = ${ZELKORA_OPENED_PROBE}\n")
set(probe "")
if(recommended_packages AND EXISTS ${CMAKE_BINARY_DIR}/debian/probe-recommended_packages/probe)
  set(probe ${CMAKE_BINARY_DIR}/debian/probe-recommended_packages/probe)
endif()
string(APPEND relations "ZELKORA_RECOMMENDED_PROBE = ${probe}\n")
file(WRITE ${CMAKE_BINARY_DIR}/debian/relations.mk "${relations}")
list(JOIN ZELKORA_EXTRA_DEPENDS ", " extra_depends)
file(WRITE ${CMAKE_BINARY_DIR}/debian/zelkora.substvars
  "zelkora:Depends=${extra_depends}\nzelkora:Recommends=${fixed_recommends}\n"
  "zelkora:Suggests=${fixed_suggests}\n")
configure_file(${CMAKE_SOURCE_DIR}/cmake/PackageDependencies.cmake.in
  ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake
  INPUT ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake.configured)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/debian/PackageDependencies.cmake)
include(CPack)
