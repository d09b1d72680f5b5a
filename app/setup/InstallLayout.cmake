# `cmake --install` lays out the program's directory, which is what the
# installer copies into place:
#   <prefix>/<ZOREL_PROGRAM_DIR>/zorel       the program
#                               /setup       the same program under its second
#                                            name (a hard link, or a copy where
#                                            links cannot be made); started as
#                                            setup it installs this directory
#                               /zorel-cli
#                               /zorel.svg   the program's icon
#                               /rosa.ug, the report templates, help.html
#                                            (written by zorel-datafiles)
# Not a symbolic link: the installer copies the directory it was started
# from, and a link's own directory is what counts (and what gets copied).
# Included from app/CMakeLists.txt after the zorel target.
set(ZOREL_PROGRAM_DIR "zorel2" CACHE STRING
    "Directory under the install prefix that receives the program's directory (relative)")

install(TARGETS zorel zorel-cli RUNTIME DESTINATION ${ZOREL_PROGRAM_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zorel.svg DESTINATION ${ZOREL_PROGRAM_DIR})
install(CODE "
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZOREL_PROGRAM_DIR}\")
  message(STATUS \"Installing: \${dir}/setup\")
  file(REMOVE \"\${dir}/setup\")
  file(CREATE_LINK \"\${dir}/zorel\" \"\${dir}/setup\" COPY_ON_ERROR)
  message(STATUS \"Installing: data files into \${dir}\")
  execute_process(COMMAND \"$<TARGET_FILE:zorel-datafiles>\" \"\${dir}\" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR \"zorel-datafiles failed (\${rc})\")
  endif()
")
