# The mingw runtime DLLs shared by the program and the library: std::wstring, shared_ptr,
# exceptions and signals cross between the two modules, so both use one copy.
#
# They ship without their debug sections and with page-aligned sections. The loader reads
# every section that is not page-aligned in the file into private memory, debug ones included
# (libstdc++ alone carries 17 MB of them), and all of it counts in the process's working set;
# a page-aligned section is mapped from the file, so that only the pages used are.
foreach(dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    file(GLOB path /usr/${TOOLCHAIN_PREFIX}/lib/${dll} /usr/lib/gcc/${TOOLCHAIN_PREFIX}/*-posix/${dll})
    list(GET path 0 path)
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "runtime ${dll} not found")
  endif()
  if(NOT EXISTS ${SHIP_DIR}/${dll} OR ${path} IS_NEWER_THAN ${SHIP_DIR}/${dll})
    file(MAKE_DIRECTORY ${SHIP_DIR})
    execute_process(COMMAND ${CMAKE_OBJCOPY} --strip-debug --file-alignment 4096 ${path} ${SHIP_DIR}/${dll}
                    RESULT_VARIABLE objcopy_rc)
    if(NOT objcopy_rc EQUAL 0)
      message(FATAL_ERROR "cannot copy runtime ${dll} (${objcopy_rc})")
    endif()
  endif()
endforeach()

# The program's own modules the same way: ship_module(target).
function(ship_module target)
  target_link_options(${target} PRIVATE -Wl,--strip-debug -Wl,--file-alignment,4096)
endfunction()
