#include <cstdio>

int main() {
    std::puts("Ashen");
    return 0;
}
