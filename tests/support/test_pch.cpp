// Compiles the tests' precompiled header (support/test_pch.h) for the test programs to reuse.
