// A library for the module loader tests to load and look into.

extern "C" __attribute__((visibility("default"))) int tavo_probe_value() { return PROBE_VALUE; }
