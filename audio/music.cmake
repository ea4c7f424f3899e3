# Music: the fuzz entries and the decoding benchmark.

# The MP3 decoding test compares the sample game's MP3 with the WAV it was
# encoded from.
target_compile_definitions(audio_music_mp3decode_tests PRIVATE
  MUB_MUSIC_WAV="${CMAKE_BINARY_DIR}/tools/musicgen/level2.wav")
add_dependencies(audio_music_mp3decode_tests music_data)
