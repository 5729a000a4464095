// Compiles nothing: its target only hosts a precompiled header that other targets reuse.
