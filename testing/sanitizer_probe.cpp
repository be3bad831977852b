// SPDX-License-Identifier: MIT
// A program with a memory error and an undefined operation on request, to
// check the exit statuses of the sanitizers:
//   sanitizer_probe heap   reads past the end of a heap block (AddressSanitizer)
//   sanitizer_probe int    overflows a signed integer (UndefinedBehaviorSanitizer)
//   sanitizer_probe        does nothing wrong and exits 0
#include <climits>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    volatile int index = 4;
    if (argc == 2 && std::strcmp(argv[1], "heap") == 0) {
        auto block = std::make_unique<int[]>(4);
        return block[index];
    }
    if (argc == 2 && std::strcmp(argv[1], "int") == 0) {
        volatile int big = INT_MAX;
        return big + index > 0 ? 1 : 2;
    }
    return 0;
}
