# The layer table (cmake/layers.txt) is read once: for every folder its library and the folders
# it uses. tools/check-layers.sh reads the same table, so the links and the include check can
# never tell two stories.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layers.txt brimvale_layer_lines REGEX "^[^#]")
foreach(line IN LISTS brimvale_layer_lines)
  string(STRIP "${line}" line)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_FRONT fields folder library)
  string(REPLACE "/" "_" key "${folder}")
  set(BRIMVALE_LAYER_LIBRARY_${key} ${library})
  set(BRIMVALE_LAYER_USES_${key} ${fields})
endforeach()

# A folder's library is made of every source in it; adding a class never touches a shared list.
# A folder with no sources yet still gives a target, so the libraries that link it keep building.
# Every include names its folder from the source root ("engine/ui/gwidget.h"), so the only
# include directory is the root: a folder's includes show which folders it uses.
# The libraries of the folders below come from the layer table and are linked PUBLIC, since the
# folder's headers name theirs. LINK names what the folder's headers expose of outside
# libraries (Qt), PRIVATE what only its .cpp files use (zlib, OpenAL, Vorbis).
function(brimvale_folder_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK;PRIVATE;OPTIONS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" key "${folder}")
  if(NOT BRIMVALE_LAYER_LIBRARY_${key} STREQUAL name)
    message(FATAL_ERROR "cmake/layers.txt gives ${folder} the library "
      "\"${BRIMVALE_LAYER_LIBRARY_${key}}\", its CMakeLists.txt builds ${name}")
  endif()
  set(layers)
  foreach(used IN LISTS BRIMVALE_LAYER_USES_${key})
    string(REPLACE "/" "_" used_key "${used}")
    if(NOT BRIMVALE_LAYER_LIBRARY_${used_key} OR BRIMVALE_LAYER_LIBRARY_${used_key} STREQUAL "-")
      message(FATAL_ERROR "cmake/layers.txt: ${folder} uses ${used}, which builds no library")
    endif()
    list(APPEND layers ${BRIMVALE_LAYER_LIBRARY_${used_key}})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${layers} ${ARG_LINK})
    if(ARG_PRIVATE)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE})
    endif()
    if(ARG_OPTIONS)
      target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${layers} ${ARG_LINK})
  endif()
endfunction()
