# The play profile: the training copies of the play libraries play seeded
# instant games between the fixture teams, and every real play library waits
# for the profile they leave (see kvx_play_speed).
# kvx_play_trainer(<target> <play library>): the instant-game benchmark linked
# with a training copy of the play libraries.
function(kvx_play_trainer target library)
  add_executable(${target} EXCLUDE_FROM_ALL
    ${PROJECT_SOURCE_DIR}/bench/coaching_game_bench.cpp ${PROJECT_SOURCE_DIR}/tests/fixtures/LeagueFixture.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${library})
  target_compile_options(${target} PRIVATE ${KVX_WARNINGS})
endfunction()

# kvx_play_games(<target> <trainer> <profile folder> [<profile merged in>]):
# plays the trainer's games and leaves <profile folder>/play.profdata (clang)
# or the GCC profiles in the folder, and <profile folder>-stamp.h, which names
# them (see RunPlayProfile.cmake).
function(kvx_play_games target trainer dir)
  set(merge_with ${ARGN})
  set(profile)
  if(KVX_LLVM_PROFDATA)
    set(profile ${dir}/play.profdata)
  endif()
  add_custom_command(OUTPUT ${dir}/trained BYPRODUCTS ${dir}-stamp.h ${profile}
    COMMAND ${CMAKE_COMMAND} -DTRAINER=$<TARGET_FILE:${trainer}> -DPROFILE_DIR=${dir}
            -DSTAMP=${dir}/trained -DSTAMP_HEADER=${dir}-stamp.h
            "-DPROFDATA=${KVX_LLVM_PROFDATA}" -DPROFILE_FILE=${dir}/play.profdata
            "-DMERGE_WITH=${merge_with}" -P ${PROJECT_SOURCE_DIR}/cmake/RunPlayProfile.cmake
    DEPENDS ${trainer} ${PROJECT_SOURCE_DIR}/cmake/RunPlayProfile.cmake ${merge_with}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Playing the training games for the play libraries' profile (${trainer})"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${dir}/trained)
endfunction()

kvx_play_trainer(kvx_play_trainer kvx_coaching_train)
if(KVX_CSPGO_ACTIVE)
  # The first profile, then the context-sensitive one made with it, merged.
  kvx_play_games(kvx_play_profile_base kvx_play_trainer ${KVX_PGO_BASE_DIR})
  kvx_play_trainer(kvx_play_trainer_cs kvx_coaching_cstrain)
  kvx_play_games(kvx_play_profile kvx_play_trainer_cs ${KVX_PGO_CS_DIR} ${KVX_PGO_BASE_DIR}/play.profdata)
else()
  kvx_play_games(kvx_play_profile kvx_play_trainer ${KVX_PGO_DIR})
endif()
