# The play profile: the training copies of the play libraries play seeded
# instant games between the fixture teams, and every real play library waits
# for the profile they leave (see kvx_play_speed).
add_executable(kvx_play_trainer EXCLUDE_FROM_ALL
  ${PROJECT_SOURCE_DIR}/bench/coaching_game_bench.cpp ${PROJECT_SOURCE_DIR}/tests/fixtures/LeagueFixture.cpp)
target_include_directories(kvx_play_trainer PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(kvx_play_trainer PRIVATE kvx_coaching_train)
target_compile_options(kvx_play_trainer PRIVATE ${KVX_WARNINGS})

set(KVX_PGO_STAMP ${KVX_PGO_DIR}/trained)
add_custom_command(OUTPUT ${KVX_PGO_STAMP}
  COMMAND ${CMAKE_COMMAND} -DTRAINER=$<TARGET_FILE:kvx_play_trainer> -DPROFILE_DIR=${KVX_PGO_DIR}
          -DSTAMP=${KVX_PGO_STAMP} "-DPROFDATA=${KVX_LLVM_PROFDATA}" -DPROFILE_FILE=${KVX_PGO_DIR}/play.profdata
          -P ${PROJECT_SOURCE_DIR}/cmake/RunPlayProfile.cmake
  DEPENDS kvx_play_trainer ${PROJECT_SOURCE_DIR}/cmake/RunPlayProfile.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Playing the training games for the play libraries' profile"
  VERBATIM)
add_custom_target(kvx_play_profile DEPENDS ${KVX_PGO_STAMP})
