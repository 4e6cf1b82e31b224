# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# The files of a site folder, by name in their order, whatever the build put there: one rule for
# release.js (ReleaseList.cmake) and the release's zip (PackSite.cmake).
#   varnel_site_files(<folder> <variable>)
function(varnel_site_files site variable)
    file(GLOB names LIST_DIRECTORIES false RELATIVE ${site} ${site}/*)
    list(SORT names)
    set(${variable} ${names} PARENT_SCOPE)
endfunction()
