// The libFuzzer entry of one target, chosen by SPARN_FUZZ_TARGET when built.
// A broken invariant is a crash, so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzTarget* target = fuzz::find_fuzz_target(SPARN_FUZZ_TARGET);
    if (target == nullptr) std::abort();
    const std::string broken = target->run(std::span<const uint8_t>(data, size));
    if (!broken.empty()) {
        std::fprintf(stderr, "sparn fuzz target %s: %s\n", SPARN_FUZZ_TARGET, broken.c_str());
        std::abort();
    }
    return 0;
}
