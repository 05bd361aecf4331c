# zub_library(folder): the static library zub_<folder> from every .cpp in
# src/<folder>. Folders without sources yet make no library.
set(ZUB_LIBRARIES "" CACHE INTERNAL "")

function(zub_library folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(zub_${folder} STATIC ${sources})
  target_include_directories(zub_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(zub_${folder} PUBLIC
    ZUB_DATADIR="${ZUB_DATADIR}"
    ZUB_VERSION="${PROJECT_VERSION}")
  target_link_libraries(zub_${folder} PUBLIC PkgConfig::NCURSESW Threads::Threads)
  set(ZUB_LIBRARIES ${ZUB_LIBRARIES} zub_${folder} CACHE INTERNAL "")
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
