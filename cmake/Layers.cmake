# Each layer is reachable only through an include folder of its own, holding one
# link named after the layer; a target sees a layer's headers only when it links it,
# so a wrong #include fails to compile.
function(brl_layer_include target layer)
  set(dir ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()

# Inside platform each library is fenced the same way, one level finer: its fence
# folder holds links to that library's own headers at their usual paths
# (platform/<folder>/<name>.h), so "platform/ui/Node.h" resolves only for targets
# that link brl_platform_ui. HEADERS names them when a folder holds several
# libraries; otherwise every header of the folder (not its subfolders) belongs,
# minus EXCEPT. New headers are picked up by the next configure, which the glob
# triggers.
function(brl_platform_fence target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS;EXCEPT")
  set(source ${CMAKE_SOURCE_DIR}/platform/${folder})
  set(fence ${CMAKE_BINARY_DIR}/fences/${target})
  set(headers ${arg_HEADERS})
  if(NOT headers)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
    if(arg_EXCEPT)
      list(REMOVE_ITEM headers ${arg_EXCEPT})
    endif()
  endif()
  file(REMOVE_RECURSE ${fence})
  file(MAKE_DIRECTORY ${fence}/platform/${folder})
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${source}/${header} ${fence}/platform/${folder}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${fence})
endfunction()

# For libraries that draw nothing: SDL and GL headers stop their sources from
# compiling, even those that /usr/include would otherwise always provide.
function(brl_no_gpu target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/no-gpu)
endfunction()
