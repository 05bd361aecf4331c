# zub_layer(name): the static library of layer `name` (cmake/layers.cmake)
# from every .cpp in src/<name>, linking the libraries of the layers it uses.
# The library of search/engines is zub_search_engines.

function(zub_layer_library layer out)
  string(REPLACE "/" "_" lib "zub_${layer}")
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

function(zub_layer layer)
  list(FIND ZUB_LAYERS ${layer} position)
  if(position LESS 0)
    message(FATAL_ERROR "${layer} is not a layer of cmake/layers.cmake")
  endif()
  zub_layer_library(${layer} lib)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${lib} PUBLIC
    ZUB_DATADIR="${ZUB_DATADIR}"
    ZUB_VERSION="${PROJECT_VERSION}")
  foreach(used ${ZUB_USES_${layer}})
    list(FIND ZUB_LAYERS ${used} usedPosition)
    if(usedPosition LESS 0 OR NOT usedPosition LESS position)
      message(FATAL_ERROR "layer ${layer} may not use ${used}: only layers below it")
    endif()
    zub_layer_library(${used} usedLib)
    target_link_libraries(${lib} PUBLIC ${usedLib})
  endforeach()
endfunction()
