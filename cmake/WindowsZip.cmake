# SPDX-FileCopyrightText: 2026 Varnel contributors
# SPDX-License-Identifier: MIT

# Packs the Windows zip so that the same files give the same bytes on any machine: the entries
# in one order, dated by the source, with fixed permissions whatever the umask, their times
# written in UTC.
#   cmake -DZIP=<zip> -DSTAGE=<folder> -DEPOCH=<seconds> -P WindowsZip.cmake <file>...
set(files)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(found_script)
        list(APPEND files ${CMAKE_ARGV${i}})
    elseif(CMAKE_ARGV${i} MATCHES "WindowsZip.cmake$")
        set(found_script TRUE)
    endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
set(names)
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${STAGE}/${name})
    if(name MATCHES "\\.exe$")
        file(CHMOD ${STAGE}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD ${STAGE}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    list(APPEND names ${name})
endforeach()

set(ENV{TZ} UTC)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S UTC" UTC)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip "--mtime=${mtime}" -- ${names}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
