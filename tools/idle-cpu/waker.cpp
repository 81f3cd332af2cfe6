// The floor to compare an idle game with: a program that only wakes 50 times a second.
#include <poll.h>
#include <time.h>

int main() {
    timespec tick{0, 20'000'000};
    for (;;)
        ppoll(nullptr, 0, &tick, nullptr);
}
