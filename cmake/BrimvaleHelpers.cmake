# A folder's library is made of every source in it; adding a class never touches a shared list.
# A folder with no sources yet still gives a target, so the libraries that link it keep building.
# Every include names its folder from the source root ("engine/ui/gwidget.h"), so the only
# include directory is the root: a folder's includes show which folders it uses.
function(brimvale_folder_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK;OPTIONS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    if(ARG_OPTIONS)
      target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()
