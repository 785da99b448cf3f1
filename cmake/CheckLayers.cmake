# Fails when a file includes a header from a folder above its own layer. Run by the build (the
# `layers` target) so a climbing include stops the build where it is written, not in review.
#
# Layers, lowest first; a folder may include its own layer and those below it:
#   0 foundation libraries: math, simscript, platform, gfx (each also stands alone, see below)
#   1 core: what every game-specific folder shares
#   2 render, input: the draw back end above the device, and the input devices
#   3 content subsystems and game logic: world, models, particles, audio, ui, physics, actors, binding
#   4 engine: start-up, the frame, the level, the executable
set(layer_math 0)
set(layer_simscript 0)
set(layer_platform 0)
set(layer_gfx 0)
set(layer_core 1)
set(layer_render 2)
set(layer_input 2)
foreach(folder world models particles audio ui physics actors binding)
  set(layer_${folder} 3)
endforeach()
set(layer_engine 4)
# The foundation libraries know nothing of each other except what they are built on.
set(allowed_math math)
set(allowed_simscript simscript)
set(allowed_platform platform)
set(allowed_gfx gfx math)

# Known climbing includes, one "folder/File.cpp: folder/Header.h" per line; the list may only shrink.
file(STRINGS "${SOURCE_DIR}/cmake/LayerDebt.txt" debt REGEX "^[a-z]")

set(violations "")
set(seen_debt "")
foreach(folder math simscript platform gfx core render input world models particles audio ui physics actors binding engine)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
      if(NOT DEFINED layer_${target})
        continue()
      endif()
      if(DEFINED allowed_${folder})
        list(FIND allowed_${folder} ${target} found)
        if(found EQUAL -1)
          list(APPEND violations "${source}: ${line} (${folder}/ stands alone)")
        endif()
      elseif(layer_${target} GREATER layer_${folder})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
        list(FIND debt "${relative}: ${header}" known)
        if(NOT known EQUAL -1)
          list(APPEND seen_debt "${relative}: ${header}")
          continue()
        endif()
        list(APPEND violations "${source}: ${line} (${folder}/ is below ${target}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

# A paid debt leaves the list, so the list never hides a new include of the same header.
foreach(entry IN LISTS debt)
  list(FIND seen_debt "${entry}" still)
  if(still EQUAL -1)
    list(APPEND violations "cmake/LayerDebt.txt: ${entry} (no longer included: remove the line)")
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Includes that climb a layer:\n${text}")
endif()
