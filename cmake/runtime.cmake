# The mingw runtime DLLs shared by the program and the library: std::wstring, shared_ptr,
# exceptions and signals cross between the two modules, so both use one copy.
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
  file(COPY ${path} DESTINATION ${SHIP_DIR})
endforeach()
