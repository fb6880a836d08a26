// The entry point every fuzz target defines, declared before its
// definition (compiled in with -include by suite_fuzz), as
// -Wmissing-declarations wants of every function with external linkage.
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
