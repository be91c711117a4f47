// Follows .clang-format: the format check passes over it.
int twice(int value) {
    return value * 2;
}
