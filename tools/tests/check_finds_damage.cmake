# Generates a small pack, damages it in several ways and expects the check to name each fault.
# Run by CTest with -DGENERATOR=<pelvaro-assets> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.22)

function(run_generator result output)
  execute_process(COMMAND ${GENERATOR} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(pack ${WORK}/pack)
file(WRITE ${WORK}/manifest [=[
# one file of every kind, with the awkward characters real names have
image 40x30 plain "a picture, with spaces.png"
image 32x32 "ptex_soft.png"
particle "RedParticle.plist"
font "bitmapFont.fnt"
ttf "fonts/Magic Sound.ttf"
effect "blast .ogg"
effect "other button.mp3"
music "main_Back ground score.ogg"
voice "PH1_hope all is ok.ogg"
]=])

# The silent stand-ins keep this test quick and independent of the sound tools.
run_generator(rc out --manifest ${WORK}/manifest --out ${pack} --silent)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generating the small pack failed:\n${out}")
endif()
run_generator(rc out --check ${pack})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a fresh pack does not pass the check:\n${out}")
endif()

# Each damage: the file, what is done to it, and the words the check must report.
set(damages
  "blast .ogg|remove|\"blast .ogg\" is missing"
  "a picture, with spaces.png|swap|is 32x32, listed as 40x30"
  "RedParticle.plist|garble|\"RedParticle.plist\" does not parse"
  "bitmapFont.png|remove|\"bitmapFont.fnt\" has no page picture"
  "fonts/Magic Sound.ttf|garble|is not a TrueType or OpenType font"
  "other button.mp3|garble|is not an MP3 file")
foreach(damage IN LISTS damages)
  string(REPLACE "|" ";" parts "${damage}")
  list(GET parts 0 file)
  list(GET parts 1 action)
  if(action STREQUAL "remove")
    file(REMOVE "${pack}/${file}")
  elseif(action STREQUAL "swap")
    file(COPY_FILE "${pack}/ptex_soft.png" "${pack}/${file}")
  else()
    file(WRITE "${pack}/${file}" "<plist><dict><key>")
  endif()
endforeach()
run_generator(rc out --check ${pack})
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the check passed a damaged pack (exit ${rc}):\n${out}")
endif()
foreach(damage IN LISTS damages)
  string(REPLACE "|" ";" parts "${damage}")
  list(GET parts 2 expected)
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report '${expected}':\n${out}")
  endif()
endforeach()

# A malformed manifest stops the generator with the line at fault.
file(WRITE ${WORK}/bad_manifest "image 40x30 \"fine.png\"\nimage 40 \"no size.png\"\n")
run_generator(rc out --manifest ${WORK}/bad_manifest --out ${WORK}/bad_pack)
if(NOT rc EQUAL 2 OR NOT out MATCHES "line 2: a picture needs its size")
  message(FATAL_ERROR "a malformed manifest was not reported (exit ${rc}):\n${out}")
endif()
message(STATUS "the check named every damage")
