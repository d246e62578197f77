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
#
# Inside the engine's model, its parts (the folders under engine/) never include each other in a circle: a
# part and everything it includes can be built and tested without the parts above it. Some parts are pinned:
#
#   engine/log, engine/math       include no other part of the engine: everything else may use them
#   engine/core over engine/store the world owns a store; the store knows nothing of objects or frames
#   engine/particles over render  the frame plan draws particles through render/ParticleSource.h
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

# The engine's parts that include no other part, and the pairs where the first part may include the second and
# never the other way round.
set(engine_bottom log math)
set(engine_one_way core>store particles>render)

# The engine part of a path ("core" for engine/core/World.h), or empty outside the engine's model.
function(engine_part path out)
  set(p "")
  if(path MATCHES "^engine/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "backends")
    set(p ${CMAKE_MATCH_1})
  endif()
  set(${out} ${p} PARENT_SCOPE)
endfunction()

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
    engine_part(${src} from)
    engine_part(${inc} to)
    if(from AND to AND NOT from STREQUAL to)
      if(from IN_LIST engine_bottom)
        string(APPEND broken "\n  ${src}: #include \"${inc}\" (engine/${from} may not include another part of the engine)")
      elseif("${to}>${from}" IN_LIST engine_one_way)
        string(APPEND broken "\n  ${src}: #include \"${inc}\" (engine/${from} may not include engine/${to}: engine/${to} includes engine/${from}, never the other way)")
      endif()
      if(NOT "${from}>${to}" IN_LIST part_edges)
        list(APPEND part_edges "${from}>${to}")
        set(edge_file_${from}_${to} ${src})
        set(edge_include_${from}_${to} ${inc})
      endif()
    endif()
  endforeach()
endforeach()

# Circles among the engine's parts: an include from one part to another that leads, through the includes of the
# parts, back to the first.
function(leads_back from to out)
  set(seen ${to})
  set(queue ${to})
  set(found 0)
  while(queue)
    list(POP_FRONT queue part)
    if(part STREQUAL from)
      set(found 1)
      break()
    endif()
    foreach(edge IN LISTS part_edges)
      if(edge MATCHES "^${part}>(.*)$" AND NOT CMAKE_MATCH_1 IN_LIST seen)
        list(APPEND seen ${CMAKE_MATCH_1})
        list(APPEND queue ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
foreach(edge IN LISTS part_edges)
  string(REPLACE ">" ";" ends ${edge})
  list(GET ends 0 from)
  list(GET ends 1 to)
  leads_back(${from} ${to} circle)
  if(circle)
    string(APPEND broken "\n  ${edge_file_${from}_${to}}: #include \"${edge_include_${from}_${to}}\" (engine/${from} includes engine/${to}, whose includes lead back to engine/${from})")
  endif()
endforeach()

if(broken)
  message(FATAL_ERROR "Includes that break the floors of the house:${broken}")
endif()
message(STATUS "${checked} includes checked: every floor includes only the floors below it, and the engine's parts include each other without a circle")
