# The generator's choices a developer can see: captions only when asked for, a font name
# without a chosen stand-in stops it with the name in the message, and where Festival speaks,
# a voice cache keeps one line per text and gives it back as it was.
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
file(WRITE ${WORK}/manifest "image 200x190 \"level_treatment-3.png\"\nimage 768x230 \"ph_ph1_panal.png\"\n")

run_generator(rc out --manifest ${WORK}/manifest --out ${WORK}/plain --silent)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generating the plain pack failed:\n${out}")
endif()
run_generator(rc out --manifest ${WORK}/manifest --out ${WORK}/captioned --silent --captions)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generating the captioned pack failed:\n${out}")
endif()
foreach(picture "level_treatment-3.png" "ph_ph1_panal.png")
  file(SHA256 "${WORK}/plain/${picture}" plain)
  file(SHA256 "${WORK}/captioned/${picture}" captioned)
  if(plain STREQUAL captioned)
    message(FATAL_ERROR "--captions did not write the name on ${picture}")
  endif()
endforeach()

file(WRITE ${WORK}/font_manifest "ttf \"fonts/Nonesuch.ttf\"\n")
run_generator(rc out --manifest ${WORK}/font_manifest --out ${WORK}/fonts --silent)
if(rc EQUAL 0 OR NOT out MATCHES "no stand-in font is chosen for \"Nonesuch\"")
  message(FATAL_ERROR "an unknown font name was not reported (exit ${rc}):\n${out}")
endif()

file(WRITE ${WORK}/voice_manifest "voice \"Go.ogg\"\nvoice \"PH1_check my tempreture.ogg\"\n")
run_generator(rc out --manifest ${WORK}/voice_manifest --out ${WORK}/voices1
              --voice-cache ${WORK}/voice-cache)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generating the voices failed:\n${out}")
endif()
if(out MATCHES "voices: festival")
  file(GLOB kept ${WORK}/voice-cache/*.ogg)
  list(LENGTH kept count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the voice cache keeps ${count} lines, not one a line")
  endif()
  # A cached line comes back as it was kept: spoil the kept copy and the pack shows it.
  list(GET kept 0 first)
  file(WRITE ${first} "kept")
  run_generator(rc out --manifest ${WORK}/voice_manifest --out ${WORK}/voices2
                --voice-cache ${WORK}/voice-cache)
  file(READ ${WORK}/voices2/Go.ogg go)
  file(READ "${WORK}/voices2/PH1_check my tempreture.ogg" check)
  if(NOT rc EQUAL 0 OR NOT (go STREQUAL "kept" OR check STREQUAL "kept"))
    message(FATAL_ERROR "the second run did not take its voices from the cache:\n${out}")
  endif()
endif()
message(STATUS "captions only on request; an unknown font is named; voices are cached")

# A picture no drawing rule knows would be a grey tile with no word: the run names it and
# fails, unless the manifest marks it as a plain panel.
file(WRITE ${WORK}/unknown_manifest
  "image 64x64 \"Qqq_nobody_draws_this.png\"\nimage 200x190 \"level_treatment-3.png\"\n")
run_generator(rc out --manifest ${WORK}/unknown_manifest --out ${WORK}/unknown --silent)
if(rc EQUAL 0 OR NOT out MATCHES "no drawing rule knows \"Qqq_nobody_draws_this.png\""
   OR out MATCHES "level_treatment-3")
  message(FATAL_ERROR "a picture no rule knows was not reported alone (exit ${rc}):\n${out}")
endif()
file(WRITE ${WORK}/panel_manifest "image 64x64 plain \"Qqq_nobody_draws_this.png\"\n")
run_generator(rc out --manifest ${WORK}/panel_manifest --out ${WORK}/panel --silent)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/panel/Qqq_nobody_draws_this.png)
  message(FATAL_ERROR "a picture marked plain was not drawn (exit ${rc}):\n${out}")
endif()
message(STATUS "a picture no rule knows is named; one marked plain is drawn as a panel")
