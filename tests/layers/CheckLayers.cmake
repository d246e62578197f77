# The floors of the house, read from the sources: every quoted include of every source and test file is
# checked against the table of which floor may include which. Run as
#   cmake -DROOT=<source tree> [-DPLANT=<file>=<include>] -P CheckLayers.cmake
# and fails, naming each file and include, when one breaks the table. PLANT adds one include as if the file
# held it, so a test can show that the check refuses what it must.
#
#   engine (model)    includes the engine's model only
#   engine/backends   the engine (model and backends)
#   game              the engine's model and game
#   content           the engine's model, game and content
#   app               anything
#   engine tests      (tests/anim, audio, engine, physics, render, ui) the engine's model only
#   other tests       anything but the backends, except the window and desktop tests
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<source tree>")
endif()

set(engine_tests anim audio engine physics render ui)
set(backend_tests window desktop web)

# The floor a path of the tree stands on.
function(floor_of path out)
  if(path MATCHES "^engine/backends/")
    set(f backends)
  elseif(path MATCHES "^engine/")
    set(f engine)
  elseif(path MATCHES "^game/")
    set(f game)
  elseif(path MATCHES "^content/")
    set(f content)
  elseif(path MATCHES "^app/")
    set(f app)
  elseif(path MATCHES "^tests/([^/]+)/")
    set(dir ${CMAKE_MATCH_1})
    if(dir IN_LIST engine_tests)
      set(f engine_test)
    elseif(dir IN_LIST backend_tests)
      set(f backend_test)
    else()
      set(f test)
    endif()
  else()
    set(f other)
  endif()
  set(${out} ${f} PARENT_SCOPE)
endfunction()

# What each floor may include.
set(allowed_engine engine)
set(allowed_backends engine backends)
set(allowed_game engine game)
set(allowed_content engine game content)
set(allowed_app engine backends game content app)
set(allowed_engine_test engine tests)
set(allowed_backend_test engine backends game content app tests)
set(allowed_test engine game content app tests)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp
     ${ROOT}/content/*.h ${ROOT}/content/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp
     ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp)

set(broken "")
set(checked 0)
foreach(src IN LISTS sources)
  floor_of(${src} floor)
  if(floor STREQUAL "other")
    continue()
  endif()
  file(STRINGS ${ROOT}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  if(PLANT MATCHES "^${src}=(.*)$")
    list(APPEND lines "#include \"${CMAKE_MATCH_1}\"")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
    if(inc MATCHES "^tests/")
      set(target tests)
    else()
      floor_of(${inc} target)
      if(target STREQUAL "other")
        # A header of a library (stb, a test kit beside the test): not a floor of ours.
        continue()
      endif()
    endif()
    math(EXPR checked "${checked} + 1")
    if(NOT target IN_LIST allowed_${floor})
      string(APPEND broken "\n  ${src}: #include \"${inc}\" (${floor} may not include ${target})")
    endif()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "Includes that break the floors of the house:${broken}")
endif()
message(STATUS "${checked} includes checked: every floor includes only the floors below it")
