# CPython 3.11 for Windows, built once by our own recipe and reused while it is unchanged.
# MORVI_PYWIN_WORK lets several build folders share one interpreter build.
if(DEFINED ENV{MORVI_PYWIN_WORK})
  set(PYWIN_WORK $ENV{MORVI_PYWIN_WORK})
else()
  set(PYWIN_WORK ${CMAKE_BINARY_DIR}/python-win)
endif()
set(PYWIN_OUT ${PYWIN_WORK}/out)
execute_process(
  COMMAND bash ${CMAKE_SOURCE_DIR}/toolchain/python-win/build.sh ${PYWIN_WORK}
  RESULT_VARIABLE pywin_rc)
if(NOT pywin_rc EQUAL 0)
  message(FATAL_ERROR "building CPython for Windows failed (${pywin_rc})")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/toolchain/python-win/build.sh)

add_library(python311 SHARED IMPORTED GLOBAL)
set_target_properties(python311 PROPERTIES
  IMPORTED_IMPLIB ${PYWIN_OUT}/libpython311.dll.a
  IMPORTED_LOCATION ${PYWIN_OUT}/python311.dll
  INTERFACE_INCLUDE_DIRECTORIES ${PYWIN_OUT}/include)

# The interpreter's run-time files next to the program: the DLL, the standard library archive
# under the name the program looks for, and the extension modules in "lib".
file(MAKE_DIRECTORY ${SHIP_DIR}/lib)
file(COPY ${PYWIN_OUT}/python311.dll DESTINATION ${SHIP_DIR})
file(COPY_FILE ${PYWIN_OUT}/python311.zip ${SHIP_DIR}/python34.zip ONLY_IF_DIFFERENT)
file(GLOB pyds ${PYWIN_OUT}/DLLs/*.pyd)
file(COPY ${pyds} DESTINATION ${SHIP_DIR}/lib)
