# cmake -DTRAINER=<program> -DPROFILE_DIR=<dir> -DSTAMP=<file> -DSTAMP_HEADER=<file>
#       [-DPROFDATA=<llvm-profdata> -DPROFILE_FILE=<file> [-DMERGE_WITH=<profile>]]
#       -P RunPlayProfile.cmake
# Plays the training games afresh. With GCC each profile is named after the
# real library object it feeds: a training copy <library>_train is compiled in
# CMakeFiles/<library>_train.dir, the library itself in CMakeFiles/<library>.dir.
# With clang (PROFDATA given) the raw counters are merged into PROFILE_FILE,
# together with the profile MERGE_WITH when one is given.
# STAMP_HEADER, which every object compiled with the profile includes, names
# the profile's contents and is rewritten only when they change: the build
# tool then recompiles every object the new profile feeds, and none when the
# games counted the same.
function(write_stamp_header)
  set(text "// The profile these objects were optimised with:\n")
  set(profiles ${ARGN})
  list(SORT profiles)
  foreach(profile IN LISTS profiles)
    file(SHA256 ${profile} hash)
    get_filename_component(name ${profile} NAME)
    string(APPEND text "// ${name} ${hash}\n")
  endforeach()
  set(old "")
  if(EXISTS ${STAMP_HEADER})
    file(READ ${STAMP_HEADER} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${STAMP_HEADER} "${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PROFILE_DIR})
file(MAKE_DIRECTORY ${PROFILE_DIR})
if(PROFDATA)
  set(ENV{LLVM_PROFILE_FILE} ${PROFILE_DIR}/play-%p.profraw)
endif()
# A seed of its own: the profile is of instant games in general, not of the
# benchmark's own games.
execute_process(COMMAND ${TRAINER} --games 400 --seed 7001 RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The training games failed (${result}).")
endif()
if(PROFDATA)
  file(GLOB raws ${PROFILE_DIR}/*.profraw)
  if(NOT raws)
    message(FATAL_ERROR "The training games left no profile in ${PROFILE_DIR}.")
  endif()
  execute_process(COMMAND ${PROFDATA} merge -o ${PROFILE_FILE} ${raws} ${MERGE_WITH} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Merging the training profile failed (${result}).")
  endif()
  file(REMOVE ${raws})
  write_stamp_header(${PROFILE_FILE})
  file(TOUCH ${STAMP})
  return()
endif()
file(GLOB profiles ${PROFILE_DIR}/*.gcda)
if(NOT profiles)
  message(FATAL_ERROR "The training games left no profile in ${PROFILE_DIR}.")
endif()
foreach(profile IN LISTS profiles)
  get_filename_component(name ${profile} NAME)
  string(REPLACE "_train.dir#" ".dir#" real ${name})
  file(RENAME ${profile} ${PROFILE_DIR}/${real})
endforeach()
file(GLOB profiles ${PROFILE_DIR}/*.gcda)
write_stamp_header(${profiles})
file(TOUCH ${STAMP})
