# The headers a target gives to what links it. Includes are written from the repository root
# ("engine/X.h"), but no target gets the root itself: each gets a folder of its own under
# <build>/floors/ holding a link to its source folder (or to the FILES given) at the same relative
# path. A target thus sees only its own headers and those of what it links, and an include that
# climbs a floor is a build error.
function(tavo_expose_headers name scope)
  cmake_parse_arguments(E "" "" "FILES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(E_FILES)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS E_FILES)
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${header_name} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} ${scope} ${root})
endfunction()

# A subsystem or platform layer: one static library from the sources of its folder
# (an interface library while the folder holds headers only).
function(tavo_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    tavo_expose_headers(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  else()
    add_library(${name} INTERFACE ${headers})
    tavo_expose_headers(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()
endfunction()

# One test executable from the *.cpp files of a tests folder, each case registered with ctest.
function(tavo_test name)
  cmake_parse_arguments(T "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tavo_test_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVO_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
