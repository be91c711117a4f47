// Differs from .clang-format on purpose: the format check must name this file.
int thrice(int value) { if (value > 0) return value*3; return 0; }
