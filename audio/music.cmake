# Music: the fuzz entries and the decoding benchmark.
