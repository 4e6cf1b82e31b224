# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# What the page needs to be installed and to play offline, beside the site's other files: the
# manifest's icons (res/web/, which make icons writes) and release.js, the release's version and
# files for the service worker (page/sw.js), written once every other file of the site is there.
set(site_icons)
foreach(size 192 512)
    set(icon ${PROJECT_SOURCE_DIR}/res/web/varnel-${size}.png)
    add_custom_command(OUTPUT ${VARNEL_WEB_SITE}/varnel-${size}.png
        COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${VARNEL_WEB_SITE}/varnel-${size}.png
        DEPENDS ${icon} VERBATIM)
    list(APPEND site_icons ${VARNEL_WEB_SITE}/varnel-${size}.png)
endforeach()
add_custom_target(varnel_site_icons ALL DEPENDS ${site_icons})

# Run on every build, as it is cheap: it rewrites release.js only when a file has changed.
add_custom_target(varnel_site_release ALL
    COMMAND ${CMAKE_COMMAND} -DSITE=${VARNEL_WEB_SITE} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_LIST_DIR}/SiteRelease.cmake
    COMMENT "Listing the site's files for its service worker" VERBATIM)
add_dependencies(varnel_site_release varnel varnel_site varnel_site_icons)
