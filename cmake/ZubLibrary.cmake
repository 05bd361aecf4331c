# zub_library(folder): the static library zub_<folder> from every .cpp in
# src/<folder>. Folders without sources yet make no library.
set(ZUB_LIBRARIES "" CACHE INTERNAL "")

function(zub_library folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" lib "zub_${folder}")
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${lib} PUBLIC
    ZUB_DATADIR="${ZUB_DATADIR}"
    ZUB_VERSION="${PROJECT_VERSION}")
  target_link_libraries(${lib} PUBLIC PkgConfig::NCURSESW Threads::Threads)
  set(ZUB_LIBRARIES ${ZUB_LIBRARIES} ${lib} CACHE INTERNAL "")
endfunction()

# zub_link_all(target): link every subsystem library as one group that the
# linker rescans, so references between subsystems resolve in any direction.
function(zub_link_all target)
  string(REPLACE ";" "," group "${ZUB_LIBRARIES}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  foreach(lib ${ZUB_LIBRARIES})
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_LINK_LIBRARIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
endfunction()
