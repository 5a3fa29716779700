# Fills debian/control and debian/copyright from their templates beside them (control.in,
# copyright.in) with who answers for the game and where it lives (cmake/identity.cmake, or the
# values given). The build never reads debian/, so that a tree without it, or with another
# packaging's, configures and builds. With -DCHECK=ON nothing is written, and the script fails
# where a kept file differs from what its template gives.
#   cmake [-DZANDOR_MAINTAINER=...] [-DZANDOR_UPSTREAM_CONTACT=...] [-DZANDOR_HOMEPAGE=...]
#         [-DCHECK=ON] -P scripts/debian_files.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${source}/cmake/identity.cmake)
foreach(name HOMEPAGE MAINTAINER UPSTREAM_CONTACT)
  if(NOT DEFINED ZANDOR_${name})
    set(ZANDOR_${name} "${ZANDOR_DEFAULT_${name}}")
  endif()
endforeach()

set(differ "")
foreach(file control copyright)
  set(template ${source}/debian/${file}.in)
  if(NOT EXISTS ${template})
    message(FATAL_ERROR "no ${template}")
  endif()
  if(CHECK)
    string(RANDOM LENGTH 8 suffix)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/zandor-debian-${file}-${suffix})
    configure_file(${template} ${filled} @ONLY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${filled} ${source}/debian/${file}
                    RESULT_VARIABLE different)
    file(REMOVE ${filled})
    if(different)
      list(APPEND differ debian/${file})
    endif()
  else()
    configure_file(${template} ${source}/debian/${file} @ONLY)
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "${differ} differ from their templates: "
                      "cmake -P scripts/debian_files.cmake writes them anew")
endif()
