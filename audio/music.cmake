# Music: the fuzz entries and the decoding benchmark.

# The MP3 decoding test compares the sample game's MP3 with the WAV it was
# encoded from.
target_compile_definitions(audio_music_mp3decode_tests PRIVATE
  MUB_MUSIC_WAV="${CMAKE_BINARY_DIR}/tools/musicgen/level2.wav")
# Tests that encode their own MP3s.
find_program(MUB_LAME_PROGRAM lame REQUIRED)
foreach(t audio_music_mp3decode_tests audio_music_players_gltests)
  target_compile_definitions(${t} PRIVATE MUB_LAME_PROGRAM="${MUB_LAME_PROGRAM}")
endforeach()
add_dependencies(audio_music_mp3decode_tests music_data)
add_dependencies(audio_music_modload_tests music_data)

# The cost of one second of each sample tune (see the file).
if(MUB_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(audio_music_bench bench/music_bench.cpp)
    target_link_libraries(audio_music_bench PRIVATE audio benchmark::benchmark)
  endif()
endif()

# Fuzz entries for module loading and MP3 decoding. Every build replays their
# seed corpora; with MUB_FUZZ (clang) they become libFuzzer targets:
#   cmake --build build-fuzz --target audio_fuzz_module audio_fuzz_mp3 audio_fuzz_corpus
#   build-fuzz/audio/audio_fuzz_mp3 -max_total_time=600 build-fuzz/audio/fuzz-corpus/mp3
# (likewise audio_fuzz_module with fuzz-corpus/module).
set(audio_corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
add_executable(audio_fuzz_seeds fuzz/make_seeds.cpp fuzz/bad_modules.cpp)
target_include_directories(audio_fuzz_seeds PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(audio_fuzz_seeds PRIVATE musicgen_lib)
add_custom_command(OUTPUT ${audio_corpus}/module/four.mod ${audio_corpus}/mp3/head.mp3
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${audio_corpus}/module ${audio_corpus}/mp3
                   COMMAND audio_fuzz_seeds ${audio_corpus} ${MUB_GAME_DIR}/base/music/level2.mp3
                           ${MUB_GAME_DIR}/base/music/assault.s3m
                   DEPENDS audio_fuzz_seeds music_data ${MUB_GAME_DIR}/base/music/level2.mp3)
add_custom_target(audio_fuzz_corpus ALL DEPENDS ${audio_corpus}/module/four.mod ${audio_corpus}/mp3/head.mp3)
foreach(kind module mp3)
  add_executable(audio_fuzz_${kind}_replay fuzz/fuzz_${kind}.cpp ${CMAKE_SOURCE_DIR}/tests/support/fuzz/replay_main.cpp)
  target_link_libraries(audio_fuzz_${kind}_replay PRIVATE audio)
  target_compile_definitions(audio_fuzz_${kind}_replay PRIVATE MUB_MODCHECK_PROGRAM="$<TARGET_FILE:mub3d_modcheck>")
  mub_add_fuzz_replay(NAME audio_fuzz_${kind}_replay ARGS ${audio_corpus}/${kind})
  if(MUB_FUZZ)
    add_executable(audio_fuzz_${kind} fuzz/fuzz_${kind}.cpp)
    target_compile_options(audio_fuzz_${kind} PRIVATE -fsanitize=fuzzer)
    target_link_options(audio_fuzz_${kind} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(audio_fuzz_${kind} PRIVATE audio)
    target_compile_definitions(audio_fuzz_${kind} PRIVATE MUB_MODCHECK_PROGRAM="$<TARGET_FILE:mub3d_modcheck>")
  endif()
endforeach()
if(MUB_FUZZ)
  target_compile_options(audio PRIVATE -fsanitize=fuzzer-no-link)
endif()
add_dependencies(audio_music_nosound_gltests music_data)

# The module checker, next to the game's executable where the game looks for
# it. It sets its own limits on memory, which the sanitizers' shadow memory
# cannot live under: it is built without them, from the module loaders' own
# source and DUMB.
add_executable(mub3d_modcheck modcheck/modcheck_main.cpp music_modload.cpp)
target_include_directories(mub3d_modcheck PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(mub3d_modcheck PRIVATE dumb m)
set_target_properties(mub3d_modcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
foreach(prop COMPILE_OPTIONS LINK_OPTIONS)
  get_target_property(opts mub3d_modcheck ${prop})
  if(opts)
    list(FILTER opts EXCLUDE REGEX "^-fsanitize")
    set_target_properties(mub3d_modcheck PROPERTIES ${prop} "${opts}")
  endif()
endforeach()
add_dependencies(audio mub3d_modcheck)

# Tests that run the checker for real find it by its build path.
target_sources(audio_music_modcheck_tests PRIVATE fuzz/bad_modules.cpp)
target_link_libraries(audio_music_modcheck_tests PRIVATE musicgen_lib)
add_dependencies(audio_music_modcheck_tests music_data)
foreach(t audio_music_modcheck_tests audio_music_players_gltests audio_music_nosound_gltests)
  target_compile_definitions(${t} PRIVATE MUB_MODCHECK_PROGRAM="$<TARGET_FILE:mub3d_modcheck>")
endforeach()
