# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# Makes the web tests' site the shipped site's files but the program's module, whose place the
# tests' own takes (built there with assertions), and the list of files, which is written again
# for the tests' site (ReleaseList.cmake).
#   cmake -DSITE=<shipped site> -DTESTS=<tests' site> -P TestSite.cmake
if(NOT SITE OR NOT TESTS)
    message(FATAL_ERROR "usage: cmake -DSITE=<shipped site> -DTESTS=<tests' site> -P TestSite.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SiteFiles.cmake)
set(own varnel.js varnel.wasm release.js)
varnel_site_files(${SITE} names)
list(REMOVE_ITEM names ${own})
foreach(name IN LISTS names)
    file(COPY_FILE ${SITE}/${name} ${TESTS}/${name} ONLY_IF_DIFFERENT)
endforeach()
# A file that the shipped site no longer has goes from the tests' site too.
varnel_site_files(${TESTS} kept)
list(REMOVE_ITEM kept ${own} ${names})
foreach(name IN LISTS kept)
    file(REMOVE ${TESTS}/${name})
endforeach()
