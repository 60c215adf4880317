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
# The DLL is built for 0x6DA40000, a range Wine's gdi32 takes: relocated at every start, it wrote
# to nearly all its 5.5 MB and took a few ms before the first window. It ships based where Wine
# keeps nothing (Windows places it anywhere anyway) and with page-aligned sections, so that
# only the pages the interpreter uses are read.
set(PYWIN_SHIP_BASE 0x10000000)
if(NOT EXISTS ${SHIP_DIR}/python311.dll OR ${PYWIN_OUT}/python311.dll IS_NEWER_THAN ${SHIP_DIR}/python311.dll
   OR ${CMAKE_CURRENT_LIST_DIR}/pe_rebase.py IS_NEWER_THAN ${SHIP_DIR}/python311.dll)
  find_program(HOST_PYTHON3 NAMES python3.11 python3 REQUIRED)
  execute_process(COMMAND ${HOST_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/pe_rebase.py ${PYWIN_OUT}/python311.dll
                          ${CMAKE_BINARY_DIR}/python311-rebased.dll ${PYWIN_SHIP_BASE}
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --file-alignment 4096 ${CMAKE_BINARY_DIR}/python311-rebased.dll
                          ${SHIP_DIR}/python311.dll
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${CMAKE_BINARY_DIR}/python311-rebased.dll)
  file(CHMOD ${SHIP_DIR}/python311.dll PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                   WORLD_READ WORLD_EXECUTE)
endif()
file(COPY_FILE ${PYWIN_OUT}/python311.zip ${SHIP_DIR}/python34.zip ONLY_IF_DIFFERENT)
file(GLOB pyds ${PYWIN_OUT}/DLLs/*.pyd)
file(COPY ${pyds} DESTINATION ${SHIP_DIR}/lib)
