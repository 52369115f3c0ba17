// Stands in for a downloaded patch program: leaves proof that it ran (its
// name and arguments) in "patch-ran.txt" in the folder it was started in.
#include <cstdio>

int main(int argc, char** argv) {
    FILE* file = std::fopen("patch-ran.txt.tmp", "w");
    if (!file) return 1;
    for (int i = 0; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return std::rename("patch-ran.txt.tmp", "patch-ran.txt") == 0 ? 0 : 1;
}
