// Leaks of the graphics and sound libraries are theirs, not ours: the suppressions name them.
extern "C" const char* __lsan_default_options() { return "suppressions=" REDOUBT_SOURCE_DIR "/tests/window/lsan.supp"; }
