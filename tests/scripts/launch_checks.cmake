# What the program does without its asset pack, headless and in a window, and a screenshot in
# a window run. Run by CTest with -DPELVARO=<program> -DASSETS=<pack> -DWORK=<scratch folder>
# (SDL's offscreen video driver gives the window a GL context without a display).
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/short.script "wait 0.2\n")
file(WRITE ${WORK}/shot.script "wait 0.6\nscreenshot ${WORK}/window.png\n")
file(WRITE ${WORK}/bad_shot.script "wait 0.2\nscreenshot ${WORK}/no/such/folder/window.png\n")
execute_process(COMMAND ln -s loop ${WORK}/loop)

function(run_pelvaro result output)
  execute_process(COMMAND ${PELVARO} --data ${WORK}/data --seed 1 ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${err}" PARENT_SCOPE)
endfunction()

# No pack: a missing folder and a symbolic link to itself, headless and in the window.
foreach(pack ${WORK}/missing ${WORK}/loop)
  foreach(mode --headless "")
    run_pelvaro(rc err ${mode} --script ${WORK}/short.script --assets ${pack} --log ${WORK}/log)
    if(rc EQUAL 0 OR NOT err MATCHES "no asset pack at ${pack}")
      message(FATAL_ERROR "no pack at ${pack} (${mode}): exit ${rc}, said:\n${err}")
    endif()
  endforeach()
endforeach()

# A screenshot in a window run is the window's frame, at the window's size.
run_pelvaro(rc err --script ${WORK}/shot.script --assets ${ASSETS} --size 576x768)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/window.png)
  message(FATAL_ERROR "the window's screenshot was not taken: exit ${rc}, said:\n${err}")
endif()
file(READ ${WORK}/window.png header LIMIT 24 HEX)
# PNG signature, IHDR, then the width and height (576 x 768).
if(NOT header MATCHES "^89504e470d0a1a0a0000000d494844520000024000000300$")
  message(FATAL_ERROR "the window's screenshot is not a 576 x 768 PNG: ${header}")
endif()
file(SIZE ${WORK}/window.png bytes)
if(bytes LESS 20000)
  message(FATAL_ERROR "the window's screenshot looks blank (${bytes} bytes)")
endif()

# One that cannot be written fails the run, as headless.
run_pelvaro(rc err --script ${WORK}/bad_shot.script --assets ${ASSETS})
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a screenshot not taken in a window run ended with exit ${rc}:\n${err}")
endif()
message(STATUS "no pack is said and fails; a window's screenshot is taken or fails the run")
