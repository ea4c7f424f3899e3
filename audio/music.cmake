# Music: the fuzz entries and the decoding benchmark.

# The MP3 decoding test compares the sample game's MP3 with the WAV it was
# encoded from.
target_compile_definitions(audio_music_mp3decode_tests PRIVATE
  MUB_MUSIC_WAV="${CMAKE_BINARY_DIR}/tools/musicgen/level2.wav")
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
add_executable(audio_fuzz_seeds fuzz/make_seeds.cpp)
target_link_libraries(audio_fuzz_seeds PRIVATE musicgen_lib)
add_custom_command(OUTPUT ${audio_corpus}/module/four.mod ${audio_corpus}/mp3/head.mp3
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${audio_corpus}/module ${audio_corpus}/mp3
                   COMMAND audio_fuzz_seeds ${audio_corpus} ${MUB_GAME_DIR}/base/music/level2.mp3
                   DEPENDS audio_fuzz_seeds music_data ${MUB_GAME_DIR}/base/music/level2.mp3)
add_custom_target(audio_fuzz_corpus ALL DEPENDS ${audio_corpus}/module/four.mod ${audio_corpus}/mp3/head.mp3)
foreach(kind module mp3)
  add_executable(audio_fuzz_${kind}_replay fuzz/fuzz_${kind}.cpp ${CMAKE_SOURCE_DIR}/tests/support/fuzz/replay_main.cpp)
  target_link_libraries(audio_fuzz_${kind}_replay PRIVATE audio)
  mub_add_fuzz_replay(NAME audio_fuzz_${kind}_replay ARGS ${audio_corpus}/${kind})
  if(MUB_FUZZ)
    add_executable(audio_fuzz_${kind} fuzz/fuzz_${kind}.cpp)
    target_compile_options(audio_fuzz_${kind} PRIVATE -fsanitize=fuzzer)
    target_link_options(audio_fuzz_${kind} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(audio_fuzz_${kind} PRIVATE audio)
  endif()
endforeach()
if(MUB_FUZZ)
  target_compile_options(audio PRIVATE -fsanitize=fuzzer-no-link)
endif()
add_dependencies(audio_music_nosound_gltests music_data)
