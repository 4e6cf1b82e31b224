# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# What the page needs to be installed and to play offline, beside the site's other files: the
# manifest's icons (res/web/, which make icons writes) and release.js, the release's version and
# files for the service worker (page/sw.js), written once every other file of the site is there.
# Then the release's zip of the site (varnel_web_zip, for make release).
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
            -P ${CMAKE_CURRENT_LIST_DIR}/ReleaseList.cmake
    COMMENT "Listing the site's files for its service worker" VERBATIM)
add_dependencies(varnel_site_release varnel varnel_site varnel_site_icons)

# varnel-<version>-web.zip: the site's files in the order of their names, then the licence and a
# README for whoever hosts it, each dated by the commit (packaging/windows/pack-zip).
set(site_names dialog-font.woff2 release.js varnel.js varnel.wasm
    varnel-192.png varnel-512.png)
foreach(page_file ${page_files})
    get_filename_component(name ${page_file} NAME)
    list(APPEND site_names ${name})
endforeach()
list(SORT site_names)
list(TRANSFORM site_names PREPEND ${VARNEL_WEB_SITE}/ OUTPUT_VARIABLE zipped)
set(text_dir ${CMAKE_CURRENT_BINARY_DIR}/zip_texts)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${text_dir}/LICENSE.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/web/README.txt.in ${text_dir}/README.txt @ONLY)
set(zip ${CMAKE_BINARY_DIR}/varnel-${PROJECT_VERSION}-web.zip)
add_custom_command(OUTPUT ${zip}
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/windows/pack-zip ${zip} ${VARNEL_SOURCE_DATE_EPOCH}
            ${zipped} ${text_dir}/LICENSE.txt ${text_dir}/README.txt
    DEPENDS varnel_site_release ${PROJECT_SOURCE_DIR}/packaging/windows/pack-zip
            ${text_dir}/LICENSE.txt ${text_dir}/README.txt
    COMMENT "Packing the site into ${zip}" VERBATIM)
add_custom_target(varnel_web_zip DEPENDS ${zip})
