# cmake -DTRAINER=<program> -DPROFILE_DIR=<dir> -DSTAMP=<file>
#       [-DPROFDATA=<llvm-profdata> -DPROFILE_FILE=<file> [-DMERGE_WITH=<profile>]]
#       -P RunPlayProfile.cmake
# Plays the training games afresh. With GCC each profile is named after the
# real library object it feeds: a training copy <library>_train is compiled in
# CMakeFiles/<library>_train.dir, the library itself in CMakeFiles/<library>.dir.
# With clang (PROFDATA given) the raw counters are merged into PROFILE_FILE,
# together with the profile MERGE_WITH when one is given.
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
file(TOUCH ${STAMP})
