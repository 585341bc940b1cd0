# The fuzz targets, each with the library it links: NAME:LIBRARY, built from
# fuzz/NAME_fuzz.cpp. The fuzzing build (fuzz/, clang and libFuzzer) and the
# ordinary tests, which replay every seed of fuzz/corpus/NAME/ (tests/), both
# read this one list, so that no target is fuzzed without its seeds being
# replayed.
set(VARDO_FUZZ_TARGETS
  fortran_io:vardo_engine
  word_reader:vardo_core
  evaluator:vardo_core
  engine_run:vardo_engine
  control_file:vardo_engine
  project_file:vardo_project
  stored_columns:vardo_tables
  plot_file:vardo_graphics)
