# Sound effects: the WAV check's fuzz entry. Every build replays its seed
# corpus (made by audio_fuzz_wave_seeds) and the sample game's interface
# sounds; with MUB_FUZZ (clang) it is also a libFuzzer target:
#   build-fuzz/audio/audio_fuzz_wave -max_total_time=600 <new corpus> build-fuzz/audio/fuzz-corpus/wave
set(wave_corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/wave)
add_executable(audio_fuzz_wave_seeds fuzz/make_wave_seeds.cpp)
target_link_libraries(audio_fuzz_wave_seeds PRIVATE mub_testsupport)
add_custom_command(OUTPUT ${wave_corpus}/mono16
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${wave_corpus}
                   COMMAND audio_fuzz_wave_seeds ${wave_corpus}
                   DEPENDS audio_fuzz_wave_seeds)
add_custom_target(audio_fuzz_wave_corpus ALL DEPENDS ${wave_corpus}/mono16)
add_executable(audio_fuzz_wave_replay fuzz/fuzz_wave.cpp ${CMAKE_SOURCE_DIR}/tests/support/fuzz/replay_main.cpp)
target_link_libraries(audio_fuzz_wave_replay PRIVATE audio)
add_dependencies(audio_fuzz_wave_replay sound_data)
mub_add_fuzz_replay(NAME audio_fuzz_wave_replay ARGS ${wave_corpus} ${MUB_GAME_DIR}/base/sound/interface)
if(MUB_FUZZ)
  add_executable(audio_fuzz_wave fuzz/fuzz_wave.cpp)
  target_compile_options(audio_fuzz_wave PRIVATE -fsanitize=fuzzer)
  target_link_options(audio_fuzz_wave PRIVATE -fsanitize=fuzzer)
  target_link_libraries(audio_fuzz_wave PRIVATE audio)
endif()
