# Runs `cmake --install` into a fresh prefix and checks the program's
# directory it lays out: the program under both its names (not a symbolic
# link), zorel-cli, the icon and the data files, and no tables.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DPROGRAM_DIR=... -P CheckInstallLayout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()
set(dir "${PREFIX}/${PROGRAM_DIR}")
foreach(f zorel setup zorel-cli zorel.svg rosa.ug help.html report.frf report1.frf urav.frf akt.frf)
  if(NOT EXISTS "${dir}/${f}")
    message(FATAL_ERROR "${dir}/${f} is missing")
  endif()
endforeach()
if(IS_SYMLINK "${dir}/setup")
  message(FATAL_ERROR "${dir}/setup is a symbolic link")
endif()
file(SHA256 "${dir}/zorel" program)
file(SHA256 "${dir}/setup" installer)
if(NOT program STREQUAL installer)
  message(FATAL_ERROR "setup is not the same program as zorel")
endif()
file(GLOB tables "${dir}/*.DB" "${dir}/*.db")
if(tables)
  message(FATAL_ERROR "tables in the program's directory: ${tables}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
