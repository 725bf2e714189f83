# Run by CPack's External generator once the programs are staged as the zip has them: makes the
# installer tallymint-VERSION-windows-x64-setup.exe from tallymint.nsi with makensis.
if(NOT CPACK_TALLYMINT_MAKENSIS)
  message(FATAL_ERROR "makensis was not found (Debian package nsis; scripts/build-windows "
    "installs it)")
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*tallymint.exe")
list(LENGTH programs found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "the staged files hold ${found} tallymint.exe in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
get_filename_component(stage "${programs}" DIRECTORY)
set(setup "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}-setup.exe")
execute_process(
  COMMAND "${CPACK_TALLYMINT_MAKENSIS}" -V2 -INPUTCHARSET UTF8
    "-DVERSION=${CPACK_PACKAGE_VERSION}" "-DVERSION_WORDS=${CPACK_TALLYMINT_VERSION_WORDS}"
    "-DSTAGE=${stage}" "-DICON=${CPACK_TALLYMINT_ICON}" "-DOUTFILE=${setup}"
    "${CPACK_TALLYMINT_SCRIPT}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "makensis failed (${result})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${setup}")
