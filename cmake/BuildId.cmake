# SPDX-License-Identifier: GPL-3.0-or-later
# Run at every build (cmake -DSOURCE_DIR=... -DOUTPUT=... -P BuildId.cmake): writes the short
# commit of the source tree into OUTPUT as ZELKORA_BUILD_ID, and leaves the file untouched when
# the id has not changed, so that only a new commit recompiles the one file that includes it.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
  OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR NOT id MATCHES "^[0-9a-f]+$")
  set(id "")
endif()
set(text "// Generated at build time; do not edit.\n#define ZELKORA_BUILD_ID \"${id}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
