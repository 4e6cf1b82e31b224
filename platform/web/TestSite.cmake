# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# Copies into the web tests' site every file of the shipped site but the program's module, whose
# place the tests' own takes (built there with assertions), and the list of files, which is
# written again for the tests' site (ReleaseList.cmake).
#   cmake -DSITE=<shipped site> -DTESTS=<tests' site> -P TestSite.cmake
if(NOT SITE OR NOT TESTS)
    message(FATAL_ERROR "usage: cmake -DSITE=<shipped site> -DTESTS=<tests' site> -P TestSite.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SiteFiles.cmake)
varnel_site_files(${SITE} names)
list(REMOVE_ITEM names varnel.js varnel.wasm release.js)
foreach(name IN LISTS names)
    file(COPY_FILE ${SITE}/${name} ${TESTS}/${name} ONLY_IF_DIFFERENT)
endforeach()
