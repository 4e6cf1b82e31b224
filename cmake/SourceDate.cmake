# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# The date of the source, which every dated file of a build takes (the manual page, the
# metainfo's release, the Debian changelog, the archives' entries), so that two builds of one
# commit give the same bytes: SOURCE_DATE_EPOCH when the caller sets it; in a source tarball, the
# commit's time that `git archive` wrote into the line below (export-subst in .gitattributes);
# else the time of the checked-out commit.
set(varnel_archive_epoch "$Format:%ct$")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(VARNEL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(varnel_archive_epoch MATCHES "^[0-9]+$")
    set(VARNEL_SOURCE_DATE_EPOCH ${varnel_archive_epoch})
else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE VARNEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(NOT VARNEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date for the source: set SOURCE_DATE_EPOCH to the seconds since 1970 "
                        "of the commit built (neither git nor a source tarball's record gave one)")
endif()

# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH when it is set.
set(ENV{SOURCE_DATE_EPOCH} ${VARNEL_SOURCE_DATE_EPOCH})
string(TIMESTAMP VARNEL_SOURCE_DATE "%Y-%m-%d" UTC)
