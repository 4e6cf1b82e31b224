# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# Writes release.js into a site folder: the release's version and every file of the site with its
# SHA-256, which the page's service worker keeps together as one release, and a digest of the
# whole, so that two builds of one version with different files are two releases too.
#   cmake -DSITE=<folder> -DVERSION=<version> -P ReleaseList.cmake
# The service worker itself and release.js are not files of the release: the browser keeps them.
if(NOT SITE OR NOT VERSION)
    message(FATAL_ERROR "usage: cmake -DSITE=<folder> -DVERSION=<version> -P ReleaseList.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SiteFiles.cmake)
varnel_site_files(${SITE} names)
list(REMOVE_ITEM names sw.js release.js)
set(entries "")
set(whole "")
foreach(name IN LISTS names)
    file(SHA256 ${SITE}/${name} sha256)
    string(APPEND entries "        {name: '${name}', sha256: '${sha256}'},\n")
    string(APPEND whole "${name} ${sha256}\n")
endforeach()
string(SHA256 digest "${VERSION}\n${whole}")
string(SUBSTRING ${digest} 0 16 digest)

set(text "// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT
// Written by the build (platform/web/ReleaseList.cmake): the files of this release.
self.varnelRelease = {
    version: '${VERSION}',
    digest: '${digest}',
    files: [
${entries}    ],
};
")
# Written only when it changes, so that a build with nothing new leaves it alone.
file(CONFIGURE OUTPUT ${SITE}/release.js CONTENT "${text}" @ONLY)
