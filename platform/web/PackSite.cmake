# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# Packs a site folder into the release's web zip: every file of the site in the order of their
# names, then LICENSE.txt and README.txt of TEXTS for whoever hosts it, each dated by the commit (packaging/windows/pack-zip).
#   cmake -DSITE=<folder> -DZIP=<zip> -DEPOCH=<seconds> -DPACK=<pack-zip> -DTEXTS=<folder> -P PackSite.cmake
if(NOT SITE OR NOT ZIP OR NOT EPOCH OR NOT PACK OR NOT TEXTS)
    message(FATAL_ERROR "usage: cmake -DSITE=<folder> -DZIP=<zip> -DEPOCH=<seconds> "
                        "-DPACK=<pack-zip> -DTEXTS=<folder> -P PackSite.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SiteFiles.cmake)
varnel_site_files(${SITE} names)
list(TRANSFORM names PREPEND ${SITE}/ OUTPUT_VARIABLE files)
execute_process(COMMAND ${PACK} ${ZIP} ${EPOCH} ${files} ${TEXTS}/LICENSE.txt
                        ${TEXTS}/README.txt COMMAND_ERROR_IS_FATAL ANY)
